/*
 * Keeps two lists for one dialog. Entries pair a widget with its control text section and kind, in
 * the order the sections are read and saved. Editables are the widgets whose non-left press in
 * setup mode asks for the text editor. load reads each section the model knows into the model and
 * puts it onto its widget, collect goes the other way, and save collects and then writes the
 * sections in entry order with any extra values after them. The event filter on each editable
 * turns such presses into editRequested, which openEditorOnRequest joins to the editor.
 */
#include "dialogs/DialogTexts.h"

#include "app/SettingsFileReader.h"
#include "app/SettingsModel.h"
#include "app/ProgramState.h"
#include "app/gui/ControlBinding.h"
#include "dialogs/SettingsSaveReport.h"
#include "platform/Profile.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace tavrelo {

void DialogTexts::add(QWidget* widget, const std::string& key, ControlKind kind)
{
    // Nothing checks for a key added twice; its section is then read, collected and written twice,
    // and keys() lists it twice.
    m_entries.push_back({widget, key, kind});
}

void DialogTexts::addEditable(QWidget* widget, EditKind kind, QWidget* handedOver)
{
    // Without handedOver the pressed widget is the one edited; with it, a press on one widget
    // opens the editor for another.
    m_editables.push_back({widget, handedOver ? handedOver : widget, kind});
    widget->installEventFilter(this);
}

void DialogTexts::load(const Profile& ini, SettingsModel& model, ProgramState& state) const
{
    for (const Entry& entry : m_entries) {
        ControlText* text = model.control(entry.key);
        // A key the model has no text for is skipped, and its widget keeps whatever text it
        // already had.
        if (!text)
            continue;
        ReadControlSection(ini, *text, entry.key, entry.kind, state);
        ApplyControlText(entry.widget, entry.kind, *text);
    }
}

void DialogTexts::collect(SettingsModel& model) const
{
    for (const Entry& entry : m_entries)
        if (ControlText* text = model.control(entry.key))
            ReadControlText(entry.widget, entry.kind, *text);
}

SettingsFileResult DialogTexts::save(SettingsModel& model, const std::string& iniPath, UserInteraction& ui,
                                     const std::vector<KeyedValue>& values) const
{
    collect(model);
    return SaveWindowChoices(model, iniPath, keys(), values, ui);
}

bool DialogTexts::loadWithOptions(SettingsModel& model, ProgramState& state,
                                  const std::function<void(const Profile&)>& loadOptions) const
{
    // While the file is being rewritten neither the texts nor the options are read; F_Dxf then
    // leaves setup-mode editing off.
    if (state.CreateIniMode)
        return false;
    Profile ini;
    LoadSettingsProfile(ini, state.IniPath, model.held);
    // One read of the file serves both the texts here and the options in loadOptions.
    load(ini, model, state);
    loadOptions(ini);
    return true;
}

void DialogTexts::openEditorOnRequest(QWidget* dialog, UserInteraction& ui)
{
    // ui is captured by reference, so it must outlive this connection.
    connect(this, &DialogTexts::editRequested, dialog,
            [dialog, &ui](QWidget* control, EditKind kind) { ShowControlTextEditor(control, kind, dialog, ui); });
}

const std::vector<std::string> DialogTexts::keys() const
{
    std::vector<std::string> keys;
    for (const Entry& entry : m_entries)
        keys.push_back(entry.key);
    return keys;
}

bool DialogTexts::eventFilter(QObject* watched, QEvent* event)
{
    if (m_setupMode && event->type() == QEvent::ContextMenu) {
        // A text box's own menu would open after the editor closes.
        for (const Editable& editable : m_editables)
            if (editable.pressed == watched)
                return true;
    }
    // Outside setup mode, and for any event other than a press, the widget gets its usual
    // handling.
    if (!m_setupMode || event->type() != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    const auto* press = static_cast<QMouseEvent*>(event);
    // The left button keeps its normal use even in setup mode; only other buttons ask for the
    // editor.
    if (press->button() == Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    for (const Editable& editable : m_editables) {
        if (editable.pressed == watched) {
            // A press handed on by a control inside the member that is none itself
            // (a field list in its frame) asks for nothing.
            if (!editable.pressed->childAt(press->position().toPoint()))
                emit editRequested(editable.handedOver, editable.kind);
            // The press is consumed either way, so the control itself never reacts to it in setup
            // mode.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tavrelo
