#pragma once
// A program folder that cannot be written (a shared install, a write-protected stick):
// the settings file Tavrelo.ini, the file Pemdrix.tem that Download receives into and
// Send builds its lines in, and the lock file Tavrelo.lock all live there. The start
// says once what follows; Download and Send name Pemdrix.tem and the folder when they
// cannot write it.
#include "app/SettingsModel.h"
#include "platform/UserInteraction.h"

#include <string>

namespace tavrelo {

// The settings a start in such a folder goes on with.
enum class StartSettings {
    FromFile,        // Tavrelo.ini was read
    DefaultsNoFile,  // there is none: the built-in defaults
    DefaultsUnread,  // it could not be read (fault says why): the built-in defaults
    DefaultsAsked,   // the command line asked for a new file: the built-in defaults
};

struct UnwritableStart {
    std::string folder; // with its trailing separator, Windows-1252
    int error = 0;      // why it cannot be written
    StartSettings settings = StartSettings::FromFile;
    std::string fault;   // for DefaultsUnread
    bool lockHeld = true; // a lock file there (made before) still keeps a second copy out
};

// The start's one box, in Windows-1252.
std::string UnwritableFolderText(const UnwritableStart& start);

enum class TempFileUse { Download, Send };

// Whether the temporary file at tempPath can be written, tested without emptying it
// (it may hold the only copy of what an earlier download received; a missing one is
// made, as the command would make it). When it cannot, a box says so, naming the
// file, its folder and the reason, and what was not done; false then.
bool TempFileWritable(const std::string& tempPath, TempFileUse use, const SettingsModel& texts,
                      UserInteraction& ui);

} // namespace tavrelo
