#pragma once
// An option window's OK saves its choices (and its control texts where it saves them)
// in one guarded edit of the settings file. When the file cannot take them (a
// read-only file or folder, a full disk, a file the next start would not read) the
// choices are held for the rest of the run, so that the next opening of any option
// window and every conversion use them, and one critical box titled with message 11
// ("Error") names the file and the reason, as Exit's does, and says that the choices
// are used until the program ends but are not saved.
#include "app/SettingsFileResult.h"
#include "platform/Profile.h"

#include <string>
#include <vector>

namespace tavrelo {

class SettingsModel;
class UserInteraction;

// The sentence the box adds after the file and the reason.
extern const char* const kChoicesHeldText;

// textKeys: the window's control text sections, saved with the model's texts before
// values. Returns what the save came to.
SettingsFileResult SaveWindowChoices(SettingsModel& model, const std::string& iniPath,
                                     const std::vector<std::string>& textKeys, const std::vector<KeyedValue>& values,
                                     UserInteraction& ui);

} // namespace tavrelo
