#include "link/core/UploadBuilders.h"

#include "conversion/ConverterReport.h"
#include "conversion/LineGate.h"
#include "conversion/LineSplitting.h"
#include "link/core/UploadLine.h"
#include "platform/ByteSink.h"
#include "platform/LineReader.h"
#include "platform/RunError.h"
#include "platform/TextRules.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

namespace tavrelo {

namespace {

// The five roles of a coordinate record, in the order of the field-order items.
enum Role { Point, Northing, Easting, Elevation, Code, RoleCount };

// The instrument's column for a point name or a code.
constexpr NameColumn kUploadNameColumn{kUploadNameLength};

// The count the window shows: the two extra counts of the coordinate builders.
constexpr int64_t kCoordinateCountExtra = 2;

// Role r takes input field k + 1 where combo k shows item r; when two combos name the
// same role, the later one wins. Items past "Code" fill nothing.
void fillRoles(const FieldViews& fields, const UploadOptions& options, std::array<std::string, RoleCount>& roles)
{
    for (std::string& role : roles)
        role.clear();
    for (int k = 0; k < 5; ++k) {
        const int item = options.fieldOrder[k];
        if (item >= 0 && item < RoleCount)
            roles[item].assign(fields[k + 1]);
    }
}

// How much of a refused line the message shows.
constexpr size_t kShownRefusedText = 80;

void refuse(UploadBuild& build, UploadRefusal refusal, int64_t lineNumber, std::string_view line)
{
    build.refusal = refusal;
    build.refusedLine = lineNumber;
    build.refusedText = std::string(line.substr(0, kShownRefusedText));
}

void leaveOut(UploadBuild& build, LeftOutReason reason, int64_t lineNumber)
{
    LeftOutLines& lines = build.leftOutBy[static_cast<size_t>(reason)];
    if (lines.count++ == 0)
        lines.firstLine = lineNumber;
    ++build.leftOut;
}

// A value that the number rule reads only across a blank or tab inside it ("100 .5",
// "5 C"): the instrument would get the blank, so it is no number for the upload.
bool numberWithGap(std::string_view sent)
{
    return sent.find_first_of(" \t") != std::string_view::npos && HoldsNumber(sent);
}

bool holdsTab(std::string_view text)
{
    return TrimBlanksAndTabs(text).find('\t') != std::string_view::npos;
}

// The record's coordinates as the instrument would get them, to judge them by.
using SentCoordinates = std::array<std::string, RoleCount>;

// Why the record cannot go, judged on its values as they would be sent; nothing when
// it can.
std::optional<LeftOutReason> leftOutReason(const std::array<std::string, RoleCount>& roles,
                                           const SentCoordinates& sent)
{
    for (int r : {Northing, Easting, Elevation})
        if (numberWithGap(sent[r]))
            return LeftOutReason::BlankInValue;
    if (holdsTab(roles[Point]) || holdsTab(roles[Code]))
        return LeftOutReason::TabInName;
    // The point as every reader of a coordinate file reads it; an elevation without any
    // number is a code in its place and goes as 0.000.
    CoordinatePoint point{TrimBlanksAndTabs(roles[Point]), sent[Northing], sent[Easting], sent[Elevation],
                      TrimBlanksAndTabs(roles[Code])};
    switch (JudgePoint(point)) {
    case PointLine::EmptyCoordinate: return LeftOutReason::EmptyCoordinate;
    case PointLine::TextCoordinate: return LeftOutReason::NoNumber;
    case PointLine::Semicolons: return LeftOutReason::Semicolons;
    default: break;
    }
    return std::nullopt;
}

// The record with every field in its place; a line that cannot go as it stands is
// left out, one whose values would add a field is refused.
void putCoordinateRecord(ByteSink& out, std::array<std::string, RoleCount>& roles, bool eastingFirst,
                         UploadBuild& build, CutNames& cuts, int64_t lineNumber, std::string_view input)
{
    SentCoordinates sent;
    for (int r : {Northing, Easting, Elevation})
        sent[r] = UploadCoordinate(roles[r]);
    if (const auto reason = leftOutReason(roles, sent)) {
        leaveOut(build, *reason, lineNumber);
        return;
    }
    if (eastingFirst) {
        SwapString(roles[Northing], roles[Easting]);
        SwapString(sent[Northing], sent[Easting]);
    }
    // An elevation without a number (a code in its place) goes as an empty one, 0.000.
    if (!HoldsNumber(sent[Elevation]))
        roles[Elevation] = "0.000";
    if (TrimBlanksAndTabs(roles[Point]).empty())
        roles[Point] = "0";
    const std::string line = UploadLine(roles[Point], roles[Northing], roles[Easting], roles[Elevation], roles[Code]);
    if (std::count(line.begin(), line.end(), ',') != kUploadFieldCount - 1) {
        refuse(build, UploadRefusal::ExtraFields, lineNumber, input);
        return;
    }
    // A name shorter than the column, as most are, is not looked at again.
    const std::string_view point = TrimBlanksAndTabs(roles[Point]);
    if (point.size() >= kUploadNameLength)
        cuts.name(point, UploadName(point), kUploadNameColumn, lineNumber);
    cuts.code(TrimBlanksAndTabs(roles[Code]), kUploadNameColumn, lineNumber);
    out.writeLine(line);
    ++build.lines;
}

// Runs eachLine(line, number) over the input's lines until a line is refused, and
// refuses one longer than any record; the failure number of the input or the sink.
// The lines of a coordinate list or KOF file (coordinates) come through the gate: a
// line marked cut short is left out and counted.
template <typename EachLine>
void readLines(const std::string& inputPath, ByteSink& out, UploadBuild& build, bool coordinates, EachLine eachLine)
{
    LineGate gate;
    LineReader& reader = gate.reader();
    reader.setLineLimit(kLongestSendFileLine);
    if (!gate.open(inputPath)) {
        build.error = reader.error();
        return;
    }
    std::string line;
    while (build.ok() && !out.failed() && (coordinates ? gate.next(line) : reader.next(line)))
        eachLine(line, reader.linesRead());
    build.cutShort = gate.cutShort();
    build.leftOut += build.cutShort.linesLeftOut();
    if (reader.error() == RunError::LineTooLong)
        refuse(build, UploadRefusal::LineTooLong, reader.failedLine(), {});
    else
        build.error = reader.error() != 0 ? reader.error() : out.error();
    if (ReaderTellsFailure(build.error))
        build.errorText = reader.errorText();
}

using Splitter = int (*)(std::string_view, FieldViews&);

// The fields up to the last one that holds anything: empty columns at the end of a
// spreadsheet's line shift nothing.
int filledFields(const FieldViews& fields)
{
    int count = fields.count();
    while (count > 0 && TrimBlanksAndTabs(fields[count]).empty())
        --count;
    return count;
}

// A list's way of cutting its lines: blank-separated lists take a tab as a blank.
struct ListSeparation {
    Splitter split;
    bool tabsSeparate;
};

// Whether a line would go as a point were its fields split by the other list's
// separators: a list of one field per line is a list saved with those.
bool goesSplitBy(std::string_view line, const UploadOptions& options, bool blanks)
{
    if (blanks && EmptyFieldBetweenTabs(line))
        return false;
    FieldViews fields;
    if (blanks)
        SplitBlanksAndTabs(line, fields);
    else
        SplitComma(line, fields);
    const int filled = filledFields(fields);
    if (filled < 2 || filled > kUploadFieldCount)
        return false;
    std::array<std::string, RoleCount> roles;
    fillRoles(fields, options, roles);
    SentCoordinates sent;
    for (int r : {Northing, Easting, Elevation})
        sent[r] = UploadCoordinate(roles[r]);
    return !leftOutReason(roles, sent);
}

UploadBuild buildCoordinateList(const std::string& inputPath, ByteSink& out, const UploadOptions& options,
                                ListSeparation separation)
{
    UploadBuild build;
    FieldViews fields;
    std::array<std::string, RoleCount> roles;
    CutNames cuts;
    readLines(inputPath, out, build, true, [&](const std::string& line, int64_t number) {
        if (TrimBlanksAndTabs(line).empty())
            return;
        if (separation.tabsSeparate && EmptyFieldBetweenTabs(line)) {
            leaveOut(build, LeftOutReason::EmptyTabField, number);
            return;
        }
        separation.split(line, fields);
        if (filledFields(fields) == 1 && goesSplitBy(line, options, !separation.tabsSeparate)) {
            leaveOut(build, separation.tabsSeparate ? LeftOutReason::Commas : LeftOutReason::NoCommas, number);
            return;
        }
        if (filledFields(fields) > kUploadFieldCount) {
            leaveOut(build, LeftOutReason::TooManyFields, number);
            return;
        }
        fillRoles(fields, options, roles);
        putCoordinateRecord(out, roles, options.eastingFirst, build, cuts, number, line);
    });
    build.cutNames = cuts.count();
    build.LineCount = build.lines + kCoordinateCountExtra;
    return build;
}

// Characters first..last (1-based) of a fixed-column line; "" past its end.
std::string columns(std::string_view line, size_t first, size_t last)
{
    if (line.size() < first)
        return {};
    return std::string(line.substr(first - 1, last - first + 1));
}

} // namespace

UploadBuild CreateUpLoadFileComma(const std::string& inputPath, ByteSink& out, const UploadOptions& options)
{
    return buildCoordinateList(inputPath, out, options, {&SplitComma, false});
}

UploadBuild CreateUpLoadFileSpace(const std::string& inputPath, ByteSink& out, const UploadOptions& options)
{
    return buildCoordinateList(inputPath, out, options, {&SplitBlanksAndTabs, true});
}

UploadBuild CreateUpLoadFileKOF(const std::string& inputPath, ByteSink& out, const UploadOptions& options)
{
    UploadBuild build;
    std::array<std::string, RoleCount> roles;
    CutNames cuts; // a KOF file's names and codes fit; counted all the same
    readLines(inputPath, out, build, true, [&](const std::string& line, int64_t number) {
        if (columns(line, 2, 3) != "05")
            return;
        // Column A (25-36) is sent first under "ENZ", column B (38-48) under "NEZ".
        roles[Point] = columns(line, 5, 14);
        roles[Code] = columns(line, 16, 23);
        roles[Easting] = columns(line, 25, 36);
        roles[Northing] = columns(line, 38, 48);
        roles[Elevation] = columns(line, 50, 57);
        const bool blank = std::all_of(roles.begin(), roles.begin() + Code,
                                       [](const std::string& text) { return TrimBlanksAndTabs(text).empty(); });
        if (!blank)
            putCoordinateRecord(out, roles, options.eastingFirst, build, cuts, number, line);
    });
    build.cutNames = cuts.count();
    build.LineCount = build.lines + kCoordinateCountExtra;
    return build;
}

UploadBuild CreatUpLoadCodeFile(const std::string& inputPath, ByteSink& out)
{
    UploadBuild build;
    readLines(inputPath, out, build, false, [&](const std::string& line, int64_t) {
        out.writeLine(line);
        ++build.LineCount;
        if (!TrimBlanks(line).empty())
            ++build.lines;
    });
    return build;
}

UploadBuild BuildUploadFile(UploadKind kind, const std::string& inputPath, ByteSink& out,
                            const UploadOptions& options)
{
    switch (kind) {
    case UploadKind::Comma: return CreateUpLoadFileComma(inputPath, out, options);
    case UploadKind::Space: return CreateUpLoadFileSpace(inputPath, out, options);
    case UploadKind::Kof: return CreateUpLoadFileKOF(inputPath, out, options);
    case UploadKind::CodeList: break;
    }
    return CreatUpLoadCodeFile(inputPath, out);
}

std::string UploadBuildProblem(const UploadBuild& build, const std::string& inputPath)
{
    if (!build.errorText.empty())
        return build.errorText + "\r\nNothing was sent.";
    if (build.error != 0)
        return RunErrorDescription(build.error) + ": " + inputPath;
    const std::string line = "Line " + std::to_string(build.refusedLine) + " of " + inputPath;
    switch (build.refusal) {
    case UploadRefusal::LineTooLong:
        return line + " is longer than the instrument can take (more than " + std::to_string(kLongestSendFileLine)
               + " characters).\r\nNothing was sent.";
    case UploadRefusal::ExtraFields:
        return line + " gives more fields than the instrument takes: a \",\" inside a point name, a value or a code"
               " starts a field of its own.\r\n" + build.refusedText + "\r\nNothing was sent.";
    case UploadRefusal::None: break;
    }
    if (build.lines > 0)
        return {};
    std::string text = "Nothing to send: " + inputPath + " holds no line for the instrument.";
    if (build.leftOut > 0)
        text += "\r\n" + UploadLeftOutText(build);
    return text;
}

std::string UploadLeftOutText(const UploadBuild& build)
{
    // By reason; a line that is no point is told as every reader of a coordinate list
    // tells it (NoPointLinesText).
    static const struct {
        PointLine kind;
        const char* because;
    } kBecause[] = {
        {PointLine::TextCoordinate, nullptr},
        {PointLine::Point, "a coordinate holds a blank or a tab inside it (such as \"100 ,5\"), which makes it no number"},
        {PointLine::Point, "they hold more than the five fields of a point (a value or a code split by a blank, for example)"},
        {PointLine::Point, "a point name or a code holds a tab"},
        {PointLine::EmptyBetweenTabs, nullptr},
        {PointLine::EmptyCoordinate, nullptr},
        {PointLine::Semicolons, nullptr},
        {PointLine::Point, "their fields are separated by tabs or blanks, not by commas (choose the separator Space"
                           " in the window Coordinate file)"},
        {PointLine::Point, "their fields are separated by commas, not by blanks or tabs (choose the separator Comma"
                           " in the window Coordinate file)"},
    };
    static_assert(std::size(kBecause) == static_cast<size_t>(LeftOutReason::Count));
    std::string text;
    for (size_t reason = 0; reason < std::size(kBecause); ++reason) {
        const LeftOutLines& lines = build.leftOutBy[reason];
        if (lines.count == 0)
            continue;
        if (!text.empty())
            text += "\r\n";
        if (kBecause[reason].because == nullptr)
            text += NoPointLinesText(kBecause[reason].kind, lines.count, lines.firstLine);
        else
            text += std::to_string(lines.count) + " line(s) were left out because " + kBecause[reason].because
                    + "; the first is line " + std::to_string(lines.firstLine) + ".";
    }
    // Lines cut short, in the words every reader of survey data uses.
    if (build.cutShort.any())
        text += (text.empty() ? "" : "\r\n") + CutShortText(build.cutShort);
    return text;
}

std::string UploadCutNamesText(const UploadBuild& build)
{
    return build.cutNames.any() ? CutNamesText(build.cutNames, "the instrument", "send") : std::string();
}

UploadBuild TryUploadFile(UploadKind kind, const std::string& inputPath, const UploadOptions& options)
{
    class Dropped : public ByteSink {
        int put(const char*, size_t) override { return 0; }
    } dropped;
    return BuildUploadFile(kind, inputPath, dropped, options);
}

bool UploadKindOfRequest(const std::string& word, UploadKind& kind)
{
    static const struct {
        const char* word;
        UploadKind kind;
    } kRequests[] = {
        {"Comma", UploadKind::Comma},
        {"Space", UploadKind::Space},
        {"UpLoadZVK", UploadKind::CodeList},
        {"UpLoadKOF", UploadKind::Kof},
    };
    for (const auto& request : kRequests)
        if (word == request.word) {
            kind = request.kind;
            return true;
        }
    return false;
}

} // namespace tavrelo
