// Files saved by Notepad as "UTF-8" or by a spreadsheet as "CSV UTF-8" begin with the
// UTF-8 byte-order mark: every converter, the calculation with its control-point file
// and the KOF point-number file read them as the same text saved in Windows-1252.
// Text the program does not read (Notepad's "Unicode", UTF-16; a UTF-8 letter that
// Windows-1252 lacks) is refused with words that say what to do, the target as it was.
#include "CoordTestSupport.h"

#include "conversion/CalcOptions.h"
#include "conversion/ConversionDispatch.h"
#include "conversion/ConverterRegistry.h"
#include "conversion/CoordinateListLoader.h"
#include "conversion/KofOptions.h"
#include "conversion/KofRawWriter.h"
#include "conversion/RawCoordinateCalculator.h"
#include "map/core/MapTables.h"
#include "platform/Cp1252.h"
#include "platform/RunError.h"

#include <gtest/gtest.h>

using namespace tavrelo;
using namespace tavrelo::testing;

namespace {

const std::string kUtf8Mark = "\xEF\xBB\xBF";

// The Windows-1252 text as Notepad saves it as "UTF-8".
std::string Marked(const std::string& cp1252)
{
    return kUtf8Mark + Cp1252ToUtf8(cp1252);
}

// ASCII text as Notepad saves it as "Unicode" (little-endian) or "Unicode big endian".
std::string Utf16(const std::string& ascii, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii)
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
}

// Raw data that begins with the station's coordinates, and a coordinate list; letters
// of the code page in codes and names.
const std::string kRaw = CrLf({"MP,S1,,6500100.000,600200.000,10.000,BR\xD8NN", "ST,S1,,P9,,1.500,0,0",
                               "SS,P1,1.500,100.000,90.0000,45.0000,,TR\xC6", "SS,P\xC5,1.500,50.000,90.0000,90.0000,,"});
const std::string kList = CrLf({"P1,6500100.000,600200.000,10.000,TR\xC6", "P\xC5,6500110.000,600210.000,11.000,"});

// What a run leaves: the target, the status and the messages.
std::string RunOutcome(void (*run)(ConversionContext&, const std::string&, const std::string&),
                       const std::string& input, const std::string& target, CalcOptions* calc = nullptr,
                       KofOptions* kof = nullptr)
{
    ContextHarness h;
    MapTables tables;
    h.context.map = &tables;
    h.context.calc = calc;
    h.context.kof = kof;
    WriteBytes(target, "old\r\n");
    run(h.context, input, target);
    std::string outcome = h.state.TransferStatus + "\n" + ReadBytes(target);
    for (const auto& message : h.ui.messages)
        outcome += "\n" + message.text;
    return outcome + "\n" + std::to_string(tables.CooPointCount());
}

const std::string kUtf16Text = " is saved as Unicode (UTF-16) text, which the program does not read. Open it in"
                               " Notepad and save it again with the encoding \"ANSI\" or \"UTF-8\" (from a"
                               " spreadsheet: as \"CSV\" or \"CSV UTF-8\").";

std::string LetterText(int line, const std::string& what)
{
    return " begins with the mark of UTF-8 text, and its line " + std::to_string(line) + " holds " + what +
           ", the code page the program reads text in. Replace that character (or correct the line) and save the"
           " file again.";
}

// Files the program refuses, each with what it says after the file's name.
struct Refused {
    const char* name;
    std::string bytes;
    std::string text;
};

std::vector<Refused> RefusedFiles()
{
    return {
        {"UTF-16, little-endian", Utf16("P1,1,2,3,X\r\n", false), kUtf16Text},
        {"UTF-16, big-endian", Utf16("P1,1,2,3,X\r\n", true), kUtf16Text},
        {"a letter Windows-1252 lacks", kUtf8Mark + "P1,1,2,3,X\r\n\xC5\x81" "2,1,2,3,\r\n",
         LetterText(2, "the character U+0141, which has no place in Windows-1252")},
        {"bytes that are no UTF-8", kUtf8Mark + "P1,1,2,3,X\r\nP2,1,2,3,X\r\nP3,1,2,3,M\xE5L\r\n",
         LetterText(3, "the byte 0xE5, which is no UTF-8 character")},
    };
}

} // namespace

TEST(ByteOrderMark, EveryConverterReadsAMarkedFileAsThePlainOne)
{
    TempFolder folder;
    const std::string input = folder.file("in.txt");
    const std::string target = folder.file("out.txt");
    for (const ConverterEntry& converter : Converters())
        for (const std::string& text : {kRaw, kList}) {
            WriteBytes(input, text);
            const std::string plain = RunOutcome(converter.run, input, target);
            WriteBytes(input, Marked(text));
            EXPECT_EQ(RunOutcome(converter.run, input, target), plain) << converter.name;
        }
}

TEST(ByteOrderMark, TheCalculationReadsAMarkedControlPointFileAndRawDataInBlocks)
{
    TempFolder folder;
    const std::string raw = folder.file("in.raw");
    const std::string target = folder.file("out.asc");
    CalcOptions options;
    options.ControlFileName = folder.file("control.txt");
    const std::string control = CrLf({"S1,6500100.000,600200.000,10.000,BOLT", "P9,6500000.000,600200.000,9.000,"});
    const std::string body = CrLf({"ST,S1,,P9,,1.500,0,0", "SS,P1,1.500,100.000,90.0000,45.0000,,TR\xC6"});
    // Blocks of a few lines, each read by threads of their own.
    const auto inSmallBlocks = [](ConversionContext& context, const std::string& in, const std::string& out) {
        CalcRawCoordinatesWith(context, in, out, CalcReading{3, 40});
    };
    WriteBytes(raw, body);
    WriteBytes(options.ControlFileName, control);
    const std::string plain = RunOutcome(CalcRawCoordinates, raw, target, &options);
    ASSERT_NE(plain.find("6500100.000,600200.000"), std::string::npos) << plain;
    ASSERT_NE(plain.find("P1,"), std::string::npos) << plain;
    WriteBytes(options.ControlFileName, Marked(control));
    EXPECT_EQ(RunOutcome(CalcRawCoordinates, raw, target, &options), plain);
    WriteBytes(raw, Marked(body + body + body));
    WriteBytes(options.ControlFileName, control);
    const std::string thrice = RunOutcome(CalcRawCoordinates, raw, target, &options);
    EXPECT_EQ(RunOutcome(inSmallBlocks, raw, target, &options), thrice);
    WriteBytes(raw, body + body + body);
    EXPECT_EQ(RunOutcome(inSmallBlocks, raw, target, &options), thrice);
}

TEST(ByteOrderMark, TextTheProgramDoesNotReadIsRefusedOnEveryRoad)
{
    TempFolder folder;
    const std::string file = folder.file("in.txt");
    const std::string target = folder.file("out.txt");
    for (const Refused& refused : RefusedFiles()) {
        WriteBytes(file, refused.bytes);
        const std::string told = file + refused.text;
        const std::string keptTarget = "E\nold\r\n\n" + told + " The target file was not changed.\n0";
        for (const ConverterEntry& converter : Converters())
            EXPECT_EQ(RunOutcome(converter.run, file, target), keptTarget) << refused.name << ", " << converter.name;
        // The same file as the calculation's control-point file.
        {
            CalcOptions options;
            options.ControlFileName = file;
            WriteBytes(folder.file("in.raw"), CrLf({"ST,S1,,P9,,1.500,0,0", "SS,P1,1.500,10,90,0,,"}));
            EXPECT_EQ(RunOutcome(CalcRawCoordinates, folder.file("in.raw"), target, &options), keptTarget)
                << refused.name;
        }
        // As the KOF point-number file: the conversion stops before it begins.
        {
            KofOptions options;
            options.UsePointNumberConversion = 1;
            options.KofpointFile = file;
            WriteBytes(folder.file("in.raw"), CrLf({"SS,1203,1.5,10,1,2,,C"}));
            EXPECT_EQ(RunOutcome(ConvertRawToKOF, folder.file("in.raw"), target, nullptr, &options),
                      "E\nold\r\n\n" + told + "\r\nThe KOF conversion was stopped: nothing was converted, and " +
                          target + " was not changed.\n0")
                << refused.name;
        }
        // The map's coordinate list.
        {
            MapTables tables;
            int error = 0;
            std::string text;
            EXPECT_EQ(LoadCoordinateList(tables, file, 0, error, &text), ListLoad::Unreadable) << refused.name;
            EXPECT_EQ(text, told) << refused.name;
            EXPECT_FALSE(tables.hasPoints()) << refused.name;
        }
    }
}

// Received data is kept as it came, whatever its first bytes: no instrument sends a
// mark, and a copy is no reading of text.
TEST(ByteOrderMark, CopiesOfReceivedDataKeepEveryByte)
{
    TempFolder folder;
    const std::string received = folder.file("Pemdrix.tem");
    const std::string target = folder.file("job.txt");
    for (const std::string& bytes : {Marked(kList), Utf16("P1,1,2,3,X", false)}) {
        WriteBytes(received, bytes);
        ContextHarness h;
        ASSERT_TRUE(CopyReceivedData(h.context, received, target));
        EXPECT_EQ(ReadBytes(target), bytes);
        EXPECT_TRUE(h.ui.messages.empty());
    }
}

// Appended to, a target saved as UTF-8 with its mark stays one text: the new lines go
// in UTF-8 too, so the next reading takes every line as the same text in the code page;
// a target saved as UTF-16 is not appended to, and stays as it was.
TEST(ByteOrderMark, AnAppendKeepsTheTargetsOwnText)
{
    TempFolder folder;
    const std::string input = folder.file("in.txt");
    const std::string target = folder.file("out.txt");
    const std::string old = CrLf({"P\xC6" "0,6500000.000,600000.000,1.000,M\xC5L"});
    const auto append = [&](const std::string& entryName, const std::string& oldBytes) {
        const ConverterEntry& converter = *FindConverter(entryName);
        WriteBytes(input, converter.reads.any() ? kRaw : kList);
        WriteBytes(target, oldBytes);
        ContextHarness h;
        h.state.OutputFileMode = 1;
        converter.run(h.context, input, target);
        return std::pair{ReadBytes(target), h.state.TransferStatus};
    };
    for (const char* name : {"ConvertCoorToUserCoor", "ConvertCoorToKOF", "ConvertRawToCoorComma", "ConvertRawToKOF"}) {
        const auto [plain, plainStatus] = append(name, old);
        ASSERT_EQ(plainStatus, "OK") << name;
        const auto [marked, markedStatus] = append(name, Marked(old));
        EXPECT_EQ(marked, Marked(plain)) << name;
        EXPECT_EQ(markedStatus, "OK") << name;
        const std::string utf16 = Utf16("P1,1,2,3,X\r\n", false);
        const auto [kept, refusedStatus] = append(name, utf16);
        EXPECT_EQ(kept, utf16) << name;
        EXPECT_EQ(refusedStatus, "E") << name;
    }
}
