// Every reader of text splits it by the one rule of line ends: the line reader line by
// line and block by block, the settings file's lines, and the tests of whether a text
// or a file ends a line.
#include "platform/LineEnds.h"
#include "platform/LineReader.h"
#include "platform/Profile.h"
#include "platform/TextEnding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace tavrelo;

namespace {

using Lines = std::vector<std::string>;

Lines ReaderLines(const std::string& path)
{
    LineReader reader(path);
    Lines lines;
    std::string line;
    while (reader.next(line))
        lines.push_back(line);
    return lines;
}

// In blocks of want bytes, each cut into lines by NextLine.
Lines BlockLines(const std::string& path, size_t want)
{
    LineReader reader(path);
    Lines lines;
    std::string_view block;
    std::string_view line;
    while (reader.nextBlock(block, want))
        while (NextLine(block, line))
            lines.emplace_back(line);
    return lines;
}

} // namespace

TEST(LineEnds, EveryReaderOfTextSplitsTheSameLines)
{
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n\rb\r\r\nc\r\n", {"a", "", "b", "", "c"}},
        {"\r\n\r\n", {"", ""}},
        {"\n\r", {"", ""}},
        {"one line", {"one line"}},
        {"a\r", {"a"}},
        {"", {}},
    };
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrelo-lineends-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const std::string path = (folder / "text.txt").string();
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(ReaderLines(path), c.lines) << c.text;
        for (const size_t want : {size_t(1), size_t(2), size_t(1) << 16})
            EXPECT_EQ(BlockLines(path, want), c.lines) << c.text << " in blocks of " << want;
        EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;

        const bool endsLine = c.text.empty() || c.text.back() == '\r' || c.text.back() == '\n';
        EXPECT_EQ(EndsLine(c.text), endsLine) << c.text;
        EXPECT_EQ(FileEndsLine(path), endsLine) << c.text;
        TextEnding byteByByte;
        for (const char byte : c.text)
            byteByByte.take(&byte, 1);
        EXPECT_EQ(byteByByte.endsLine(), endsLine) << c.text;
    }
    std::filesystem::remove_all(folder);
}

namespace {

// Lines and whether the last one came without a line end, line by line and in blocks.
struct Read {
    Lines lines;
    bool lastUnended = false;
    bool operator==(const Read& other) const { return lines == other.lines && lastUnended == other.lastUnended; }
};

Read ReadAtCtrlZ(const std::string& path, size_t blockBytes = 0)
{
    LineReader reader;
    reader.setLineLimit(LineReader::kNoLimit);
    reader.endAtCtrlZ();
    reader.open(path);
    Read read;
    if (blockBytes == 0) {
        std::string line;
        while (reader.next(line)) {
            read.lines.push_back(line);
            read.lastUnended = reader.lastLineUnended();
        }
        return read;
    }
    std::string_view block;
    std::string_view line;
    while (reader.nextBlock(block, blockBytes)) {
        read.lastUnended = reader.lastLineUnended();
        while (NextLine(block, line)) {
            WithoutEndingCtrlZ(line); // as the readers of blocks take a line
            read.lines.emplace_back(line);
        }
    }
    return read;
}

} // namespace

// A DOS end-of-file mark (Ctrl-Z) that ends a file is no part of its text: nothing
// after the last line end is no line, and a line it follows ends where it starts,
// whole. Nor is one that ends a line before its line end. Elsewhere it is a byte like
// any other; a reader not told of it keeps it.
TEST(LineEnds, ADosEndOfFileMarkEndsTheText)
{
    const struct {
        std::string text;
        Read read;
    } cases[] = {
        {"a\r\nb\r\n\x1a", {{"a", "b"}, false}},
        {"a\r\nb\r\n\x1a\x1a\x1a", {{"a", "b"}, false}},
        {"a\r\nb\x1a", {{"a", "b"}, false}},
        {"a\r\nb\x1a\x1a", {{"a", "b"}, false}},
        {"a\r\nb\x1a\r\nc\x1a\nd", {{"a", "b", "c", "d"}, true}},
        {"a\r\n\x1a" "b\r\n", {{"a", "\x1a" "b"}, false}},
        {"b\x1a", {{"b"}, false}},
        {"\x1a", {{}, false}},
        {"a\r\nb\r", {{"a", "b"}, false}},
    };
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrelo-ctrlz-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const std::string path = (folder / "text.txt").string();
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(ReadAtCtrlZ(path), c.read) << c.text;
        for (const size_t want : {size_t(1), size_t(3), size_t(1) << 16})
            EXPECT_EQ(ReadAtCtrlZ(path, want), c.read) << c.text << " in blocks of " << want;
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "a\r\n\x1a";
    EXPECT_EQ(ReaderLines(path), (Lines{"a", "\x1a"}));
    // A mark at the end of a buffer's worth of text, the file's last byte.
    const std::string full(65536 - 3, 'x');
    std::ofstream(path, std::ios::binary | std::ios::trunc) << full << "\r\n\x1a";
    EXPECT_EQ(ReadAtCtrlZ(path), (Read{{full}, false}));
    std::filesystem::remove_all(folder);
}

// A line that starts with the allowed prefix may be longer than the limit by the
// prefix's size, line by line and in blocks; any other line may not.
TEST(LineEnds, APrefixedLineMayBeLongerByThePrefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrelo-prefix-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const std::string path = (folder / "text.txt").string();
    const std::string prefix = "MARK: ";
    const std::string longest(100, 'x');
    const struct {
        std::string line;
        bool taken;
    } cases[] = {
        {longest, true},
        {longest + "x", false},
        {prefix + longest, true},
        {prefix + longest + "x", false},
        {"MARK " + longest + "x", false},
    };
    for (const auto& c : cases)
        for (const bool last : {false, true}) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << "a\r\n" << c.line << (last ? "" : "\r\nb\r\n");
            for (const size_t blockBytes : {size_t(0), size_t(7), size_t(1000)}) {
                LineReader reader;
                reader.setLineLimit(100);
                reader.allowLongerWith(prefix);
                reader.open(path);
                if (blockBytes == 0) {
                    std::string line;
                    while (reader.next(line)) {
                    }
                } else {
                    std::string_view block;
                    while (reader.nextBlock(block, blockBytes)) {
                    }
                }
                EXPECT_EQ(reader.error() == 0, c.taken) << c.line.size() << " " << last << " " << blockBytes;
                if (!c.taken)
                    EXPECT_EQ(reader.failedLine(), 2) << c.line.size() << " " << last << " " << blockBytes;
            }
        }
    std::filesystem::remove_all(folder);
}
