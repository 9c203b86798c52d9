// A coordinate list, KOF file or control-point file is read as it stands on every road
// that reads one: each converter of coordinate files in the registry, the map's loader
// and the three uploads of coordinates. Its last line is a point with a line end or
// without (a list saved by an editor), and a DOS end-of-file mark after it is no line.
// Only a line marked cut short, as a download that ended inside it leaves it
// ("CO,Cut short: P7,6500100.500,6002" for a point 600210 m east), is left out, and one
// warning says so. An append gives an unended last point its line end and leaves it a
// point.
#include "conversion/ConverterRegistry.h"
#include "conversion/CoordinateListLoader.h"
#include "conversion/CoordinateListWriters.h"
#include "conversion/ConverterReport.h"
#include "conversion/CutShortRecords.h"
#include "conversion/DxfConverters.h"
#include "conversion/KofCoordinateWriter.h"
#include "link/core/UploadBuilders.h"
#include "map/core/MapTables.h"
#include "platform/ByteSink.h"
#include "platform/LineReader.h"

#include "../conversion/CoordTestSupport.h"
#include "KofRecordText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace tavrelo {
namespace {

using testing::ContextHarness;
using testing::CrLf;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

enum class Format { Comma, Blank, Kof };

using Point = testing::PointTexts5;
using testing::KofRecord;
const Point kP1{"P1", "6500100.500", "600200.250", "12.500", "TREE"};
const Point kP2{"P2", "6500110.000", "600190.000", "11.000", "WALL"};
const Point kP7{"P7", "6500105.500", "600210.000", "12.300", "POLE"};

std::string LineOf(Format format, const Point& p)
{
    if (format == Format::Kof)
        return KofRecord(p);
    const std::string s = format == Format::Comma ? "," : " ";
    return p.name + s + p.north + s + p.east + s + p.height + s + p.code;
}

// What a road made of a file: its output and what the user was told.
struct Outcome {
    std::string output;
    std::vector<std::string> messages;
};

// The SDR-33 header carries the time of the run.
std::string WithoutClock(const std::string& output)
{
    std::string kept;
    for (size_t at = 0; at < output.size();) {
        size_t end = output.find('\n', at);
        end = end == std::string::npos ? output.size() : end + 1;
        const std::string line = output.substr(at, end - at);
        if (line.rfind("00NM", 0) != 0 && line.rfind("13NM Date", 0) != 0)
            kept += line;
        at = end;
    }
    return kept;
}

struct Road {
    std::string name;
    Format format;
    std::function<Outcome(const std::string& input, const TempFolder& folder)> run;
};

Outcome Converted(const ConverterEntry& entry, const std::string& input, const TempFolder& folder)
{
    ContextHarness h;
    const std::string output = folder.file("out");
    std::remove(output.c_str());
    entry.run(h.context, input, output);
    Outcome outcome{WithoutClock(ReadBytes(output)), {}};
    for (const auto& m : h.ui.messages)
        outcome.messages.push_back(m.text);
    return outcome;
}

Outcome Loaded(const std::string& input)
{
    MapTables tables;
    int error = 0;
    CutShortCount cut;
    LoadCoordinateList(tables, input, 0, error, nullptr, &cut);
    Outcome outcome;
    for (int32_t i = 1; i <= tables.CooPointCount(); ++i)
        outcome.output += std::string(tables.PointNames[i]) + " " + std::to_string(tables.CooPoints[i].X) + " " +
                          std::to_string(tables.CooPoints[i].Y) + " " + std::to_string(tables.CooPoints[i].H) + " " +
                          std::string(tables.PointCodes[i]) + "\n";
    if (cut.any())
        outcome.messages.push_back(CutShortText(cut));
    return outcome;
}

Outcome Uploaded(UploadKind kind, const std::string& input)
{
    StringSink out;
    const UploadBuild build = BuildUploadFile(kind, input, out, {});
    Outcome outcome{out.bytes(), {}};
    const std::string leftOut = UploadLeftOutText(build);
    if (!leftOut.empty())
        outcome.messages.push_back(leftOut);
    return outcome;
}

// Every converter of coordinate files in the registry, those added later among them,
// the map's loader and the uploads.
std::vector<Road> Roads()
{
    std::vector<Road> roads;
    for (const ConverterEntry& entry : Converters())
        if (!entry.reads.any())
            roads.push_back({entry.name, Format::Comma, [&entry](const std::string& input, const TempFolder& folder) {
                                 return Converted(entry, input, folder);
                             }});
    roads.push_back({"map File > Open", Format::Comma,
                     [](const std::string& input, const TempFolder&) { return Loaded(input); }});
    const struct {
        const char* name;
        Format format;
        UploadKind kind;
    } uploads[] = {{"upload comma", Format::Comma, UploadKind::Comma},
                   {"upload blank", Format::Blank, UploadKind::Space},
                   {"upload KOF", Format::Kof, UploadKind::Kof}};
    for (const auto& u : uploads)
        roads.push_back({u.name, u.format, [kind = u.kind](const std::string& input, const TempFolder&) {
                             return Uploaded(kind, input);
                         }});
    return roads;
}

// Where the last line is cut: the first characters of one of its fields (0: just
// before it).
struct Cut {
    const char* where;
    std::string Point::*field;
    size_t kept;
};
const Cut kCuts[] = {
    {"inside the name", &Point::name, 1},          {"inside the northing", &Point::north, 2},
    {"just before the easting", &Point::east, 0},  {"inside the easting", &Point::east, 4},
    {"inside the elevation", &Point::height, 2},   {"inside the code", &Point::code, 2},
};

std::string CutLine(Format format, const Cut& cut)
{
    const std::string line = LineOf(format, kP7);
    const size_t at = line.find(kP7.*cut.field);
    EXPECT_NE(at, std::string::npos) << cut.where;
    return line.substr(0, at + cut.kept);
}

const char* const kMarkedLine = "1 point(s) marked \"Cut short:\" were left out, the first at line 2: each may be "
                                "only part of a point, where a download ended inside a line or began with the rest "
                                "of one. If one is whole, take \"CO,Cut short: \" out of its line and convert again.";

} // namespace

TEST(CutCoordinateLines, EveryRoadIsHeldToTheRule)
{
    std::vector<std::string> names;
    for (const Road& road : Roads())
        names.push_back(road.name);
    for (const char* name : {"ConvertCoorToUserCoor", "ConvertCoorToDXF", "ConvertCoorToKOF", "ConvertCoorToSDR33"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// A list typed in an editor, or written by another program, often has no line end
// after its last point, or a DOS end-of-file mark: it reads as the same list with its
// line ends, without a word.
TEST(CutCoordinateLines, TheLastLineAsItStandsIsAPoint)
{
    TempFolder folder;
    const std::string input = folder.file("list.txt");
    for (const Road& road : Roads()) {
        const std::vector<std::string> lists[] = {{LineOf(road.format, kP1), LineOf(road.format, kP2)},
                                                  {LineOf(road.format, kP7)}};
        for (const std::vector<std::string>& lines : lists) {
            const std::string ended = CrLf(lines);
            WriteBytes(input, ended);
            const Outcome expected = road.run(input, folder);
            ASSERT_NE(expected.output.find(lines.size() == 1 ? "P7" : "P2"), std::string::npos) << road.name;
            ASSERT_TRUE(expected.messages.empty()) << road.name << ": " << expected.messages[0];
            const std::string unended = ended.substr(0, ended.size() - 2);
            for (const std::string& text : {unended, ended + "\x1a", unended + "\x1a", ended + "\x1a\x1a"}) {
                WriteBytes(input, text);
                const Outcome outcome = road.run(input, folder);
                EXPECT_EQ(outcome.output, expected.output) << road.name << ": " << text;
                EXPECT_EQ(outcome.messages, expected.messages) << road.name << ": " << text;
            }
        }
    }
}

// A line a download marked where it ended inside it: left out wherever it was cut and
// wherever it stands, the last line of the file too, with or without its line end.
TEST(CutCoordinateLines, AMarkedLineIsLeftOutAndCounted)
{
    TempFolder folder;
    const std::string input = folder.file("list.txt");
    for (const Road& road : Roads()) {
        WriteBytes(input, CrLf({LineOf(road.format, kP1), LineOf(road.format, kP2)}));
        const Outcome expected = road.run(input, folder);
        for (const Cut& cut : kCuts) {
            const std::string marked = std::string(kCutShortMark) + CutLine(road.format, cut);
            const std::string files[] = {
                CrLf({LineOf(road.format, kP1), marked, LineOf(road.format, kP2)}),
                CrLf({LineOf(road.format, kP1), marked}) + LineOf(road.format, kP2),
            };
            for (const std::string& file : files) {
                WriteBytes(input, file);
                const Outcome outcome = road.run(input, folder);
                EXPECT_EQ(outcome.output, expected.output) << road.name << ", cut " << cut.where;
                EXPECT_EQ(outcome.messages, std::vector<std::string>{kMarkedLine}) << road.name << ", cut " << cut.where;
            }
        }
        // Marked as the file's last line, the download's end gave it its own line end.
        WriteBytes(input, CrLf({LineOf(road.format, kP1), LineOf(road.format, kP2),
                                std::string(kCutShortMark) + CutLine(road.format, kCuts[3])}));
        const Outcome last = road.run(input, folder);
        EXPECT_EQ(last.output, expected.output) << road.name;
        EXPECT_EQ(last.messages.size(), 1u) << road.name;
    }
}

// The mark never makes a line one the readers refuse: a marked line as long as the
// longest they take is still read (and left out).
TEST(CutCoordinateLines, AMarkMakesNoLineTooLong)
{
    TempFolder folder;
    const std::string input = folder.file("list.txt");
    const std::string longest = "P9," + std::string(LineReader::kLongestLine - 3, '1');
    for (const ConverterEntry& entry : Converters()) {
        if (entry.reads.any())
            continue;
        WriteBytes(input, CrLf({LineOf(Format::Comma, kP1), LineOf(Format::Comma, kP2)}));
        const Outcome expected = Converted(entry, input, folder);
        WriteBytes(input, CrLf({LineOf(Format::Comma, kP1), std::string(kCutShortMark) + longest,
                                LineOf(Format::Comma, kP2)}));
        const Outcome outcome = Converted(entry, input, folder);
        EXPECT_EQ(outcome.output, expected.output) << entry.name;
        EXPECT_EQ(outcome.messages, std::vector<std::string>{kMarkedLine}) << entry.name;
        // One character more is no survey data.
        WriteBytes(input, CrLf({LineOf(Format::Comma, kP1), std::string(kCutShortMark) + longest + "1"}));
        const Outcome tooLong = Converted(entry, input, folder);
        ASSERT_EQ(tooLong.messages.size(), 1u) << entry.name;
        EXPECT_NE(tooLong.messages[0].find("is longer than 10000 characters"), std::string::npos) << entry.name;
    }
}

// An append onto a list or KOF file whose last point has no line end gives it one and
// leaves it as it stood: every reader after it reads that point.
TEST(CutCoordinateLines, AnAppendLeavesTheLastPointAPoint)
{
    const struct {
        const char* what;
        Format format;
        void (*append)(ConversionContext&, const std::string&, const std::string&);
        std::function<Outcome(const std::string& input, const TempFolder& folder)> read;
    } cases[] = {
        {"a coordinate list", Format::Comma,
         [](ConversionContext& c, const std::string& in, const std::string& out) { ConvertCoorToUserCoor(c, in, out); },
         [](const std::string& input, const TempFolder& folder) {
             return Converted(*FindConverter("ConvertCoorToDXF"), input, folder);
         }},
        {"a KOF file", Format::Kof, ConvertCoorToKOF,
         [](const std::string& input, const TempFolder&) { return Uploaded(UploadKind::Kof, input); }},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string received = folder.file("received.asc");
        WriteBytes(received, CrLf({LineOf(Format::Comma, kP2)}));
        const std::string target = folder.file("job");
        const std::string old = CrLf({LineOf(c.format, kP1)}) + LineOf(c.format, kP7);
        WriteBytes(target, old);

        ContextHarness h;
        h.state.OutputFileMode = 1;
        c.append(h.context, received, target);
        EXPECT_EQ(h.state.TransferStatus, "OK") << c.what;
        EXPECT_EQ(ReadBytes(target).substr(0, old.size() + 2), old + "\r\n") << c.what;
        EXPECT_TRUE(h.ui.messages.empty()) << c.what << ": " << h.ui.messages[0].text;

        const Outcome read = c.read(target, folder);
        EXPECT_NE(read.output.find("P7"), std::string::npos) << c.what << "\n" << read.output;
        EXPECT_NE(read.output.find("P2"), std::string::npos) << c.what << "\n" << read.output;
        EXPECT_TRUE(read.messages.empty()) << c.what;
    }
}

} // namespace tavrelo
