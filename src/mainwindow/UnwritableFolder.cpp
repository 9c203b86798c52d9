/*
 * Builds the texts shown when the program folder cannot be written. One is the single start-up
 * box, made of a settings line chosen by the StartSettings value, fixed lines about Download, Send
 * and Convert, and a lock line when no lock is held. The other is the box a Download or Send gives
 * when its temporary file cannot be written. TempFileWritable tests the file by opening it for
 * append and closing it again. It builds its message from the model's texts and the words WordsFor
 * picks only when that test fails.
 */
#include "mainwindow/UnwritableFolder.h"

#include "platform/ByteSink.h"
#include "platform/FileSystem.h"
#include "platform/RunError.h"

namespace tavrelo {

namespace {

constexpr const char* kRemedy = "To use all of it, copy the program into a folder that you may write, or make this "
                                "folder writable, and start it again.";

// Each of the four StartSettings values returns its own sentence. Only DefaultsUnread uses
// start.fault, which is set into the middle of the sentence.
std::string SettingsLine(const UnwritableStart& start)
{
    switch (start.settings) {
    case StartSettings::FromFile:
        return "its settings and texts are not saved: it goes on with those of Tavrelo.ini there, and what is "
               "changed now is lost when it ends;";
    case StartSettings::DefaultsNoFile:
        return "its settings and texts are not saved: there is no Tavrelo.ini there, so it goes on with the built-in "
               "default settings, and what is changed now is lost when it ends;";
    case StartSettings::DefaultsUnread:
        return "its settings and texts are not saved: in Tavrelo.ini there " + start.fault +
               ", so it goes on with the built-in default settings, leaves the file as it is, and what is changed "
               "now is lost when it ends;";
    case StartSettings::DefaultsAsked:
        return "its settings and texts are not saved: Tavrelo.ini cannot be written anew, so it goes on with the "
               "built-in default settings, and what is changed now is lost when it ends;";
    }
    // Reached only for a value outside the four enumerators; the settings line after its dash is
    // then empty.
    return std::string();
}

// What a command that needs the temporary file says it left undone.
struct TempFileWords {
    const char* purpose;
    const char* undone;
};

// Any use other than Send, that is Download, gets the receive words, which also say that the
// Save-as file was not touched.
TempFileWords WordsFor(TempFileUse use)
{
    if (use == TempFileUse::Send)
        return {"builds the lines it sends to the instrument in", "Nothing was sent."};
    return {"receives the data from the instrument into", "Nothing was received, and the Save-as file was not "
                                                          "touched."};
}

} // namespace

std::string UnwritableFolderText(const UnwritableStart& start)
{
    // The folder is set in as given, trailing separator included, and the error's description
    // stands in parentheses after it.
    std::string text = "The program folder " + start.folder + " cannot be written (" +
                       RunErrorDescription(start.error) + "). The program keeps its files there, so in this run:\r\n" +
                       "- " + SettingsLine(start) + "\r\n" +
                       "- Download and Send cannot be used: they keep the data in the file Pemdrix.tem there;";
    // The lock line appears only when this copy holds no lock file in the folder.
    if (!start.lockHeld)
        text += "\r\n- nothing keeps a second copy of the program from starting from this folder at the same time: "
                "its lock file Tavrelo.lock cannot be made there;";
    // This line ends in a line break, so the remedy starts a line of its own.
    text += "\r\n- Convert and the map work as usual.\r\n";
    return text + kRemedy;
}

bool TempFileWritable(const std::string& tempPath, TempFileUse use, const SettingsModel& texts,
                      UserInteraction& ui)
{
    // A folder, pipe or device in its place is no file to write, and opening one must not block.
    int error = OpenCheck(tempPath) == RunError::PathFileAccess ? RunError::PathFileAccess : RunError::None;
    // Append mode makes a missing file and keeps an existing file's contents; a failure of either
    // open or close keeps the sink's own error code for the message.
    if (error == RunError::None) {
        FileSink probe;
        if (!probe.open(tempPath, FileSink::Mode::Append))
            error = probe.error();
        else if (!probe.close())
            error = probe.error();
    }
    if (error == RunError::None)
        return true;
    const TempFileWords words = WordsFor(use);
    // Message 14 of the model's texts leads the box and message 11 is its title; the rest names
    // the file's folder, the reason, what was left undone and the remedy.
    ui.message(texts.message(14) + "\r\nThe program " + words.purpose + " its file Pemdrix.tem in the program folder " +
                   FolderOf(tempPath) + ", and it cannot write that file there: " + RunErrorDescription(error) +
                   ".\r\n" + words.undone + "\r\n" + kRemedy,
               MessageButtons::Ok, MessageIcon::Critical, texts.message(11));
    return false;
}

} // namespace tavrelo
