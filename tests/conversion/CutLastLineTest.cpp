// The last line a download ended inside, marked where the data was received: the
// mark, every byte of the line and a line end, whatever the line ends of the file
// and however long the line; nothing for a file that ends a line, a last line of
// blanks, or Ctrl-Z bytes alone (the end-of-file mark of DOS, which stays at the very
// end). When the mark cannot be written (a full disk), the file is put back byte for
// byte and the failure is said.
#include "CoordTestSupport.h"
#include "WriterTestSupport.h"

#include "conversion/CutLastLine.h"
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
        {"Ctrl-Z after the cut line stays last", "CO,a\r\nSS,P2,1.5\x1a\x1a",
         "CO,a\r\nCO,Cut short: SS,P2,1.5\r\n\x1a\x1a", "SS,P2,1.5"},
        {"Ctrl-Z inside the line is part of it", "CO,a\r\n\x1aSS", "CO,a\r\nCO,Cut short: \x1aSS\r\n", "\x1aSS"},
        {"whole lines", "CO,a\r\nSS,P2\r\n", "", ""},
        {"an empty file", "", "", ""},
        {"blanks", "CO,a\r\n   ", "", ""},
        {"Ctrl-Z after the last line end", "CO,a\r\nSS,P2\r\n\x1a", "", ""},
        {"Ctrl-Z alone", "\x1a", "", ""},
        {"blanks and Ctrl-Z", "CO,a\n  \x1a", "", ""},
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
