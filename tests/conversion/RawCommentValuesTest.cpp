// The comments of a raw file that carry values (the weather, the angle unit, the
// coordinate order) read wherever their text holds the value's name, in one way on
// every road, as the user converts a raw-data file chosen on disk.
#include "CoordTestSupport.h"

#include "conversion/ConversionDispatch.h"
#include "conversion/ConverterRegistry.h"
#include "conversion/RawRecordCodes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tavrelo;
using namespace tavrelo::testing;

namespace {

// The raw-data file formats of the main window's list.
constexpr int kKof = 0;
constexpr int kCalculation = 4;

struct Converted {
    std::string output;
    std::vector<std::string> messages;
};

// raw converted from in.raw into out.txt by run(context, input, output).
template <typename Run>
Converted Convert(TempFolder& folder, const std::string& raw, Run run)
{
    WriteBytes(folder.file("in.raw"), raw);
    ContextHarness h;
    run(h.context, folder.file("in.raw"), folder.file("out.txt"));
    EXPECT_EQ(h.state.TransferStatus, "OK");
    Converted converted{ReadBytes(folder.file("out.txt")), {}};
    for (const auto& m : h.ui.messages)
        converted.messages.push_back(m.text);
    return converted;
}

// As the main window converts a raw-data file chosen on disk into the format given.
Converted ConvertFile(TempFolder& folder, int format, const std::string& raw)
{
    return Convert(folder, raw, [format](ConversionContext& context, const std::string& in, const std::string& out) {
        NoWindows host;
        ConvertFiles(context, host, DispatchRequest{0, format, in, out, false, "in.raw"});
    });
}

Converted ConvertWith(TempFolder& folder, const char* converter, const std::string& raw)
{
    return Convert(folder, raw, FindConverter(converter)->run);
}

} // namespace

// A comment that holds "Temp:", "Press:" or "Coord Order:" after other words, in
// another order or after a blank gives its values to the KOF file's later lines.
TEST(RawCommentValues, KofReadsThemWhereverTheCommentHoldsThem)
{
    const struct {
        std::vector<std::string> raw;
        const char* line; // a line of the KOF file
    } cases[] = {
        {{"CO,Temp:18.4 Press:755", "ST,S1,,B1,,1.550,0,0"},
         " 02 S1                                755       18  1.550 33        "},
        {{"CO,Job 7 Temp:18.4 Press:755", "ST,S1,,B1,,1.550,0,0"},
         " 02 S1                                755       18  1.550 33        "},
        {{"CO,Press:700 Temp:15 reversed", "ST,S1,,B1,,1.550,0,0"},
         " 02 S1                                700       15  1.550 33        "},
        {{"CO, Coord Order: ENZ", "UP,U1,,543210.987,6543210.123,12.345,BM"},
         " 05 U1         BM         543210.987 6543210.123   12.345"},
        {{"CO,Job 7 Coord Order: ENZ", "UP,U1,,543210.987,6543210.123,12.345,BM"},
         " 05 U1         BM         543210.987 6543210.123   12.345"},
        {{"CO,Coord Order: NEZ", "UP,U1,,6543210.123,543210.987,12.345,BM"},
         " 05 U1         BM         543210.987 6543210.123   12.345"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        const Converted kof = ConvertFile(folder, kKof, CrLf(c.raw));
        EXPECT_NE(kof.output.find(std::string("\r\n") + c.line + "\r\n"), std::string::npos)
            << c.raw[0] << "\n" << kof.output;
        EXPECT_TRUE(kof.messages.empty()) << c.raw[0];
    }
}

// The calculation reads the coordinate order and the angle unit by the same rule: a
// blank after the comma, words before the name, the units' name in another case.
TEST(RawCommentValues, TheCalculationReadsThemAsKofDoes)
{
    const struct {
        const char* comment;
        const char* line; // a line of the coordinate list
    } cases[] = {
        {"CO,Coord Order: ENZ", "K1,1000.000,2000.000,5.000,BM"},
        {"CO, Coord Order: ENZ", "K1,1000.000,2000.000,5.000,BM"},
        {"CO,Job 7 Coord Order:ENZ", "K1,1000.000,2000.000,5.000,BM"},
        {"CO,Angle Units: DEGREES", "P1,2000.000,1100.000,5.001,X"},
        {"CO,Angle units: DEGREES", "P1,2000.000,1100.000,5.001,X"},
        {"CO,Job 7 ANGLE UNITS: DEGREES", "P1,2000.000,1100.000,5.001,X"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        // K1 at northing 2000, easting 1000 unless the order is ENZ; P1 100 m from
        // it at 90 degrees, level (the earth's curve lifts it 1 mm).
        const std::string raw = CrLf({c.comment, "UP,K1,,2000.000,1000.000,5.000,BM", "ST,K1,,,,0,0,0",
                                      "SS,P1,0,100.000,90.0000,90.0000,,X"});
        const Converted list = ConvertFile(folder, kCalculation, raw);
        EXPECT_NE(list.output.find(std::string(c.line) + "\r\n"), std::string::npos) << c.comment << "\n"
                                                                                      << list.output;
    }
}

// A "Coord Order:" comment sets the order of the coordinate records after it, up to
// the next one, on every road that reads coordinate records: never of those before it.
TEST(RawCommentValues, TheCoordinateOrderHoldsFromItsLineOnOnEveryRoad)
{
    const std::string raw = CrLf({"UP,K1,,2000.000,1000.000,1.000,A", "CO,Coord Order: ENZ",
                                  "UP,K2,,1000.000,2000.000,2.000,B", "CO,Coord Order: NEZ",
                                  "UP,K3,,2000.000,1000.000,3.000,C"});
    TempFolder folder;
    const std::string list = ConvertFile(folder, kCalculation, raw).output;
    EXPECT_EQ(list, CrLf({"K1,2000.000,1000.000,1.000,A", "K2,2000.000,1000.000,2.000,B",
                          "K3,2000.000,1000.000,3.000,C"}));
    const std::string kof = ConvertFile(folder, kKof, raw).output;
    for (const char* line : {" 05 K1         A            1000.000    2000.000    1.000",
                             " 05 K2         B            1000.000    2000.000    2.000",
                             " 05 K3         C            1000.000    2000.000    3.000"})
        EXPECT_NE(kof.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line << "\n" << kof;
    EXPECT_EQ(ConvertWith(folder, "ConvertRawToCoorComma", raw).output,
              CrLf({"K1,2000.000,1000.000,1.000,A", "K2,2000.000,1000.000,2.000,B", "K3,2000.000,1000.000,3.000,C"}));
}

// An order line after coordinate records read while the file had stated no order may
// have been meant for the whole file: every road that reads coordinate records says so;
// an order line before them, one that changes nothing, or a change after a stated order
// (downloads appended one after the other) is no news.
TEST(RawCommentValues, AnOrderLineAfterCoordinateRecordsIsTold)
{
    const std::string told = "Line 3: \"Coord Order: ENZ\" comes after coordinate records (the first at line 2),"
                             " which were read in the order before it, NEZ; a \"Coord Order:\" line holds for the"
                             " records after it. If it is meant for the whole file, move it to the top of the file"
                             " and convert again.";
    const std::string late = CrLf({"CO,Job 7", "UP,K1,,2000.000,1000.000,1.000,A", "CO,Coord Order: ENZ",
                                   "ST,K1,,K2,,1.500,0.0000,0.0000", "SS,P1,1.500,10.000,0.0000,100.0000,,X"});
    const std::string atTheTop = CrLf({"CO,Coord Order: ENZ", "UP,K1,,2000.000,1000.000,1.000,A",
                                       "CO,Coord Order: ENZ", "ST,K1,,K2,,1.500,0.0000,0.0000",
                                       "CO,Coord Order: NEZ", "UP,K2,,1000.000,2000.000,1.000,A"});
    TempFolder folder;
    for (const char* converter : {"CalcRawCoordinates", "ConvertRawToKOF", "ConvertRawToCoorComma", "ConvertRawToDXF"}) {
        const Converted c = ConvertWith(folder, converter, late);
        ASSERT_FALSE(c.messages.empty()) << converter;
        EXPECT_NE(c.messages.front().find(told), std::string::npos) << converter << ": " << c.messages.front();
        for (const std::string& message : ConvertWith(folder, converter, atTheTop).messages)
            EXPECT_EQ(message.find("Coord Order"), std::string::npos) << converter << ": " << message;
    }
}

// The values of a comment row are read from any line without a fault: a line shorter
// than the name, one without it, one without a comma.
TEST(RawCommentValues, TheirReadersTakeAnyLine)
{
    for (const char* name : {"CO,Temp:1", "CO,Angle Units: GONS", "CO,Coord Order: ENZ"}) {
        const RawRecordCode* row = FindRawRecordOfLine(name);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(kValueComments.has(row->kind)) << name;
        for (const char* line : {"CO,Angle Un", "CO,Coord", "CO,Te", "CO,", "CO", "", "Temp:"}) {
            const CommentValues values = ReadCommentValues(*row, line);
            EXPECT_EQ(values.setting, "") << name << " on " << line;
            EXPECT_EQ(values.temperature, 0.0) << name << " on " << line;
        }
    }
}
