#include "link/InstrumentDownload.h"

#include "app/ProgramState.h"
#include "app/SettingsModel.h"
#include "app/gui/QtText.h"
#include "conversion/CutShortRecords.h"
#include "conversion/ReceivedDataCopy.h"
#include "link/DownloadSession.h"
#include "link/F_DL.h"
#include "link/PortSetup.h"
#include "link/SerialLink.h"
#include "link/TransferFrames.h"
#include "link/core/PortSettings.h"
#include "platform/ByteSink.h"
#include "platform/FileSystem.h"
#include "platform/LineReader.h"
#include "platform/RunError.h"
#include "platform/UserInteraction.h"

#include <QEventLoop>

namespace tavrelo {

namespace {

// The title of the box that reports a vanished device; the message table has no
// entry for it unless the settings file adds one, so "Error" stands in.
constexpr int kDeviceTitle = 68;
constexpr int kErrorTitle = 11;

// The receive kind "Other": data the user knows is no survey data.
constexpr int kOtherKind = 2;

// The bytes 0 the download left out, said after what it kept; "" when none was.
std::string ZeroBytesText(int64_t count)
{
    if (count == 0)
        return std::string();
    return std::to_string(count) + " byte(s) with the value 0 were left out: they are no characters of the data.";
}

std::string OnALineOfItsOwn(const std::string& text)
{
    return text.empty() ? text : "\r\n" + text;
}

// A last line the download ended inside, as the user may know the record it cut.
std::string CutLineShown(const CutLastLine& line)
{
    return "The last line (\"" + line.start + (line.length > line.start.size() ? "..." : "") + "\")";
}

std::string MarkText()
{
    return "marked \"" + std::string(kCutShortMark) + "\" so that no conversion reads it as a whole record or point";
}

// The temporary file that could not take the mark of a cut line, which a copy carries.
std::string UnmarkedIn(const CutLastLine& line, const std::string& tempFile)
{
    return "It could not be marked cut short in " + tempFile + " (" + RunErrorDescription(line.error) +
           "), where it stays as it came, without a line end.";
}

} // namespace

InstrumentDownload::InstrumentDownload(SettingsModel& model, ProgramState& state, UserInteraction& ui)
    : m_model(model)
    , m_state(state)
    , m_ui(ui)
{
}

InstrumentDownload::~InstrumentDownload() = default;

F_DL& InstrumentDownload::window()
{
    if (!m_window)
        m_window = std::make_unique<F_DL>(m_model, m_state, m_ui);
    return *m_window;
}

void InstrumentDownload::unload()
{
    m_window.reset();
}

bool InstrumentDownload::OpenPortDL()
{
    unload();
    return OpenPort(window().Comm(), m_model, m_state, m_ui);
}

void InstrumentDownload::showSdrInstruction(QWidget* owner, const SdrInstruction& texts)
{
    F_SdrDL box(texts, owner);
    box.exec();
}

bool InstrumentDownload::ReceiveData(QWidget* owner, const std::string& tempFile, const std::string& dataFormat,
                                     const std::string& target, const CompletionStep& completion)
{
    m_state.DialogAnswer.clear();
    F_DL& dl = window();
    dl.showSettings(ChosenTransferTexts(m_model, dataFormat));
    dl.centreOn(owner);
    dl.show();

    ForgetCutLine(tempFile); // emptied for this download
    FileSink file(tempFile, FileSink::Mode::Append);
    DownloadSession session(dl.Comm(), file);
    QObject::connect(&session, &DownloadSession::progress, &dl, &F_DL::showByteCount);
    QObject::connect(&dl, &F_DL::cancelRequested, &session, &DownloadSession::cancel);
    QEventLoop loop;
    QObject::connect(&session, &DownloadSession::finished, &loop, &QEventLoop::quit);
    if (m_cutBefore)
        session.afterCutLine(std::string(kCutShortMark));
    const bool opened = file.isOpen();
    if (opened) {
        session.start();
        if (session.outcome() == DownloadOutcome::Running)
            loop.exec();
    }
    dl.Comm().close();
    dl.paintPendingByteCount();
    Outcome outcome;
    outcome.outcome = session.outcome();
    outcome.errorNumber = session.errorNumber();
    outcome.reason = FromQt(session.errorString());
    // The lines must have reached the file, or the download has failed.
    const bool written = opened && file.close();
    if (!written && outcome.outcome != DownloadOutcome::Failed) {
        outcome.outcome = DownloadOutcome::Failed;
        outcome.errorNumber = file.error() ? file.error() : RunError::DeviceIO;
        outcome.reason = RunErrorDescription(outcome.errorNumber);
    }
    const DownloadReceiver& received = session.receiver();
    outcome.lines = received.lineCount();
    outcome.anyData = outcome.lines > 0 || received.currentLineLength() > 0;
    outcome.longLine = received.longLineNumber();
    outcome.zeroBytes = received.zeroBytes();
    // The download ended inside its last line (or the file took only part of what
    // came): that line is marked in the temporary file before anything copies,
    // stores or converts it, so every file that keeps it carries the mark.
    if (opened && (received.currentLineLength() > 0 || !written))
        outcome.cutLine = MarkCutLastLine(tempFile);
    if (session.restMarked()) {
        outcome.restStart = received.markedLineStart();
        outcome.restLength = static_cast<uint64_t>(received.markedLineLength());
    }
    // Data that came settles a cut before it; this download leaves one of its own when
    // its last line was marked cut short or could not be (blanks too: a KOF line begins
    // with one). Data that a Ctrl-Z ended was not cut, whatever stands before the Ctrl-Z.
    if (outcome.anyData)
        m_cutBefore = false;
    if (outcome.cutLine.found() || (!written && received.currentLineLength() > 0))
        m_cutBefore = true;
    // A download cut off or cancelled keeps what it has: the next command empties the
    // temporary file. A completed one asks the store what it keeps, before its box.
    if (outcome.outcome != DownloadOutcome::Complete && outcome.anyData)
        outcome.keptCopy = KeepReceivedData(tempFile, target, m_state.AppPath).path;
    if (outcome.outcome == DownloadOutcome::Complete && completion)
        outcome.notes = completion(outcome.cutLine.found() || !outcome.restStart.empty());
    showOutcome(outcome, tempFile);
    unload();
    return outcome.outcome == DownloadOutcome::Complete;
}

void InstrumentDownload::showOutcome(const Outcome& outcome, const std::string& tempFile)
{
    switch (outcome.outcome) {
    case DownloadOutcome::Complete: {
        // A silence inside a line may have cut it: the box says what is known, as a warning.
        const bool mayBeCut = outcome.cutLine.found();
        m_ui.beep();
        m_ui.message(completedText(outcome, tempFile), MessageButtons::Ok,
                     mayBeCut ? MessageIcon::Exclamation : MessageIcon::None, m_model.message(mayBeCut ? 16 : 18));
        m_state.DialogAnswer.clear();
        break;
    }
    case DownloadOutcome::Cancelled: {
        m_ui.beep();
        std::string text = m_model.message(17);
        if (outcome.anyData)
            text += "\r\n" + whereKept(outcome, tempFile, receivedSoFar(outcome)) + cutLineThere(outcome, tempFile) +
                    OnALineOfItsOwn(restLineText(outcome, " there"));
        text += OnALineOfItsOwn(ZeroBytesText(outcome.zeroBytes));
        m_ui.message(text, MessageButtons::Ok, MessageIcon::Critical, m_model.message(16));
        m_state.DialogAnswer = "Stop";
        break;
    }
    default: {
        const std::string title =
            outcome.errorNumber == RunError::DeviceUnavailable ? m_model.message(kDeviceTitle) : "";
        m_ui.message(failureText(outcome, tempFile), MessageButtons::Ok, MessageIcon::Exclamation,
                     title.empty() ? m_model.message(kErrorTitle) : title);
        m_state.DialogAnswer = "Lathos";
        break;
    }
    }
}

// Message 19, then what the store keeps. A last line without its line end is said
// instead, with its first characters, as the user may know the record it cut: the
// silence that ended the download may have come inside it, so no success is claimed.
std::string InstrumentDownload::completedText(const Outcome& outcome, const std::string& tempFile) const
{
    const CutLastLine& cut = outcome.cutLine;
    std::string text = cut.found() ? std::string() : m_model.message(19);
    const std::string& place = outcome.notes.lastLinePlace.empty() ? tempFile : outcome.notes.lastLinePlace;
    if (cut.found()) {
        text += CutLineShown(cut) + " came without its line end: the transfer may have ended early. ";
        // A copy or the target carries the mark that the temporary file could not take;
        // data stored as received has left the temporary file.
        const bool markedElsewhere = place != tempFile;
        if (cut.outcome == CutLastLine::Outcome::Marked || (markedElsewhere && !IsRegularFile(tempFile)))
            text += "It is kept, " + MarkText() + ", in " + place + ".";
        else if (markedElsewhere)
            text += UnmarkedIn(cut, tempFile) + " It is kept, " + MarkText() + ", in " + place + ".";
        else
            text += "It could not be marked cut short (" + RunErrorDescription(cut.error) +
                    "): it is kept as it came, without a line end, in " + place + ".";
    }
    text += OnALineOfItsOwn(restLineText(outcome, " in " + place));
    text += OnALineOfItsOwn(ZeroBytesText(outcome.zeroBytes));
    text += OnALineOfItsOwn(outcome.notes.more);
    return text;
}

// What happened and where the data received so far is, in the user's words; the
// system's reason (or what to look at) on a line of its own. When the temporary file
// itself failed, a copy holds only what reached it before the failure.
std::string InstrumentDownload::failureText(const Outcome& outcome, const std::string& tempFile) const
{
    const bool lost = outcome.errorNumber == RunError::DeviceUnavailable;
    const bool tooLong = outcome.errorNumber == RunError::LineTooLong;
    std::string what;
    std::string reason = outcome.reason.empty() ? RunErrorDescription(outcome.errorNumber) : outcome.reason;
    if (lost) {
        what = "The connection to the instrument was lost (cable or adapter unplugged?).";
    } else if (tooLong) {
        const std::string line = std::to_string(outcome.longLine);
        const std::string limit = std::to_string(LineReader::kLongestLine);
        // Data of the kind "Other" is no survey data by the user's own choice.
        if (m_model.settings.OpReceive == kOtherKind)
            what = "The download stopped: line " + line + " of the received data is longer than " + limit +
                   " characters, the longest line a download takes.";
        else
            what = "The download stopped. The received data is not survey data: line " + line +
                   " is longer than " + limit + " characters.";
        reason = "Are the speed and data bits on the Settings tab those of the instrument?";
    } else {
        what = "The download stopped: the received data could not be written to " + tempFile + ".";
    }
    const std::string kept = lost || tooLong ? receivedSoFar(outcome)
                                             : std::string("The lines written before the failure are");
    std::string where = outcome.anyData ? whereKept(outcome, tempFile, kept) + cutLineThere(outcome, tempFile) +
                                              OnALineOfItsOwn(restLineText(outcome, " there"))
                                        : "Nothing had been received yet.";
    if (outcome.zeroBytes > 0)
        where += " " + ZeroBytesText(outcome.zeroBytes);
    return what + " " + where + "\r\n" + reason;
}

std::string InstrumentDownload::receivedSoFar(const Outcome& outcome)
{
    return outcome.lines > 0 ? "The lines received so far are" : "The data received so far is";
}

std::string InstrumentDownload::cutLineThere(const Outcome& outcome, const std::string& tempFile)
{
    const CutLastLine& cut = outcome.cutLine;
    if (!cut.found())
        return std::string();
    const std::string lead = " " + CutLineShown(cut) + " came without its line end, as the download ended inside it";
    if (cut.outcome == CutLastLine::Outcome::Marked)
        return lead + ": it is kept there " + MarkText() + ".";
    if (!outcome.keptCopy.empty()) // the copy carries the mark
        return lead + ": it is kept there " + MarkText() + ". " + UnmarkedIn(cut, tempFile);
    return lead + ". It could not be marked cut short (" + RunErrorDescription(cut.error) +
           ") and is kept there as it came, without a line end.";
}

std::string InstrumentDownload::AbandonedMarkText(const CutLastLine& cut, const std::string& tempFile,
                                                 const std::string& keptCopy, int keptError)
{
    std::string text = "The program ended (killed, or the power lost) while a download marked its last line cut "
                       "short in " + tempFile + ". " + CutLineShown(cut) + " came without its line end: ";
    text += cut.outcome == CutLastLine::Outcome::Marked || !keptCopy.empty()
                ? "it is now " + MarkText() + "."
                : "it could not be marked cut short (" + RunErrorDescription(cut.error) +
                      ") and stays as it came, without a line end.";
    if (!keptCopy.empty())
        return text + "\r\nThe data received is kept in " + keptCopy + ".";
    return text + "\r\nThe data received could not be copied (" + RunErrorDescription(keptError) + "): it is only in " +
           tempFile + ", which the next download and Exit empty. Copy that file elsewhere now.";
}

std::string InstrumentDownload::restLineText(const Outcome& outcome, const std::string& place)
{
    if (outcome.restStart.empty())
        return std::string();
    const std::string shown = outcome.restStart + (outcome.restLength > outcome.restStart.size() ? "..." : "");
    return "The first line (\"" + shown + "\") came at once, after a download that ended inside a line: it is the "
           "rest of that line, not a whole record or point. It is kept" + place + ", " + MarkText() +
           ". If it is a whole line (a new transfer started on the instrument within " +
           std::to_string(DownloadSession::kSilenceMs / 1000) + " seconds of Download), take \"" +
           std::string(kCutShortMark) + "\" out of it.";
}

std::string InstrumentDownload::whereKept(const Outcome& outcome, const std::string& tempFile,
                                          const std::string& what) const
{
    if (!outcome.keptCopy.empty())
        return what + " kept in " + outcome.keptCopy + ".";
    return what + " only in " + tempFile + ": please copy that file elsewhere before the next Download.";
}

void InstrumentDownload::showForSetup(QWidget* owner, const std::string& dataFormat)
{
    m_state.DialogAnswer.clear();
    F_DL& dl = window();
    dl.showSettings(ChosenTransferTexts(m_model, dataFormat)); // its value labels edited as they stand
    dl.centreOn(owner);
    dl.exec();
}

void InstrumentDownload::collectTexts()
{
    if (m_window)
        m_window->collectTexts(m_model);
}

} // namespace tavrelo
