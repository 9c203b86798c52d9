// The last line a download ended inside, marked where the data was received: the
// mark, every byte of the line and a line end, whatever the line ends of the file,
// whatever the line holds (blanks too) and however long it is; nothing for a file
// that ends a line, or whose data ends in a Ctrl-Z (the end-of-file mark of DOS)
// followed by nothing but Ctrl-Z bytes and blanks. When the mark cannot be written (a
// full disk), the file is put back byte for byte and the failure is said; when the
// process is killed in the middle of it, the next start puts back every byte.
#include "CoordTestSupport.h"
#include "WriterTestSupport.h"
#include "../support/KilledMark.h"

#include "conversion/CutLastLine.h"
#include "platform/FileSystem.h"
#include "platform/RunError.h"

#include <gtest/gtest.h>

using namespace tavrelo;
using namespace tavrelo::testing;

TEST(CutLastLine, MarkedWithEveryByteOrLeftAsItIs)
{
    const std::string piece(65536, 'x'); // the file is read from its end in pieces of this size
    const std::string letters = "CO,Jobb: M\xe5ling \xf8st, GR\xd8" "FT";
    const struct {
        const char* name;
        std::string old;
        std::string marked; // "" when the file stays as it was
        std::string start;
    } cases[] = {
        {"a record cut, CR LF", "CO,a\r\nSS,P2,1.500,50.000,100.0000,1", "CO,a\r\nCO,Cut short: SS,P2,1.500,50.000,100.0000,1\r\n",
         "SS,P2,1.500,50.000,100.0000,1"},
        {"LF only", "P1,1,2,3\nP2,6500", "P1,1,2,3\nCO,Cut short: P2,6500\r\n", "P2,6500"},
        {"a lone CR", "ST,S1\rS", "ST,S1\rCO,Cut short: S\r\n", "S"},
        {"the letters of the code page", "CO,a\r\n" + letters, "CO,a\r\nCO,Cut short: " + letters + "\r\n", letters},
        {"a file of one line", "SS,P2,1.5", "CO,Cut short: SS,P2,1.5\r\n", "SS,P2,1.5"},
        {"a line over two pieces", "CO,a\r\n" + piece + "END", "CO,a\r\nCO,Cut short: " + piece + "END\r\n",
         piece.substr(0, CutLastLine::kShownStart)},
        {"a line end at a piece's edge", piece + "\r\nSS", piece + "\r\nCO,Cut short: SS\r\n", "SS"},
        {"Ctrl-Z inside the line is part of it", "CO,a\r\n\x1aSS", "CO,a\r\nCO,Cut short: \x1aSS\r\n", "\x1aSS"},
        {"blanks", "CO,a\r\n   ", "CO,a\r\nCO,Cut short:    \r\n", "   "},
        {"a KOF line cut after its leading blank", " 05 P1\r\n ", " 05 P1\r\nCO,Cut short:  \r\n", " "},
        {"a tab", "CO,a\r\n\t", "CO,a\r\nCO,Cut short: \t\r\n", "\t"},
        {"whole lines", "CO,a\r\nSS,P2\r\n", "", ""},
        {"an empty file", "", "", ""},
        {"a record ended by Ctrl-Z", "CO,a\r\nSS,P2,1.5\x1a\x1a", "", ""},
        {"Ctrl-Z after the last line end", "CO,a\r\nSS,P2\r\n\x1a", "", ""},
        {"Ctrl-Z alone", "\x1a", "", ""},
        {"blanks and Ctrl-Z", "CO,a\n  \x1a", "", ""},
        {"Ctrl-Z followed by blanks", "CO,a\r\n\x1a  \x1a ", "", ""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = folder.file("Pemdrix.tem");
        WriteBytes(path, c.old);
        const CutLastLine line = MarkCutLastLine(path);
        const bool marked = !c.marked.empty();
        EXPECT_EQ(line.outcome, marked ? CutLastLine::Outcome::Marked : CutLastLine::Outcome::None) << c.name;
        EXPECT_EQ(ReadBytes(path), marked ? c.marked : c.old) << c.name;
        EXPECT_EQ(line.start, c.start) << c.name;
    }
}

// The disk takes no byte more (the file may not grow), or only some of the mark: the
// file is put back as it was, and the failure is said.
TEST(CutLastLine, AFullDiskLeavesTheFileAsItWas)
{
    const std::string old = "CO,Zarel RAW data\r\nST,S1,,B1,,1.550\r\nSS,P2,1.500,50.000,100.0000,1";
    for (const size_t room : {size_t(0), size_t(5), size_t(15)}) {
        TempFolder folder;
        const std::string path = folder.file("Pemdrix.tem");
        WriteBytes(path, old);
        CutLastLine line;
        {
            const FileSizeLimit full(old.size() + room);
            line = MarkCutLastLine(path);
        }
        EXPECT_EQ(line.outcome, CutLastLine::Outcome::Failed) << room;
        EXPECT_EQ(line.error, RunError::DiskFull) << room;
        EXPECT_EQ(line.start, "SS,P2,1.500,50.000,100.0000,1") << room;
        EXPECT_EQ(ReadBytes(path), old) << room;
    }
    TempFolder folder;
    const CutLastLine missing = MarkCutLastLine(folder.file("gone.tem"));
    EXPECT_EQ(missing.outcome, CutLastLine::Outcome::Failed);
    EXPECT_EQ(missing.error, RunError::FileNotFound);
}

// The marking ended by the system at each byte it writes (the copy of the line kept
// beside the file, then the mark over the line), as a kill or a power cut ends it:
// with what the next start puts back, the file holds every received byte, the line
// marked once its copy was whole, and no copy is left.
TEST(CutLastLine, AKilledMarkLosesNoByte)
{
    std::string lines = "CO,Zarel RAW data\r\n";
    for (int i = 1; i <= 60; ++i)
        lines += "SS,P" + std::to_string(i) + ",1.500,50.000,100.0000,1\r\n";
    const std::string cut = "SS,P61,1.500,50.0";
    const std::string old = lines + cut;
    const std::string marked = lines + "CO,Cut short: " + cut + "\r\n";
    std::vector<rlim_t> limits;
    for (rlim_t limit = 0; limit < 160; limit += 4) // inside the copy
        limits.push_back(limit);
    for (rlim_t limit = lines.size() - 1; limit <= marked.size(); ++limit) // inside the mark
        limits.push_back(limit);
    for (const rlim_t limit : limits) {
        TempFolder folder;
        const std::string path = folder.file("Pemdrix.tem");
        WriteBytes(path, old);
        const bool killed = MarkKilledAt(path, limit);
        ASSERT_EQ(killed, limit < marked.size()) << limit;
        FinishAbandonedMark(path);
        const std::string now = ReadBytes(path);
        ASSERT_EQ(now.compare(0, lines.size(), lines), 0) << limit;
        const std::string end = now.substr(lines.size());
        if (limit >= lines.size())
            EXPECT_EQ(end, marked.substr(lines.size())) << limit;
        else
            EXPECT_TRUE(now == old || now == marked) << limit << ": " << end;
        EXPECT_FALSE(NameTaken(MarkingCopyOf(path))) << limit;
    }
}
