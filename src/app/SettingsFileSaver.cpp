/*
 * Writes control texts and [Default] values back into the settings file, each save as one guarded
 * edit. Every public save wraps its work in a lambda for editFile. editFile refuses a file it may
 * not write, marks the lines that are list items and runs the edit. It then reads the texts from
 * before and after the edit with the start-up reader to decide whether the edit may stand.
 * ControlSectionValues decides which keys a control kind carries, and the other builders order
 * those key-value triples and apply them through SetProfileLine.
 */
#include "app/SettingsFileSaver.h"

#include "app/SettingsFileReader.h"
#include "app/SettingsLayout.h"
#include "app/SettingsListScan.h"
#include "platform/FileSystem.h"
#include "platform/Profile.h"
#include "platform/RunError.h"
#include "platform/TextRules.h"

namespace tavrelo {

namespace {

// The windows whose texts Exit saves; the main window's file button shows the chosen
// file at run time, so its text is never saved.
bool savedOnExit(const ControlEntry& entry)
{
    switch (entry.window) {
    case SettingsWindow::Main:
        return !EqualsNoCase(entry.key, "ComFileName");
    case SettingsWindow::Download:
    case SettingsWindow::Upload:
    case SettingsWindow::Help:
        return true;
    default:
        return false;
    }
}

// Each [Default] key is reached through a member pointer into settings, text keys before integer
// keys. Integers are written in plain decimal, so a Speed of 4 is written as "4".
void saveProgramSettings(std::vector<std::string>& lines, const ProgramSettings& settings, ItemLines& items)
{
    for (const TextSetting& text : DefaultTextSettings())
        SetProfileLine(lines, kDefaultSection, text.key, settings.*text.value, SameValue::Keep, &items);
    for (const IntegerSetting& number : DefaultIntegerSettings())
        SetProfileLine(lines, kDefaultSection, number.key, std::to_string(settings.*number.value), SameValue::Keep,
                       &items);
}

// Why the start-up would refuse the file's text, "" when it reads it.
std::string refusal(const std::string& bytes, const std::string& iniPath)
{
    // A fresh model and state mean the check sees only the given bytes. Attempt 0 applies the
    // start-up rules, under which a missing main or help caption also counts as a refusal.
    SettingsModel model;
    ProgramState state;
    state.IniPath = iniPath;
    state.AppPath = FolderOf(iniPath);
    SettingsReadReport report;
    if (ReadIniText(bytes, model, state, 0, &report))
        return std::string();
    // A failed read that named no fault still gives a non-empty reason, since an empty string
    // means the text is accepted.
    return report.fault.empty() ? std::string("the file would not be read") : report.fault;
}

// The edit, written only when the start-up reads what it writes or refused the file
// already before it.
SettingsFileResult editFile(const std::string& iniPath,
                            const std::function<void(std::vector<std::string>&, ItemLines&)>& edit)
{
    // A read-only file yields PermissionDenied before anything is edited.
    if (!IsWritableOrMissing(iniPath))
        return {RunError::PermissionDenied, iniPath};
    std::string fault;
    const int error = EditProfileFile(
        iniPath,
        [&](std::vector<std::string>& lines) {
            // List items are marked once, from the lines as they stand before the edit, so a
            // header typed inside a list is not taken for a section.
            ItemLines items = ListItemLines(lines);
            edit(lines, items);
        },
        [&](const std::string& before, const std::string& after) {
            fault = refusal(after, iniPath);
            // The edited text must pass the start-up read, unless the text before the edit was
            // already refused; in that case the edit is let through. fault is set from the edited
            // text either way.
            return fault.empty() || !refusal(before, iniPath).empty() ? RunError::None : RunError::SettingsRefused;
        });
    // The reason is kept only for a refused edit; other codes carry an empty reason.
    return {error, iniPath, error == RunError::SettingsRefused ? fault : std::string()};
}

// The sections of keys with the model's texts, in the order of keys.
void saveControlSections(std::vector<std::string>& lines, const SettingsModel& model,
                         const std::vector<std::string>& keys, ItemLines& items)
{
    for (const KeyedValue& v : ControlSectionsValues(model, keys))
        SetProfileLine(lines, v.section, v.key, v.value, SameValue::Rewrite, &items);
}

} // namespace

std::vector<KeyedValue> ControlSectionValues(const ControlText& control, const std::string& key, ControlKind kind)
{
    std::vector<KeyedValue> values;
    // Text boxes and combos get no Caption, combos no Height and windows no ToolTipText. So a
    // Combo yields six keys, a Window or TextBox seven, and any other kind eight. Bold and italic
    // are written as "1" or "0".
    if (kind != ControlKind::TextBox && kind != ControlKind::Combo)
        values.push_back({key, "Caption", control.Caption});
    values.push_back({key, "FontName", control.FontName});
    values.push_back({key, "FontBold", control.FontBold ? "1" : "0"});
    values.push_back({key, "FontItalic", control.FontItalic ? "1" : "0"});
    values.push_back({key, "FontSize", FormatMask(control.FontSize, "0.00")});
    if (kind != ControlKind::Combo)
        values.push_back({key, "Height", FormatMask(control.Height, "0")});
    values.push_back({key, "Width", FormatMask(control.Width, "0")});
    if (kind != ControlKind::Window)
        values.push_back({key, "ToolTipText", control.ToolTipText});
    return values;
}

std::vector<KeyedValue> ControlSectionsValues(const SettingsModel& model, const std::vector<std::string>& keys)
{
    std::vector<KeyedValue> values;
    // The keys drive the order. Each key scans every control and takes each case-insensitive
    // match, so an unknown key adds nothing and a repeated key adds its section twice. The section
    // is written with the model's spelling of the key.
    for (const std::string& key : keys)
        for (const ControlEntry& entry : model.controls())
            if (EqualsNoCase(entry.key, key))
                for (KeyedValue& v : ControlSectionValues(entry.text, entry.key, entry.kind))
                    values.push_back(std::move(v));
    return values;
}

void SetSettingsValues(std::vector<std::string>& lines, const std::vector<KeyedValue>& values)
{
    for (const KeyedValue& v : values) {
        // Items are marked anew for each value because an earlier write may have added lines and
        // shifted the rest, so marks taken once could point at the wrong lines.
        ItemLines items = ListItemLines(lines);
        SetProfileLine(lines, v.section, v.key, v.value, SameValue::Rewrite, &items);
    }
}

void SaveControlSection(std::vector<std::string>& lines, const ControlText& control, const std::string& key,
                        ControlKind kind, SameValue same, ItemLines* items)
{
    for (const KeyedValue& v : ControlSectionValues(control, key, kind))
        SetProfileLine(lines, v.section, v.key, v.value, same, items);
}

SettingsFileResult SaveSettingsValues(const std::vector<KeyedValue>& values, const std::string& iniPath)
{
    return editFile(iniPath, [&](std::vector<std::string>& lines, ItemLines&) { SetSettingsValues(lines, values); });
}

SettingsFileResult SaveControlSection(const ControlText& control, const std::string& key, ControlKind kind,
                                      const std::string& iniPath)
{
    return editFile(iniPath, [&](std::vector<std::string>& lines, ItemLines& items) {
        SaveControlSection(lines, control, key, kind, SameValue::Rewrite, &items);
    });
}

SettingsFileResult SaveControlSections(const SettingsModel& model, const std::vector<std::string>& keys,
                                       const std::string& iniPath)
{
    return editFile(iniPath, [&](std::vector<std::string>& lines, ItemLines& items) {
        saveControlSections(lines, model, keys, items);
    });
}

SettingsFileResult SaveWindowSettings(const SettingsModel& model, const std::vector<std::string>& textKeys,
                                      const std::vector<KeyedValue>& values, const std::string& iniPath)
{
    return editFile(iniPath, [&](std::vector<std::string>& lines, ItemLines& items) {
        // Control sections are written first, with the marks taken before the edit; then the
        // values, each with fresh marks.
        saveControlSections(lines, model, textKeys, items);
        SetSettingsValues(lines, values);
    });
}

SettingsFileResult SaveIniFile(const SettingsModel& model, const ProgramState& state)
{
    return editFile(state.IniPath, [&](std::vector<std::string>& lines, ItemLines& items) {
        for (const ControlEntry& entry : model.controls())
            if (savedOnExit(entry))
                SaveControlSection(lines, entry.text, entry.key, entry.kind, SameValue::Keep, &items);
        saveProgramSettings(lines, model.settings, items);
    });
}

} // namespace tavrelo
