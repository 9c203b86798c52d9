/*
 * Tests that DownloadReceiver, fed wire bytes through take, writes the expected bytes to a
 * StringSink and keeps the expected counts. The counts checked are lines, bytes, zero bytes and
 * header lines, along with whether data has started, a too-long line, and a marked cut line. Each
 * case builds a fresh receiver, so no state carries between cases. Results must not depend on how
 * the bytes are split across take calls.
 */
#include "link/core/DownloadReceiver.h"
#include "platform/ByteSink.h"
#include "platform/LineReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavrelo;

namespace {

// The sink is declared before the receiver, so it is constructed first and already exists when the
// receiver is given a reference to it.
struct Received {
    StringSink file;
    DownloadReceiver receiver{file};
    explicit Received(const std::string& bytes) { receiver.take(bytes.data(), bytes.size()); }
};

// Each copy of text is ended by a lone CR, so Lines(2, "CO,h") gives "CO,h\rCO,h\r".
std::string Lines(int count, const std::string& text)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += text + "\r";
    return bytes;
}

} // namespace

TEST(DownloadReceiver, WireRules)
{
    struct Case {
        const char* name;
        std::string wire;
        std::string file;
        int64_t lines, bytes;
        int64_t zeros = 0; // bytes 0 left out
    };
    // Only CR ends a line, and each one is written as CR LF, while LF from the wire is dropped and
    // counted nowhere. In "LF CR", "ab\n\rcd\n\r" gives two lines of 2 bytes each, 4 in all. The
    // zero case has 8 wire bytes, minus the zero and the CR, leaving 6.
    const std::vector<Case> cases = {
        {"CR LF", "ab\r\ncd\r\n", "ab\r\ncd\r\n", 2, 4},
        {"LF CR", "ab\n\rcd\n\r", "ab\r\ncd\r\n", 2, 4},
        {"lone CR", "ab\rcd\r", "ab\r\ncd\r\n", 2, 4},
        {"lone LF ends nothing", "ab\ncd\n", "abcd", 0, 4},
        {"rest after the last CR written without a line end", "ab\rcd", "ab\r\ncd", 1, 4},
        {"no CR at all, written as it comes", "abcd", "abcd", 0, 4},
        {"empty line written", "\r", "\r\n", 1, 0},
        {"0 dropped, 128-255 kept", std::string("a\0b\x80\xff\xe9" "c\r", 8), "ab\x80\xff\xe9" "c\r\n", 1, 6, 1},
        {"letters of the code page", "GR\xd8" "FT,\xe6\xf8\xe5\r", "GR\xd8" "FT,\xe6\xf8\xe5\r\n", 1, 9},
    };
    for (const Case& c : cases) {
        Received r(c.wire);
        EXPECT_EQ(r.file.bytes(), c.file) << c.name;
        EXPECT_EQ(r.receiver.lineCount(), c.lines) << c.name;
        EXPECT_EQ(r.receiver.byteCount(), c.bytes) << c.name;
        EXPECT_EQ(r.receiver.zeroBytes(), c.zeros) << c.name;
    }
}

TEST(DownloadReceiver, DataStart)
{
    struct Case {
        const char* name;
        std::string wire;
        bool started;
    };
    // Up to sixteen lines starting with upper-case "CO" do not start the data, but the seventeenth
    // does. A lone CR as the very first line starts it. After CO lines, a one-character line or an
    // empty line does not.
    const std::vector<Case> cases = {
        {"nothing yet", "", false},
        {"characters without a CR", "00NM", false},
        {"first data line", "00NMSC\r", true},
        {"lone CR first", "\r", true},
        {"one CO line", "CO,header\r", false},
        {"sixteen CO lines", Lines(16, "CO,h"), false},
        {"seventeen CO lines", Lines(17, "CO,h"), true},
        {"CO then data", "CO,h\rCO,h\r08TP,1\r", true},
        {"CO then a one-character line", "CO,h\rx\r\r", false},
        {"lower-case co is data", "co,h\r", true},
        {"C alone then CO", "C\rCO\r", true},
    };
    for (const Case& c : cases) {
        Received r(c.wire);
        EXPECT_EQ(r.receiver.dataStarted(), c.started) << c.name;
    }
}

TEST(DownloadReceiver, BytesSplitAnywhereGiveTheSameFile)
{
    const std::string wire = "CO,a\r\nCO,b\r\n08TP,1,2\r\n\r\n09F1,3\r\n";
    const std::string whole = Received(wire).file.bytes();
    StringSink file;
    DownloadReceiver receiver(file);
    // The CR and the LF of each pair arrive in separate calls, so the receiver must give the same
    // file whatever the chunk boundaries.
    for (char c : wire)
        receiver.take(&c, 1);
    EXPECT_EQ(file.bytes(), whole);
    EXPECT_EQ(receiver.headerCount(), 2);
}

// The line not yet ended is in the file and the count, whatever its length, and is
// held in memory only by its first characters; past the readers' limit it is no
// survey data.
TEST(DownloadReceiver, LineWithoutItsEnd)
{
    const std::string longest(LineReader::kLongestLine, 'x');
    struct Case {
        const char* name;
        std::string wire;
        int64_t longLine;
    };
    const std::vector<Case> cases = {
        {"the longest line a reader takes", longest + "\r", 0},
        {"the longest line, not ended", longest, 0},
        {"one character more, not ended", longest + "x", 1},
        {"one character more in the third line", "a\rb\r" + longest + "x\r", 3},
    };
    for (const Case& c : cases) {
        StringSink file;
        DownloadReceiver receiver(file);
        // Chunks of 4096 bytes put the kLongestLine boundary inside a chunk rather than at its
        // edge.
        for (size_t at = 0; at < c.wire.size(); at += 4096) // as the port hands it over
            receiver.take(c.wire.data() + at, std::min<size_t>(4096, c.wire.size() - at));
        // The number is the 1-based line that first passes the limit, or 0 when none does. In the
        // last case, the lines "a" and "b" come first, so the result is 3.
        EXPECT_EQ(receiver.longLineNumber(), c.longLine) << c.name;
        EXPECT_EQ(receiver.lineTooLong(), c.longLine != 0) << c.name;
        EXPECT_EQ(file.bytes().size(), c.wire.size() + receiver.lineCount()) << c.name; // CR became CR LF
        EXPECT_LE(receiver.currentLineStart().size(), DownloadReceiver::kShownStart) << c.name;
    }
    // The ended line counts 11 bytes, and the unended line counts 25 and stays in the file as it
    // came, giving 36 in all.
    Received cut("SS,52,1.500\r\nSS,53,1.500,7.479,149.949");
    EXPECT_EQ(cut.file.bytes(), "SS,52,1.500\r\nSS,53,1.500,7.479,149.949");
    EXPECT_EQ(cut.receiver.currentLineLength(), 25);
    EXPECT_EQ(cut.receiver.currentLineStart(), "SS,53,1.500,7.479,149.949");
    EXPECT_EQ(cut.receiver.byteCount(), 36);
}

TEST(DownloadReceiver, ByteCountText)
{
    // The label is followed by three blanks whatever the number of digits.
    EXPECT_EQ(ByteCountText(0), "Bytes:   0");
    EXPECT_EQ(ByteCountText(10485760), "Bytes:   10485760");
}

// The first line of a download that goes on with a transfer cut before is the rest of
// a line: the mark goes before its first character, the counts are those of what came,
// and the line starts the data by what it holds. A first line that is empty is the end
// of the cut line and no rest: nothing is marked.
TEST(DownloadReceiver, RestOfACutLineMarked)
{
    const std::string mark = "CO,Cut short: ";
    struct Case {
        const char* name;
        std::vector<std::string> chunks;
        std::string file;
        int64_t markedLine; // 0 none
        std::string shown;
        bool started;
    };
    const std::vector<Case> cases = {
        {"the rest, then whole lines", {"05.500,600205.000\r", "P3,1,2\r"},
         mark + "05.500,600205.000\r\nP3,1,2\r\n", 1, "05.500,600205.000", true},
        {"the rest in pieces, bytes 0 before it", {std::string("\0", 1), "05.5", "00\rP3"},
         mark + "05.500\r\nP3", 1, "05.500", true},
        {"the cut line was whole but for its CR", {"\rP3,1,2\r"}, "\r\nP3,1,2\r\n", 0, "", true},
        {"the rest, the transfer stops inside it", {"05.5"}, mark + "05.5", 1, "05.5", false},
    };
    for (const Case& c : cases) {
        StringSink file;
        DownloadReceiver receiver(file);
        // In every case the mark is set before the first take, so it can land before the first
        // character of the first line. An empty first line means there is no rest, so nothing is
        // inserted.
        receiver.markLineInHand(mark);
        for (const std::string& chunk : c.chunks)
            receiver.take(chunk.data(), chunk.size());
        EXPECT_EQ(file.bytes(), c.file) << c.name;
        EXPECT_EQ(receiver.markedLineNumber(), c.markedLine) << c.name;
        EXPECT_EQ(receiver.markedLineStart(), c.shown) << c.name;
        EXPECT_EQ(receiver.dataStarted(), c.started) << c.name;
        // The expected count leaves out CR and zero bytes, and the mark is never counted. In the
        // second case, "05.500" gives 6 and "P3" gives 2, for 8 in all.
        int64_t counted = 0;
        for (const std::string& chunk : c.chunks)
            counted += std::count_if(chunk.begin(), chunk.end(), [](char ch) { return ch != '\r' && ch != 0; });
        EXPECT_EQ(receiver.byteCount(), counted) << c.name;
    }
}
