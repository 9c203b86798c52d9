/*
 * Writes an option window's control texts and values to the settings file in one save; on success
 * any held copy of those choices is released, otherwise they are held for the run and one critical
 * box gives the file's reason.
 */
#include "dialogs/SettingsSaveReport.h"

#include "app/SettingsFileSaver.h"
#include "app/SettingsModel.h"
#include "platform/UserInteraction.h"

namespace tavrelo {

const char* const kChoicesHeldText =
    "What you chose in this window is used until the program ends, but it is not saved: "
    "the next start shows what the file holds. Once the file can be written, press OK in "
    "this window again to save it.";

SettingsFileResult SaveWindowChoices(SettingsModel& model, const std::string& iniPath,
                                     const std::vector<std::string>& textKeys, const std::vector<KeyedValue>& values,
                                     UserInteraction& ui)
{
    const SettingsFileResult result = SaveWindowSettings(model, textKeys, values, iniPath);
    // The list that is held or released carries the control-section texts first, then the window's
    // values, so both stay together whichever way the save goes.
    std::vector<KeyedValue> saved = ControlSectionsValues(model, textKeys);
    saved.insert(saved.end(), values.begin(), values.end());
    if (result.ok()) {
        model.held.release(saved);
        return result;
    }
    model.held.hold(saved);
    ui.message(result.message() + "\r\n" + kChoicesHeldText, MessageButtons::Ok, MessageIcon::Critical,
               model.message(11));
    return result;
}

} // namespace tavrelo
