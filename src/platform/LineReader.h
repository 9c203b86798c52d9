#pragma once
// Reads a text file line by line, by the rule of line ends (LineEnds.h); the last line
// need not be ended. Buffered, so files of millions of lines stream.
// A line longer than the reader's limit ends the reading with an error that names
// the file and the line: no survey record comes near the limit, and a file of
// another kind (a wrong file chosen, gigabytes without a line end) is refused after
// its first bytes instead of being held whole in memory.
//
// The text is Windows-1252. A file that begins with the UTF-8 byte-order mark (Notepad's
// "UTF-8", a spreadsheet's "CSV UTF-8") is UTF-8 text: the mark is no part of any line,
// and every line is handed out in Windows-1252; a character that the code page lacks
// ends the reading (RunError::OutsideCodePage, naming the character and its line). A
// file that begins with a UTF-16 mark (Notepad's "Unicode") is refused at its first
// line (RunError::Utf16Text). The mark is looked at once, when the file opens: a file
// without one is read as fast as ever. A reader without a limit (kNoLimit) and
// nextBytes keep the bytes as they stand, a mark too: copies of received data.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tavrelo {

// What a text file's first bytes say of it: nothing (Windows-1252), the UTF-8
// byte-order mark EF BB BF, or a UTF-16 one (FF FE, FE FF).
enum class TextMark : uint8_t { None, Utf8, Utf16 };
TextMark TextMarkOf(std::string_view firstBytes);

class LineReader {
public:
    // The longest line a reader takes unless told otherwise.
    static constexpr size_t kLongestLine = 10000;
    // For the readers that keep data whatever it holds (copies of received data).
    static constexpr size_t kNoLimit = static_cast<size_t>(-1);

    LineReader() = default;
    explicit LineReader(const std::string& path) { open(path); }
    ~LineReader() { close(); }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens a regular file for reading; returns false and sets error() otherwise
    // (53 missing, 76 folder missing, 75 a folder or device, ...).
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return m_file != nullptr; }
    // A line longer than bytes (its end not counted) ends the reading: next and
    // nextBlock give false, error() is RunError::LineTooLong and failedLine() its
    // number. The buffer grows only as far as the limit needs.
    void setLineLimit(size_t bytes) { m_lineLimit = bytes; }
    // A line that starts with prefix may be longer than the limit by the prefix's
    // size: a mark put before a line never makes it one the reader refuses.
    void allowLongerWith(std::string_view prefix) { m_allowedPrefix = prefix; }
    // The bytes kCtrlZ (LineEnds.h: a DOS end-of-file mark) that end the file are no
    // part of its text: a last line of nothing else is no line, and a line they follow
    // ends where they start, whole (a DOS program's export, an instrument that ends
    // its transfer so). Nor are those that end a line before its line end: no line
    // next hands out ends in one.
    void endAtCtrlZ() { m_endAtCtrlZ = true; }

    // The next line without its end; false at the end of the file.
    bool next(std::string& line);
    // The same without a copy: the view stays valid until the next call.
    bool next(std::string_view& line);
    // Whole lines, about want bytes of them or more when one line is longer, each with
    // its line end (the file's last line may have none); for readers that cut the file
    // into pieces. The view stays valid until the next call; false at the end.
    bool nextBlock(std::string_view& block, size_t want);
    // The next bytes of the file as they stand, whatever lines they hold, for copies
    // of whole files; the view stays valid until the next call; false at the end.
    bool nextBytes(std::string_view& bytes);
    bool atEnd();
    int error() const { return m_error; }
    // Whether the line (next) or block (nextBlock) just handed out ends the file
    // without a line end while an earlier line of the file has one: the last line of a
    // file whose lines end in line ends, cut off before its end (as when a transfer
    // ends early). False for a file without any line end, whose one line is whole, and
    // for a last line that a Ctrl-Z ends (endAtCtrlZ).
    bool lastLineUnended() const { return m_lastUnended; }
    // The lines next has handed out since the file was opened: after next, the
    // number (from 1) of the line it gave.
    int64_t linesRead() const { return m_lines; }
    // The bytes of the file read so far; at the end, the file's size.
    uint64_t bytesRead() const { return m_markSize + m_bufferOffset + m_pos; }
    // The number (from 1) of the line that was too long; 0 before that failure.
    int64_t failedLine() const { return m_failedLine; }
    // The failure as the user is told it: for a line too long, for UTF-16 text and for
    // a character outside the code page, a sentence that names the file and what to do
    // (the line, its length and the limit, "<path> cannot be read: its line <n> is
    // [at least] <length> characters long, ..."; the character and its line);
    // otherwise the failure's description; "" without a failure.
    std::string errorText() const;

private:
    // The body of next and nextBlock: the line or block as the file holds it.
    bool readLine(std::string_view& line);
    bool readBlock(std::string_view& block, size_t want);
    // Before the first line: passes a UTF-8 mark and refuses UTF-16 text; false then.
    bool passMark();
    // The UTF-8 text just handed out (a line or a block of them, in the buffer) as
    // Windows-1252 in its place; false when a character has no place in it.
    bool toCp1252(std::string_view& text);
    // Ends the reading with error at the line that holds file offset at (as counted
    // by the buffer); always false.
    bool refuse(int error, uint64_t at);
    // Keeps the unread bytes, moved to the front, and reads more after them (the
    // buffer grows when they fill it); false when nothing more came.
    bool fill();
    // Ends the reading at the line that starts at buffer offset start, length bytes
    // long (whole) or longer; always false.
    bool refuseLongLine(size_t start, size_t length, bool whole);
    // The longest the line starting at buffer offset start may be, with `atHand` of its
    // bytes in the buffer.
    size_t limitAt(size_t start, size_t atHand) const;

    std::string m_path;
    std::FILE* m_file = nullptr;
    std::vector<char> m_buffer;
    size_t m_pos = 0;
    size_t m_len = 0;
    uint64_t m_bufferOffset = 0; // the file offset of m_buffer[0]
    bool m_ended = false; // the file has given its last byte
    bool m_endedAtCtrlZ = false; // endAtCtrlZ took Ctrl-Z bytes off the file's end
    bool m_lastUnended = false;
    size_t m_lineLimit = kLongestLine;
    std::string_view m_allowedPrefix;
    bool m_endAtCtrlZ = false;
    int64_t m_lines = 0;       // lines handed out by next
    bool m_linesKnown = true;  // no block has been handed out, so m_lines counts them all
    int64_t m_failedLine = 0;
    int m_error = 0;
    TextMark m_mark = TextMark::None; // found by open, passed before the first line
    bool m_utf8 = false;      // lines are converted from UTF-8
    size_t m_markSize = 0;    // the bytes of a mark passed, not in the buffer's offsets
    char32_t m_refusedCode = 0;    // OutsideCodePage: the character, 0 for bytes that are none
    unsigned char m_refusedByte = 0;
    size_t m_longLength = 0;  // LineTooLong: the line's length, or what was read of it
    bool m_longLengthWhole = false;
};

// A block's lines are cut off it with NextLine (LineEnds.h). A piece of a block cut by
// CutAtLineEnds ends without a line end (EndsLine) only when its last line is the
// file's own last, unended.
//
// The offset just past the first line end at or after from (a CR LF counting as one),
// or the block's size when no line ends there: where a block can be cut into pieces.
size_t LineBoundaryFrom(std::string_view block, size_t from);
// Cuts a block of whole lines into pieces.size() pieces of about equal size at line
// ends (some may be empty), for threads that read a piece each.
void CutAtLineEnds(std::string_view block, std::vector<std::string_view>& pieces);

// A whole file as bytes; false when it cannot be read. A file of more than largest
// bytes is not read: false, with the failure RunError::FileTooLarge.
bool ReadWholeFile(const std::string& path, std::string& bytes, int* error = nullptr,
                   size_t largest = LineReader::kNoLimit);
// The same for a text file read whole (the settings file): its text in Windows-1252 by
// the reader's rule of byte-order marks; false with RunError::Utf16Text or
// RunError::OutsideCodePage too. *failureText, when given, says why of "the file",
// without a full stop: as LineReader::errorText would, or the failure's description.
bool ReadWholeTextFile(const std::string& path, std::string& text, int* error = nullptr,
                       size_t largest = LineReader::kNoLimit, std::string* failureText = nullptr);

// Whether the words of a reader's failure are its errorText (a line too long, text the
// program does not read) rather than the failure's description alone.
bool ReaderTellsFailure(int error);

} // namespace tavrelo
