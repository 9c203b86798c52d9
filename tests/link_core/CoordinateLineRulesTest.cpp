// One line of a coordinate list, KOF file or control-point file is read the same way on
// every road that reads one: the converters of received coordinates through the
// dispatch (user list, DXF, KOF, SDR-33), the map's loader, the three uploads and the
// calculation's control-point file. Blanks and tabs around a field are no part of it;
// a line whose northing or easting is empty, or holds text that is no number ("12abc",
// "000;600200" of a spreadsheet's list), is no point: it is left out and told, never
// read as 0 or from its first characters. An empty height is elevation 0.
#include "conversion/CalcOptions.h"
#include "conversion/ConversionDispatch.h"
#include "conversion/ConverterReport.h"
#include "conversion/CoordinateListLoader.h"
#include "conversion/RawCoordinateCalculator.h"
#include "link/core/UploadBuilders.h"
#include "map/core/MapTables.h"
#include "platform/ByteSink.h"
#include "platform/TextRules.h"

#include "../conversion/CoordTestSupport.h"
#include "KofRecordText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <vector>

namespace tavrelo {
namespace {

using testing::NoWindows;

using testing::ContextHarness;
using testing::CrLf;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The five fields of a line as a case gives them, surrounding blanks and tabs included.
using Fields5 = testing::PointTexts5;
using testing::KofRecord;

// What a road read from a file: "name northing easting height code" for each point,
// and what the user was told.
struct Outcome {
    std::vector<std::string> points;
    std::string told;
};

std::string PointText(std::string_view name, double north, double east, double height, std::string_view code)
{
    char values[96];
    std::snprintf(values, sizeof values, " %.3f %.3f %.3f ", north, east, height);
    return std::string(name) + values + std::string(code);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The points of a comma-separated line per point (the user list, the uploads).
std::vector<std::string> CommaPoints(const std::string& text)
{
    std::vector<std::string> points;
    for (const std::string& line : Lines(text)) {
        std::vector<std::string> f;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, ',');)
            f.push_back(field);
        f.resize(5);
        points.push_back(PointText(f[0], Val(f[1]), Val(f[2]), Val(f[3]), f[4]));
    }
    return points;
}

// The POINT entities with the first label after each (the name) and the last (the code).
std::vector<std::string> DxfPoints(const std::string& text)
{
    const std::vector<std::string> lines = Lines(text);
    std::vector<std::string> points;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "POINT")
            continue;
        double x = 0, y = 0, z = 0;
        size_t j = i + 1;
        for (; j + 1 < lines.size() && lines[j] != "  0"; j += 2) {
            if (lines[j] == " 10") x = Val(lines[j + 1]);
            if (lines[j] == " 20") y = Val(lines[j + 1]);
            if (lines[j] == " 30") z = Val(lines[j + 1]);
        }
        std::vector<std::string> labels;
        for (; j + 1 < lines.size() && lines[j] != "POINT" && lines[j] != "ENDSEC"; ++j)
            if (lines[j] == "  1")
                labels.push_back(lines[j + 1]);
        labels.resize(std::max<size_t>(labels.size(), 1));
        points.push_back(PointText(labels.front(), y, x, z, labels.size() > 1 ? labels.back() : ""));
    }
    return points;
}

std::string Columns(const std::string& line, size_t first, size_t last)
{
    return line.size() < first ? std::string() : line.substr(first - 1, last - first + 1);
}

// A name as a fixed-column format holds it: its padding blanks are no part of it.
std::string Padded(const std::string& text) { return std::string(TrimBlanks(text)); }

// The records of a fixed-column format: those that begin with prefix, the name and
// the values from their columns (first, last).
struct RecordColumns {
    const char* prefix;
    size_t name[2], north[2], east[2], height[2], code[2];
};

std::vector<std::string> FixedPoints(const std::string& text, const RecordColumns& at)
{
    std::vector<std::string> points;
    const auto value = [](const std::string& line, const size_t (&c)[2]) { return Val(Columns(line, c[0], c[1])); };
    for (const std::string& line : Lines(text))
        if (line.rfind(at.prefix, 0) == 0)
            points.push_back(PointText(Padded(Columns(line, at.name[0], at.name[1])), value(line, at.north),
                                       value(line, at.east), value(line, at.height),
                                       Padded(Columns(line, at.code[0], at.code[1]))));
    return points;
}

std::vector<std::string> KofPoints(const std::string& text)
{
    return FixedPoints(text, {" 05 ", {5, 14}, {38, 48}, {25, 36}, {50, 57}, {16, 23}});
}

std::vector<std::string> SdrPoints(const std::string& text)
{
    return FixedPoints(text, {"08KI", {5, 20}, {21, 36}, {37, 52}, {53, 68}, {69, 84}});
}

std::string Told(const RecordingInteraction& ui)
{
    std::string told;
    for (const auto& m : ui.messages)
        told += m.text + "\n";
    return told;
}

// Received coordinates converted through the dispatch, in the format of list item
// formatIndex, read back by read.
Outcome Received(int formatIndex, std::vector<std::string> (*read)(const std::string&), const std::string& file,
                 const TempFolder& folder)
{
    ContextHarness h;
    const std::string received = folder.file("Pemdrix.tem");
    WriteBytes(received, ReadBytes(file));
    const std::string target = folder.file("target");
    std::remove(target.c_str());
    NoWindows host;
    ConvertReceivedFile(h.context, host, DispatchRequest{1, formatIndex, received, target});
    return {read(ReadBytes(target)), Told(h.ui)};
}

Outcome Loaded(const std::string& file)
{
    MapTables tables;
    int error = 0;
    LeftOutPoints leftOut;
    LoadCoordinateList(tables, file, 0, error, nullptr, nullptr, &leftOut);
    Outcome outcome{{}, LeftOutPointsText(leftOut)};
    for (int32_t i = 1; i <= tables.CooPointCount(); ++i)
        outcome.points.push_back(PointText(tables.PointNames[i], tables.CooPoints[i].X, tables.CooPoints[i].Y,
                                           tables.CooPoints[i].H, tables.PointCodes[i]));
    return outcome;
}

Outcome Uploaded(UploadKind kind, const std::string& file)
{
    StringSink out;
    const UploadBuild build = BuildUploadFile(kind, file, out, {});
    return {CommaPoints(out.bytes()), UploadLeftOutText(build)};
}

// The control-point file of a calculation whose one station, P2, it holds: the control
// points are the stations of the map tables. status, when given, receives the run's
// result word.
Outcome ControlPoints(int separator, const std::string& file, const TempFolder& folder,
                      std::string* status = nullptr)
{
    CalcOptions options;
    options.fields.separator = separator;
    options.checkControlFile = true;
    options.controlFileText = file;
    options.applyToCalculation();
    ContextHarness h;
    MapTables tables;
    h.context.calc = &options;
    h.context.map = &tables;
    const std::string raw = folder.file("job.raw");
    WriteBytes(raw, CrLf({"ST,P2,,,,1.500,0,0", "SS,Q1,1.500,10,0,100"}));
    CalcRawCoordinates(h.context, raw, folder.file("out.asc"));
    if (status)
        *status = h.state.TransferStatus;
    Outcome outcome{{}, Told(h.ui)};
    for (int32_t i = 1; i <= tables.StationCount(); ++i) {
        const MapStation& s = tables.Stations[i];
        outcome.points.push_back(PointText(s.name, s.X, s.Y, s.H, s.code));
    }
    return outcome;
}

enum class Format { Comma, Blank, Kof };

struct Road {
    const char* name;
    Format format;
    std::function<Outcome(const std::string& file, const TempFolder& folder)> run;
};

std::vector<Road> Roads()
{
    const auto received = [](int index, std::vector<std::string> (*read)(const std::string&)) {
        return [index, read](const std::string& file, const TempFolder& folder) {
            return Received(index, read, file, folder);
        };
    };
    const auto uploaded = [](UploadKind kind) {
        return [kind](const std::string& file, const TempFolder&) { return Uploaded(kind, file); };
    };
    const auto control = [](int separator) {
        return [separator](const std::string& file, const TempFolder& folder) {
            return ControlPoints(separator, file, folder);
        };
    };
    return {
        {"user list", Format::Comma, received(0, &CommaPoints)},
        {"DXF", Format::Comma, received(1, &DxfPoints)},
        {"KOF", Format::Comma, received(2, &KofPoints)},
        {"SDR-33", Format::Comma, received(5, &SdrPoints)},
        {"map", Format::Comma, [](const std::string& file, const TempFolder&) { return Loaded(file); }},
        {"upload comma", Format::Comma, uploaded(UploadKind::Comma)},
        {"upload blank", Format::Blank, uploaded(UploadKind::Space)},
        {"upload KOF", Format::Kof, uploaded(UploadKind::Kof)},
        {"control points comma", Format::Comma, control(0)},
        {"control points blank", Format::Blank, control(1)},
    };
}

const std::string kP1 = PointText("P1", 6500100.5, 600200.25, 12.5, "TREE");
const std::string kP2 = PointText("P2", 6500110, 600190, 11, "WALL");
const Fields5 kP2Fields{"P2", "6500110.000", "600190.000", "11.000", "WALL"};

const char* const kEmpty = "their northing or easting is empty";
const char* const kText = "their coordinates hold text that is not a number";
const char* const kSemicolons = "their fields are separated by semicolons";

struct LineCase {
    const char* what;
    Fields5 fields;  // joined by the road's separator, or put in KOF columns
    const char* raw; // or the line as it stands, on the roads of commas and blanks
    // What the roads read: the point P1, or why it is none.
    std::string point;
    const char* told;
    // A road that reads it otherwise, and what it reads.
    const char* otherRoad = nullptr;
    std::string otherPoint = {};
    const char* otherTold = nullptr;
    // The line on the roads of blanks, where it differs from the fields joined.
    const char* blankLine = nullptr;
};

std::string LineFor(const LineCase& c, Format format)
{
    if (format == Format::Kof)
        return c.raw ? std::string() : KofRecord(c.fields);
    if (c.raw)
        return c.raw;
    if (format == Format::Blank && c.blankLine)
        return c.blankLine;
    const std::string s = format == Format::Comma ? "," : " ";
    const Fields5& f = c.fields;
    return f.name + s + f.north + s + f.east + s + f.height + s + f.code;
}

// Whether the case's line can stand in the format: an empty field cannot in a
// blank-separated line, a line as it stands only in one of separators.
bool Holds(const LineCase& c, Format format)
{
    const Fields5& f = c.fields;
    if (format == Format::Blank && (c.raw || c.blankLine))
        return true;
    if (format == Format::Blank)
        for (const std::string& field : {f.north, f.east, f.height, f.code})
            if (TrimBlanksAndTabs(field).empty())
                return false;
    return format == Format::Comma && c.raw ? true : !f.name.empty();
}

TEST(CoordinateLineRules, EveryRoadReadsALineAlike)
{
    const LineCase cases[] = {
        {"blanks and tabs around the fields", {"\t P1\t", "\t6500100.5 ", " 600200.25\t", "\t12.5 ", "\tTREE "},
         nullptr, kP1, nullptr, nullptr, {}, nullptr, " P1\t6500100.5 \t 600200.25\t12.5  TREE\t"},
        // A tab-separated line with an empty field: its fields would move up one.
        {"an empty field between tabs", {}, nullptr, "", "an empty field stands between two tabs", nullptr, {},
         nullptr, "P1\t\t600200.25\t12.5\tTREE"},
        {"empty northing", {"P1", "", "600200.250", "12.500", "TREE"}, nullptr, "", kEmpty},
        {"empty easting", {"P1", "6500100.500", "\t", "12.500", "TREE"}, nullptr, "", kEmpty},
        {"empty height", {"P1", "6500100.500", "600200.250", "", "TREE"}, nullptr,
         PointText("P1", 6500100.5, 600200.25, 0, "TREE"), nullptr},
        {"text after the digits", {"P1", "6500100.500", "12abc", "12.500", "TREE"}, nullptr, "", kText},
        {"a height that only begins like one", {"P1", "6500100.500", "600200.250", "12abc", "TREE"}, nullptr, "",
         kText},
        // The uploads take a decimal comma where the instrument needs a point.
        {"a decimal comma", {"P1", "6500100,500", "600200,250", "12,500", "TREE"}, nullptr, "", kText,
         "upload", kP1, nullptr},
        {"a spreadsheet's list", {}, "P1;6500100,500;600200,250;12,500;TREE", "", kSemicolons},
        {"a spreadsheet's list with points", {}, "P1;6500100.500;600200.250;12.500;TREE", "", kSemicolons},
    };
    for (const Road& road : Roads()) {
        for (const LineCase& c : cases) {
            // Every value between commas, so that the comma roads read what the others read.
            if (!Holds(c, road.format) || (road.format == Format::Comma && c.fields.north.find(',') != std::string::npos))
                continue;
            SCOPED_TRACE(std::string(road.name) + ": " + c.what);
            TempFolder folder;
            const std::string file = folder.file("list.txt");
            const std::string good = road.format == Format::Kof ? KofRecord(kP2Fields)
                                     : road.format == Format::Comma ? "P2,6500110.000,600190.000,11.000,WALL"
                                                                    : "P2 6500110.000 600190.000 11.000 WALL";
            WriteBytes(file, CrLf({LineFor(c, road.format), good}));
            const Outcome outcome = road.run(file, folder);
            const bool other = c.otherRoad && std::string(road.name).rfind(c.otherRoad, 0) == 0;
            const std::string point = other ? c.otherPoint : c.point;
            const char* const told = other ? c.otherTold : c.told;
            std::vector<std::string> expected;
            if (!point.empty())
                expected.push_back(point);
            expected.push_back(kP2);
            EXPECT_EQ(outcome.points, expected) << outcome.told;
            if (told) {
                EXPECT_NE(outcome.told.find(told), std::string::npos) << outcome.told;
            } else {
                EXPECT_EQ(outcome.told.find("left out"), std::string::npos) << outcome.told;
            }
        }
    }
}

// A list saved with tabs or blanks between its fields (a spreadsheet's text with tabs,
// another program's list) holds its values: on every road that reads a comma list its
// lines are told as fields separated otherwise, and its heading as text, never as a
// northing or easting that is empty. A name alone still is. So is a list of commas read
// where blanks separate the fields (a control file or an upload with the separator
// Space); the uploads name the separator to choose.
TEST(CoordinateLineRules, AListOfOtherSeparatorsIsToldSo)
{
    const char* const kNoCommas = "1 line(s) were left out because their fields are separated by tabs or blanks, not"
                                  " by commas; the first is line 1. Save the list with commas between the fields";
    const char* const kCommas = "1 line(s) were left out because their fields are separated by commas, not by blanks"
                                " or tabs; the first is line 1. Choose Comma as the list's separator";
    const char* const kUploadNoCommas = "1 line(s) were left out because their fields are separated by tabs or"
                                        " blanks, not by commas (choose the separator Space in the window"
                                        " Coordinate file); the first is line 1.";
    const char* const kUploadCommas = "1 line(s) were left out because their fields are separated by commas, not by"
                                      " blanks or tabs (choose the separator Comma in the window Coordinate file);"
                                      " the first is line 1.";
    const struct {
        Format format; // of the roads that read the line
        const char* line;
        const char* told;
        const char* uploadTold; // nullptr: the uploads' words are their own
    } cases[] = {
        {Format::Comma, "P1\t6500100.500\t600200.250\t12.500\tTREE", kNoCommas, kUploadNoCommas},
        {Format::Comma, "P1 6500100.500 600200.250 12.500 TREE", kNoCommas, kUploadNoCommas},
        {Format::Comma, " P1\t 6500100.5  600200.25", kNoCommas, kUploadNoCommas},
        {Format::Comma, "Point\tNorth\tEast\tHeight\tCode", kText, nullptr},
        {Format::Comma, "Job 7 east side", kText, nullptr},
        {Format::Comma, "P1", kEmpty, kEmpty},
        {Format::Comma, "P1 6500100.500", kEmpty, kEmpty},
        {Format::Blank, "P1,6500100.500,600200.250,12.500,TREE", kCommas, kUploadCommas},
        {Format::Blank, "P1, 6500100.5, 600200.25", kCommas, nullptr},
        {Format::Blank, "P1 6500100,5 600200,25", kText, nullptr},
        {Format::Blank, "P1,", kEmpty, kEmpty},
    };
    for (const Road& road : Roads()) {
        const bool upload = std::string(road.name).rfind("upload", 0) == 0;
        for (const auto& c : cases) {
            if (c.format != road.format || (upload && !c.uploadTold))
                continue;
            SCOPED_TRACE(std::string(road.name) + ": " + c.line);
            TempFolder folder;
            const std::string file = folder.file("list.txt");
            WriteBytes(file, CrLf({c.line, road.format == Format::Comma ? "P2,6500110.000,600190.000,11.000,WALL"
                                                                        : "P2 6500110.000 600190.000 11.000 WALL"}));
            const Outcome outcome = road.run(file, folder);
            EXPECT_EQ(outcome.points, std::vector<std::string>{kP2}) << outcome.told;
            EXPECT_NE(outcome.told.find(upload ? c.uploadTold : c.told), std::string::npos) << outcome.told;
        }
    }
}

// What is said names the first line, how to mend a spreadsheet's list, and counts each
// kind of line apart.
TEST(CoordinateLineRules, TheLinesLeftOutAreToldByWhyWithTheFirst)
{
    TempFolder folder;
    const std::string file = folder.file("list.txt");
    WriteBytes(file, CrLf({"Name,North,East,H,Code", "P1,,600200.25", "P2,6500110,600190,11,WALL", "P3,6500100.5",
                           "P4;6500100,5;600200,25;12,5;TREE", ",,,,", "\t"}));
    const Outcome outcome = Loaded(file);
    EXPECT_EQ(outcome.points, std::vector<std::string>{kP2});
    EXPECT_EQ(outcome.told,
              "1 line(s) were left out because their coordinates hold text that is not a number (a heading line, for"
              " example).\r\n"
              "2 line(s) were left out because their northing or easting is empty, which is no coordinate 0; the"
              " first is line 2. Fill in the coordinate or take the line out, then use the file again.\r\n"
              "1 line(s) were left out because their fields are separated by semicolons, as a spreadsheet saves a"
              " list where the decimal mark is a comma; the first is line 5. Save the list with commas or blanks"
              " between the fields and a point as the decimal mark, then use it again.");
}

} // namespace
} // namespace tavrelo

namespace tavrelo {
namespace {

// A control-point file saved by a spreadsheet holds no control point the calculation
// can use: it stops, naming the file and saying how to save it, instead of computing
// from 0, 0, 0.
TEST(CoordinateLineRules, AControlFileOfSemicolonsStopsTheCalculation)
{
    TempFolder folder;
    const std::string control = folder.file("control.csv");
    WriteBytes(control, CrLf({"P1;6500100,500;600200,250;12,500;TREE", "P2;6500110,000;600190,000;11,000;WALL"}));
    std::string status;
    const std::string told = ControlPoints(0, control, folder, &status).told;
    EXPECT_EQ(status, "E");
    EXPECT_EQ(told.rfind("Control-point file "), 0u) << told; // one message, the failure's
    EXPECT_NE(told.find(control), std::string::npos) << told;
    EXPECT_NE(told.find("2 line(s) were left out because their fields are separated by semicolons"), std::string::npos)
        << told;
    EXPECT_NE(told.find("Save the list with commas or blanks between the fields and a point as the decimal mark"),
              std::string::npos)
        << told;
}

} // namespace
} // namespace tavrelo
