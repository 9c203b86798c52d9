// Names and codes longer than a format's columns, converted as the user converts a
// file: the output keeps the format's widths, and the run says what it cut, the
// first of them, and when two different names became one.
#include "CoordTestSupport.h"
#include "conversion/ConversionDispatch.h"
#include "conversion/CutNames.h"
#include "conversion/KofOptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using namespace tavrelo;
using namespace tavrelo::testing;

namespace {

struct CutCase {
    const char* name;
    int kind;  // 0 raw data, 1 coordinates
    int index; // in the list of files of that kind; received coordinates for SDR-33
    bool received;
    bool pointNumbers; // KOF point-number conversion with 12=ROADVERGE
    const char* input;
    std::vector<const char*> told; // none: no word of cuts at all
};

const CutCase kCases[] = {
    {"KOF from raw data", 0, 0, false, false,
     "CO,job\r\nST,S1,,B1,,1.5,0,0\r\nSS,BOUNDARY0001A,1.5,10,0,100,,TREE-OAK-LARGE\r\n"
     "SS,BOUNDARY0001B,1.5,11,1,100,,TREE\r\n",
     {"2 name(s) are longer than this format holds and are cut: the first, \"BOUNDARY0001A\" at line 3, is written "
      "\"BOUNDARY00\", its first 10 characters.",
      "1 code(s) are longer than this format holds and are cut: the first, \"TREE-OAK-LARGE\" at line 3, is written "
      "\"TREE-OAK\", its first 8 characters.",
      "Two different names became one: \"BOUNDARY0001A\" at line 3 and \"BOUNDARY0001B\" at line 4 are both written "
      "\"BOUNDARY00\", so their points can no longer be told apart by name; 1 line(s) in all",
      "shorten the names in the source file to at most 10 characters and convert again."}},
    // The name as wide as the column comes first, whole: the cut one after it is made the same.
    {"KOF from coordinates, a whole name of ten first", 1, 1, false, false,
     "BOUNDARY00,100,200,1,C\r\nBOUNDARY0001A,110,210,1,C\r\nBOUNDARY00,100,200,1,C\r\n",
     {"1 name(s) are longer than this format holds and are cut: the first, \"BOUNDARY0001A\" at line 2",
      "Two different names became one: \"BOUNDARY00\" at line 1 and \"BOUNDARY0001A\" at line 2 are both written "
      "\"BOUNDARY00\""}},
    {"KOF with point-number conversion", 1, 1, false, true,
     "12345678,100,200,1,C\r\n12345679,110,210,1,C\r\n",
     {"2 name(s) are longer than this format holds and are cut: the first, \"ROADVERGE345678\" at line 1, is "
      "written \"ROADVERGE3\", its first 10 characters.",
      "\"ROADVERGE345678\" at line 1 and \"ROADVERGE345679\" at line 2 are both written \"ROADVERGE3\""}},
    {"binary record file", 0, 5, false, false,
     "ST,S1,STATIONCODE1,,,1.5,0,0\r\nSS,STAKE1001,1.5,10,0,100,,\r\nSS,STAKE1002,1.5,10,1,100,,\r\n",
     {"2 name(s) are longer than this format holds and are cut: the first, \"STAKE1001\" at line 2, is written "
      "\"STAKE100\", its first 8 characters.",
      "1 code(s) are longer than this format holds and are cut: the first, \"STATIONCODE1\" at line 1, is written "
      "\"STATIONCOD\", its first 10 characters.",
      "\"STAKE1001\" at line 2 and \"STAKE1002\" at line 3 are both written \"STAKE100\""}},
    {"MAPA 2", 0, 1, false, false,
     "CO,job\r\nST,S1,,,,1.5,0,0\r\nSS,NORTHBOUNDARY1,1.5,10,0,100,,\r\nSS,SOUTHBOUNDARY1,1.5,10,1,100,,\r\n",
     {"2 name(s) are longer than this format holds and are cut: the first, \"NORTHBOUNDARY1\" at line 3, is "
      "written \"HBOUNDARY1\", its last 10 characters.",
      "\"NORTHBOUNDARY1\" at line 3 and \"SOUTHBOUNDARY1\" at line 4 are both written \"HBOUNDARY1\""}},
    {"SDR-33", 1, 5, true, false,
     "BOUNDARYPOINT0001A,100,200,1,BOUNDARY-MARKER-STONE\r\nBOUNDARYPOINT0001B,100,200,1,C\r\n",
     {"2 name(s) are longer than this format holds and are cut: the first, \"BOUNDARYPOINT0001A\" at line 1, is "
      "written \"BOUNDARYPOINT000\", its first 16 characters.",
      "1 code(s) are longer than this format holds and are cut: the first, \"BOUNDARY-MARKER-STONE\" at line 1, is "
      "written \"BOUNDARY-MARKER-\", its first 16 characters.",
      "\"BOUNDARYPOINT0001A\" at line 1 and \"BOUNDARYPOINT0001B\" at line 2 are both written \"BOUNDARYPOINT000\""}},
    // Names as wide as their columns, repeated, and listings that write names whole: no word.
    {"names that fit", 0, 5, false, false,
     "ST,S1,STATIONCOD,,,1.5,0,0\r\nSS,STAKE100,1.5,10,0,100,,\r\nSS,STAKE101,1.5,10,1,100,,\r\n"
     "SS,STAKE100,1.5,10,1,100,,\r\n",
     {}},
    {"Eghas", 0, 2, false, false, "ST,S1,,,,1.5,0,0\r\nSS,VERYLONGPOINTNAME,1.5,10,0,100,,\r\n", {}},
    {"NEDCAD", 0, 3, false, false, "ST,S1,,,,1.5,0,0\r\nSS,VERYLONGPOINTNAME,1.5,10,0,100,,\r\n", {}},
};

} // namespace

TEST(CutNamesRun, EachFormatTellsTheNamesAndCodesItCut)
{
    TempFolder folder;
    WriteBytes(folder.file("kofpoint.txt"), "12=ROADVERGE\r\n");
    for (const CutCase& c : kCases) {
        const std::string input = folder.file(c.received ? "Pemdrix.tem" : "in.txt");
        WriteBytes(input, c.input);
        ContextHarness h;
        KofOptions kof;
        kof.UsePointNumberConversion = c.pointNumbers ? 1 : 0;
        kof.KofpointFile = folder.file("kofpoint.txt");
        h.context.kof = &kof;
        NoWindows host;
        const DispatchRequest request{c.kind, c.index, input, folder.file("out.txt"), false, "in.txt"};
        if (c.received)
            ConvertReceivedFile(h.context, host, request);
        else
            ConvertFiles(h.context, host, request);
        EXPECT_EQ(h.state.TransferStatus, "OK") << c.name;
        std::string said;
        for (const RecordingInteraction::Message& m : h.ui.messages)
            said += m.text + "\n";
        for (const char* words : c.told)
            EXPECT_NE(said.find(words), std::string::npos) << c.name << ": " << words << "\nsaid: " << said;
        if (c.told.empty()) {
            EXPECT_EQ(said.find("are cut"), std::string::npos) << c.name << ": " << said;
            EXPECT_EQ(said.find("became one"), std::string::npos) << c.name << ": " << said;
        }
    }
}

// Whole names as wide as the column are compared up to a bound, so memory stays small
// for any file: a name made one with a name past it is not found, and the run says so.
TEST(CutNamesRun, PastTheNamesItComparesTheRunSaysSo)
{
    TempFolder folder;
    std::string list;
    char name[16];
    for (size_t n = 0; n <= CutNames::kComparedNames; ++n) {
        std::snprintf(name, sizeof name, "BND%07zu", n);
        list += std::string(name) + ",100,200,1,C\r\n";
    }
    std::snprintf(name, sizeof name, "BND%07zu", CutNames::kComparedNames);
    list += "BND0000000X,100,200,1,C\r\n" + std::string(name) + "X,100,200,1,C\r\n";
    WriteBytes(folder.file("in.txt"), list);
    ContextHarness h;
    NoWindows host;
    ConvertFiles(h.context, host, DispatchRequest{1, 1, folder.file("in.txt"), folder.file("out.kof"), false, "in.txt"});
    EXPECT_EQ(h.state.TransferStatus, "OK");
    const std::string said = FirstMessage(h.ui);
    const std::string merged = "Two different names became one: \"BND0000000\" at line 1 and \"BND0000000X\" at line " +
                               std::to_string(CutNames::kComparedNames + 2) + " are both written \"BND0000000\"";
    EXPECT_NE(said.find(merged), std::string::npos) << said;
    EXPECT_NE(said.find("; 1 line(s) in all carry"), std::string::npos) << said;
    EXPECT_NE(said.find("Only the first 100000 names that fill their column were compared for that."), std::string::npos)
        << said;
}
