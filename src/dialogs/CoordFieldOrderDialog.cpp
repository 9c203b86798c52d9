/*
 * Builds and runs the field-order dialog shared by the two coordinate windows. The constructor
 * registers the window and OK as setup-mode text members, loads the control texts and options into
 * a working copy, wires OK and lays out the frames. Layout is redone on each show, because the
 * window's width comes from the frames' width. OK either saves only the control texts (setup mode)
 * or collects the frames' choices, writes them, copies them into the caller's store and turns a
 * pending upload request into its separator word. Escape and the close box go through reject,
 * which marks the transfer cancelled.
 */
#include "dialogs/CoordFieldOrderDialog.h"

#include "app/ProgramState.h"
#include "app/SettingsModel.h"
#include "app/gui/Twips.h"
#include "dialogs/ControlSectionNames.h"
#include "dialogs/DialogControls.h"
#include "dialogs/SettingsSaveReport.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>


namespace tavrelo {

namespace {

// Design places of the OK button and the client height, in twips.
constexpr double kOkTop = 2592;
constexpr double kClientHeight = 3090;
// Added to the width the frames lay out to, giving the window's width.
constexpr double kFormExtraWidth = 336;

} // namespace

CoordFieldOrderDialog::CoordFieldOrderDialog(SettingsModel& model, ProgramState& state,
                                             CoordinateFieldOptions& store, UserInteraction& interaction,
                                             QWidget* parent, const char* objectName,
                                             const std::vector<std::string>& textKeys, const std::string& windowKey)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , m_model(model)
    , m_state(state)
    , m_store(store)
    , m_interaction(interaction)
    , m_options(store.section)
    , m_texts(this)
    , m_frames(this)
    , m_comOK(MakeNamed<QPushButton>(this, "ComOK"))
{
    setObjectName(objectName);
    setModal(true);
    m_comOK->setDefault(true);
    m_frames.setTabOrderAfter(m_comOK);
    const SectionNames names{textKeys, windowKey, kCoordFormPrefix};
    AddSectionsByName(m_texts, this, names);
    registerEditables();
    // Layout comes after load, since the window's width is taken from the frames once they show
    // the loaded options.
    load(names);
    wire();
    layOut();
}

void CoordFieldOrderDialog::registerEditables()
{
    // The window hands itself over as a captioned control, as its right-click always did.
    for (QWidget* widget : std::initializer_list<QWidget*>{this, m_comOK})
        m_texts.addEditable(widget, EditKind::Caption);
    m_frames.addEditables(m_texts);
    // Right-clicks on the registered members ask for the editor only while this is on.
    m_texts.setSetupMode(m_state.SetupMode);
}

void CoordFieldOrderDialog::load(const SectionNames& names)
{
    LoadDialog(m_texts, this, names, m_model, m_state, m_options);
    m_frames.display(m_options);
}

void CoordFieldOrderDialog::wire()
{
    connect(m_comOK, &QPushButton::clicked, this, &CoordFieldOrderDialog::ComOK_Click);
}

void CoordFieldOrderDialog::showEvent(QShowEvent* event)
{
    // Laid out before the base show, so the window appears at the width of its frames as they
    // stand now.
    layOut();
    QDialog::showEvent(event);
}

void CoordFieldOrderDialog::layOut()
{
    m_frames.layout();
    FinishWindowLayout(this, m_comOK, kOkTop, m_frames.framesWidth() + kFormExtraWidth, kClientHeight);
}

void CoordFieldOrderDialog::ComOK_Click()
{
    if (m_state.SetupMode) {
        // Texts only: the options and the request word stay as they are.
        m_texts.save(m_model, m_state.IniPath, m_interaction);
        // done rather than reject, because the overridden reject would set TransferStatus to
        // "Cancel", which setup mode leaves alone.
        done(QDialog::Rejected);
        return;
    }
    m_frames.collect(m_options);
    // The failure number is kept for saveError, but the store below is updated either way, so the
    // choices hold for the run even when the file refused them.
    m_saveError =
        SaveWindowChoices(m_model, m_state.IniPath, {}, m_options.settingsValues(), m_interaction).error;
    m_store = m_options;
    // Only a pending "UpLoadCoord" is rewritten: separator 0 gives "Comma", any other value
    // "Space"; any other status stays as it is.
    if (m_state.TransferStatus == "UpLoadCoord")
        m_state.TransferStatus = m_options.separator == 0 ? "Comma" : "Space";
    accept();
}

void CoordFieldOrderDialog::reject()
{
    m_state.TransferStatus = "Cancel";
    QDialog::reject();
}

} // namespace tavrelo
