/*
 * Turns a converter's failures and warnings into message boxes and sets the run's result word.
 * Every failure path ends in ReportConverterFailure, which beeps, shows a critical box, turns off
 * the busy pointer and sets TransferStatus to "E"; the other report functions only build the
 * description they hand to it. Warnings are put together from the counts a run leaves in the
 * context (cut-short records, cut names and codes, lines that were no point) and shown in a box
 * titled by message 16, without changing TransferStatus. RunGuarded wraps a whole run, so that
 * running out of memory or an OverflowError becomes such a failure report.
 */
#include "conversion/ConverterReport.h"

#include "conversion/LineGate.h"
#include "platform/RunError.h"
#include "platform/TextRules.h"

#include <new>
#include <stdexcept>
#include <utility>

namespace tavrelo {

std::string MessageText(const ConversionContext& context, int number, const std::string& fallback)
{
    // The table is optional, and an empty text from it counts as missing, so the box always gets
    // some title or text.
    if (context.message) {
        std::string text = context.message(number);
        if (!text.empty())
            return text;
    }
    return fallback;
}

void ReportConverterFailure(ConversionContext& context, const std::string& description)
{
    context.ui.beep();
    // The busy pointer is switched off here, so a converter that returns right after a report
    // still leaves the normal pointer. The status word is set last.
    context.ui.message(description, MessageButtons::Ok, MessageIcon::Critical, MessageText(context, 11, "Error"));
    context.ui.setBusy(false);
    context.state.TransferStatus = "E";
}

void ReportConverterFailure(ConversionContext& context, int runError)
{
    ReportConverterFailure(context, RunErrorDescription(runError));
}

void RunGuarded(ConversionContext& context, const std::function<void()>& run)
{
    // Only the three caught kinds of exception change failure; any other exception leaves
    // RunGuarded unreported.
    int failure = RunError::None;
    try {
        run();
    } catch (const std::bad_alloc&) {
        failure = RunError::OutOfMemory;
    } catch (const std::length_error&) { // a line or a table past what memory can hold
        failure = RunError::OutOfMemory;
    } catch (const OverflowError&) { // a number past the whole number it must become
        failure = RunError::Overflow;
    }
    // Told after the catch, when the memory the run held is free again.
    if (failure == RunError::OutOfMemory)
        ReportConverterFailure(context, RunErrorDescription(RunError::OutOfMemory) +
                                            ": there is not enough memory for this conversion."
                                            " The target file was not changed.");
    else if (failure == RunError::Overflow)
        ReportConverterFailure(context, RunErrorDescription(RunError::Overflow) +
                                            ": a number of the input or the options is too large for this"
                                            " conversion. The target file was not changed.");
}

std::string TargetFailureText(const std::string& target, int runError, bool existed)
{
    // Example: for "/jobs/a.kof" with existed false this gives the failure's description, then ":
    // /jobs/a.kof could not be written. No file of that name was made."
    return RunErrorDescription(runError) + ": " + target + " could not be written. " +
           (existed ? "It was not changed: it holds what it held before." : "No file of that name was made.");
}

void ReportTargetFailure(ConversionContext& context, const OutputTarget& target)
{
    // A target that failed without recording a number of its own is reported as a device I/O
    // failure, so the text always starts with a description.
    const int error = target.error() != 0 ? target.error() : RunError::DeviceIO;
    ReportConverterFailure(context, TargetFailureText(target.path(), error, target.existed()));
}

void ReportNoData(ConversionContext& context)
{
    ReportConverterFailure(context, MessageText(context, 39, "This file contains no data"));
}

namespace {

// The first sentence of the warning on records cut short.
std::string CutRecordsText(const CutShortCount& count)
{
    const std::string records = std::to_string(count.records) + " record(s) were left out because they ";
    if (count.unendedLine == 0)
        return records + "end before their last value (cut short, as when a transfer ends early), the first at line " +
               std::to_string(count.firstLine) + ".";
    const std::string unended =
        "the last one, at line " + std::to_string(count.unendedLine) +
        ", has no line end, as a transfer that ends early leaves it. If that record is whole (a file written in an "
        "editor or by another program), end its line: open the file, put the cursor after its last character, "
        "press Enter and save.";
    if (count.records == 1)
        return records + "are cut short: " + unended;
    return records + "are cut short: " + std::to_string(count.records - 1) +
           " end before their last value, the first at line " + std::to_string(count.firstLine) + ", and " + unended;
}

std::string MarkedText(const CutShortCount& count)
{
    // The unit decides between "point(s)" and "record(s)". The clause about data appended to a
    // file without a final line end is only added for records.
    const bool points = count.unit == CutShortCount::Unit::Point;
    return std::to_string(count.marked) + (points ? " point(s)" : " record(s)") +
           " marked \"Cut short:\" were left out, the first at line " +
           std::to_string(count.firstMarkedLine) + ": each may be only part of " + (points ? "a point" : "a record") +
           ", where a download ended inside a line or began with the rest of one" +
           (points ? "" : ", or where more data was appended to a file whose last line had no line end") +
           ". If one is whole, take \"" + std::string(kCutShortMark) + "\" out of its line and convert again.";
}

void AddSentence(std::string& text, const std::string& sentence)
{
    // A single blank goes in only when text already holds a sentence, so the first sentence has no
    // leading blank.
    text += (text.empty() ? "" : " ") + sentence;
}

} // namespace

std::string CutShortText(const CutShortCount& count)
{
    std::string text;
    // Each non-zero count adds one sentence, always in this order. When no records were cut, the
    // marked sentence opens the text.
    if (count.records > 0)
        text = CutRecordsText(count);
    if (count.marked > 0)
        AddSentence(text, MarkedText(count));
    if (count.afterStation > 0)
        AddSentence(text, std::to_string(count.afterStation) +
                              " observation(s) after a station record cut short were left out with it.");
    // The line number is used twice: once in the count and once in the advice to take that line
    // out.
    if (count.afterPossibleStation > 0) {
        const std::string line = std::to_string(count.possibleStationLine);
        AddSentence(text, std::to_string(count.afterPossibleStation) + " observation(s) after line " + line +
                              " were left out: that line was cut off one character in and may have begun a station"
                              " record, from which they would have been worked out. If it did not, take line " +
                              line + " out of the file and convert it again to get them back.");
    }
    return text;
}

namespace {

// "the first, "BOUNDARY0001A" at line 2, is written "BOUNDARY00", its first 10 characters"
std::string FirstCutText(const CutText& cut)
{
    const bool first = cut.column.keeps == NameColumn::Keeps::First;
    return "the first, \"" + cut.text + "\" at line " + std::to_string(cut.line) + ", is written \"" + cut.kept +
           "\", its " + (first ? "first " : "last ") + std::to_string(cut.column.width) + " characters";
}

} // namespace

std::string CutNamesText(const CutNameCount& count, const std::string& holder, const std::string& runAgain)
{
    std::string text;
    // The sentences come in a fixed order: cut names, cut codes, names that became one, the note
    // about how far the comparison went, and the advice.
    if (count.names > 0)
        text = std::to_string(count.names) + " name(s) are longer than " + holder + " holds and are cut: " +
               FirstCutText(count.firstName) + ".";
    if (count.codes > 0)
        AddSentence(text, std::to_string(count.codes) + " code(s) are longer than " + holder + " holds and are cut: " +
                              FirstCutText(count.firstCode) + ".");
    if (count.merged > 0)
        AddSentence(text, "Two different names became one: \"" + count.mergedWith.text + "\" at line " +
                              std::to_string(count.mergedWith.line) + " and \"" + count.firstMerged.text +
                              "\" at line " + std::to_string(count.firstMerged.line) + " are both written \"" +
                              count.firstMerged.kept + "\", so their points can no longer be told apart by name; " +
                              std::to_string(count.merged) +
                              " line(s) in all carry a name made the same as an earlier, different one.");
    // The comparison note is only added when names were cut and allCompared is false.
    if (count.names > 0 && !count.allCompared)
        AddSentence(text, "Only the first " + std::to_string(CutNames::kComparedNames) +
                              " names that fill their column were compared for that.");
    // The advice speaks of names whenever any name was cut, otherwise of codes, and uses the
    // column width of the first cut name or code. Example: no names, 2 codes in a column of width
    // 8, runAgain "convert": "To keep every code whole, shorten the codes in the source file to at
    // most 8 characters and convert again."
    const bool names = count.names > 0;
    if (count.any())
        AddSentence(text, std::string("To keep every ") + (names ? "name" : "code") + " whole, shorten the " +
                              (names ? "names" : "codes") + " in the source file to at most " +
                              std::to_string((names ? count.firstName : count.firstCode).column.width) +
                              " characters and " + runAgain + " again.");
    return text;
}

std::string LeftOutLinesText(int64_t lines)
{
    return std::to_string(lines) + " line(s) were left out because their coordinates hold text that is not a number"
                                   " (a heading line, for example).";
}

std::string NoPointLinesText(PointLine why, int64_t count, int64_t firstLine)
{
    const std::string lines = std::to_string(count) + " line(s) were left out because ";
    const std::string first = "; the first is line " + std::to_string(firstLine) + ".";
    switch (why) {
    case PointLine::EmptyCoordinate:
        return lines + "their northing or easting is empty, which is no coordinate 0" + first +
               " Fill in the coordinate or take the line out, then use the file again.";
    case PointLine::Semicolons:
        return lines + "their fields are separated by semicolons, as a spreadsheet saves a list where the"
                       " decimal mark is a comma" + first +
               " Save the list with commas or blanks between the fields and a point as the decimal mark,"
               " then use it again.";
    case PointLine::NoCommas:
        return lines + "their fields are separated by tabs or blanks, not by commas" + first +
               " Save the list with commas between the fields, then use it again.";
    case PointLine::Commas:
        return lines + "their fields are separated by commas, not by blanks or tabs" + first +
               " Choose Comma as the list's separator, or save the list with blanks between the fields, then use"
               " it again.";
    case PointLine::EmptyBetweenTabs:
        return lines + "an empty field stands between two tabs (or before the first), and the fields after it would"
                       " move" + first;
    default:
        return LeftOutLinesText(count);
    }
}

std::string LeftOutPointsText(const LeftOutPoints& lines)
{
    // This table fixes the order of the sentences. Reasons with a count of 0 are skipped, and the
    // rest are joined with CR LF.
    const std::pair<PointLine, const LeftOutPoints::Lines*> kinds[] = {
        {PointLine::TextCoordinate, &lines.text},
        {PointLine::EmptyCoordinate, &lines.empty},
        {PointLine::Semicolons, &lines.semicolons},
        {PointLine::EmptyBetweenTabs, &lines.tabs},
        {PointLine::NoCommas, &lines.noCommas},
        {PointLine::Commas, &lines.commas},
    };
    std::string text;
    for (const auto& [why, counted] : kinds)
        if (counted->count > 0)
            text += (text.empty() ? "" : "\r\n") + NoPointLinesText(why, counted->count, counted->first);
    return text;
}

void WarnLeftOut(ConversionContext& context)
{
    // The box shows notes first, then lines that were no point, then cut-short records, each group
    // starting on a new line. Nothing is shown when all three are empty. TransferStatus is not
    // touched, so a warning alone does not make a run fail.
    std::string text;
    for (const std::string& note : context.notes)
        text += (text.empty() ? "" : "\r\n") + note;
    const std::string points = LeftOutPointsText(context.leftOutLines);
    if (!points.empty())
        text += (text.empty() ? "" : "\r\n") + points;
    if (context.cutShort.any())
        text += (text.empty() ? "" : "\r\n") + CutShortText(context.cutShort);
    if (!text.empty())
        context.ui.message(text, MessageButtons::Ok, MessageIcon::Exclamation, MessageText(context, 16, "Warning"));
}

void WarnCutNames(ConversionContext& context)
{
    // The holder "this format" and the action "convert" are the words a converter's own run uses.
    if (context.cutNames.any())
        context.ui.message(CutNamesText(context.cutNames, "this format", "convert"), MessageButtons::Ok,
                           MessageIcon::Exclamation, MessageText(context, 16, "Warning"));
}

namespace {

void reportLongLine(ConversionContext& context, const std::string& text, bool withTarget)
{
    // The sentence about the target is only added for a run that has one.
    ReportConverterFailure(context, withTarget ? text + " The target file was not changed." : text);
}

// What a failed read of path says, as LineReader::errorText: the line that failed is
// found again by reading path to it.
std::string readFailureText(const std::string& path, int runError)
{
    // This second reader is prepared as a LineGate prepares its own, so it stops where the
    // converter's reading stopped.
    LineReader again;
    LineGate::Prepare(again);
    again.open(path);
    std::string_view line;
    while (again.next(line)) {
    }
    // If the second read no longer fails in a way the reader can describe (for example, the file
    // changed in between), the plain description of the original number is used.
    return ReaderTellsFailure(again.error()) ? again.errorText() : RunErrorDescription(runError);
}

} // namespace

void ReportInputFailure(ConversionContext& context, const LineReader& input, bool withTarget)
{
    // ReaderTellsFailure decides whether the reader has its own text with the file and line. Other
    // failures are told by their number.
    if (ReaderTellsFailure(input.error()))
        reportLongLine(context, input.errorText(), withTarget);
    else
        ReportConverterFailure(context, input.error());
}

void ReportInputFailure(ConversionContext& context, const std::string& path, int runError, bool withTarget)
{
    if (ReaderTellsFailure(runError))
        reportLongLine(context, readFailureText(path, runError), withTarget);
    else
        ReportConverterFailure(context, runError);
}

} // namespace tavrelo
