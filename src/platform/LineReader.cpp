#include "platform/LineReader.h"

#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/LineEnds.h"
#include "platform/RunError.h"

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tavrelo {

namespace {

constexpr size_t kBufferSize = 1 << 16;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// limit and more bytes, or the largest size when that is past it (kNoLimit).
size_t Widened(size_t limit, size_t more)
{
    return limit > static_cast<size_t>(-1) - more ? static_cast<size_t>(-1) : limit + more;
}

bool StartsWith(const char* start, const char* end, std::string_view prefix)
{
    return !prefix.empty() && static_cast<size_t>(end - start) >= prefix.size() &&
           std::memcmp(start, prefix.data(), prefix.size()) == 0;
}

// Where in a block of whole lines the first line longer than limit starts, or npos;
// line ends are not counted, and a line that starts with prefix may be longer by the
// prefix's size. Looks at a few bytes in every limit / 2, so that a check of every
// block costs next to nothing.
size_t LongLineIn(std::string_view block, size_t limit, std::string_view prefix, size_t& length)
{
    if (limit >= block.size())
        return std::string_view::npos;
    // A line longer than limit covers a whole window of limit / 2 bytes at a multiple
    // of that size, and a window with no line end lies within one line: only such a
    // window needs a closer look.
    const size_t window = std::max<size_t>(1, limit / 2);
    const char* const data = block.data();
    const char* const end = data + block.size();
    for (size_t at = 0; at + window <= block.size(); at += window) {
        const char* const from = data + at;
        if (FindLineEnd(from, from + window) != from + window)
            continue;
        const char* start = from;
        while (start > data && !IsLineEnd(start[-1]))
            --start;
        const char* const stop = FindLineEnd(from + window, end);
        length = static_cast<size_t>(stop - start);
        if (length > limit && (length > Widened(limit, prefix.size()) || !StartsWith(start, stop, prefix)))
            return static_cast<size_t>(start - data);
        at = static_cast<size_t>(stop - data) / window * window;
    }
    return std::string_view::npos;
}

// The number (from 1) of the line of text that holds offset at.
int64_t LineOfOffset(std::string_view text, size_t at)
{
    std::string_view before = text.substr(0, at);
    const bool lineStarts = EndsLine(before);
    int64_t lines = 0;
    std::string_view line;
    while (NextLine(before, line))
        ++lines;
    return lineStarts ? lines + 1 : lines;
}

// What the user is told of text the program does not read, of the file called subject
// (its path, or "the file"); without a full stop at its end.
std::string TextFailureText(const std::string& subject, int error, int64_t line, char32_t code, unsigned char byte)
{
    if (error == RunError::Utf16Text)
        return subject + " is saved as Unicode (UTF-16) text, which the program does not read. Open it in Notepad"
                         " and save it again with the encoding \"ANSI\" or \"UTF-8\" (from a spreadsheet: as"
                         " \"CSV\" or \"CSV UTF-8\")";
    char what[96];
    if (code != 0)
        std::snprintf(what, sizeof what, "the character U+%04X, which has no place in Windows-1252",
                      static_cast<unsigned>(code));
    else
        std::snprintf(what, sizeof what, "the byte 0x%02X, which is no UTF-8 character", byte);
    return subject + " begins with the mark of UTF-8 text, and its line " + std::to_string(line) + " holds " +
           what + ", the code page the program reads text in. Replace that character (or correct the line) and"
           " save the file again";
}

} // namespace

TextMark TextMarkOf(std::string_view firstBytes)
{
    if (firstBytes.substr(0, kUtf8Mark.size()) == kUtf8Mark)
        return TextMark::Utf8;
    const std::string_view two = firstBytes.substr(0, 2);
    return two == "\xFF\xFE" || two == "\xFE\xFF" ? TextMark::Utf16 : TextMark::None;
}

bool ReaderTellsFailure(int error)
{
    return error == RunError::LineTooLong || error == RunError::Utf16Text || error == RunError::OutsideCodePage;
}

bool LineReader::open(const std::string& path)
{
    close();
    m_path = path;
    m_failedLine = 0;
    m_mark = TextMark::None;
    m_utf8 = false;
    m_markSize = 0;
    m_error = OpenCheck(path);
    if (m_error != 0)
        return false;
    m_file = OpenFile(path, "rb");
    if (!m_file) {
        m_error = RunErrorFromErrno(errno);
        return false;
    }
    if (m_buffer.size() != kBufferSize)
        m_buffer.assign(kBufferSize, '\0');
    // The first read that the first line would make, looked at once.
    fill();
    m_mark = TextMarkOf(std::string_view(m_buffer.data(), m_len));
    return true;
}

bool LineReader::passMark()
{
    const TextMark mark = m_mark;
    m_mark = TextMark::None;
    // A copy keeps every byte; only before the first line is a mark a mark.
    if (m_lineLimit == kNoLimit || m_bufferOffset + m_pos != 0)
        return true;
    if (mark == TextMark::Utf16)
        return refuse(RunError::Utf16Text, 0);
    // Out of the buffer, so that the lines and offsets count from the text's start.
    std::memmove(m_buffer.data(), m_buffer.data() + kUtf8Mark.size(), m_len - kUtf8Mark.size());
    m_len -= kUtf8Mark.size();
    m_markSize = kUtf8Mark.size();
    m_utf8 = true;
    return true;
}

bool LineReader::toCp1252(std::string_view& text)
{
    char* const at = m_buffer.data() + (text.data() - m_buffer.data());
    size_t bad = 0;
    const size_t size = Utf8ToCp1252InPlace(at, text.size(), &bad, &m_refusedCode);
    if (size != std::string::npos) {
        text = std::string_view(at, size);
        return true;
    }
    text = {};
    m_refusedByte = static_cast<unsigned char>(at[bad]);
    if (m_linesKnown)
        --m_lines; // the line is not handed out
    return refuse(RunError::OutsideCodePage, m_bufferOffset + static_cast<uint64_t>(at - m_buffer.data()) + bad);
}

void LineReader::close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_pos = m_len = 0;
    m_bufferOffset = 0;
    m_ended = false;
    m_endedAtCtrlZ = false;
    m_lastUnended = false;
    m_lines = 0;
    m_linesKnown = true;
}

bool LineReader::fill()
{
    if (!m_file || m_ended)
        return false;
    if (m_pos > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, m_len - m_pos);
        m_bufferOffset += m_pos;
        m_len -= m_pos;
        m_pos = 0;
    }
    // Full with one line: the callers have checked it against the limit.
    if (m_len == m_buffer.size())
        m_buffer.resize(m_buffer.size() * 2);
    const size_t n = std::fread(m_buffer.data() + m_len, 1, m_buffer.size() - m_len, m_file);
    m_len += n;
    if (n == 0) {
        m_ended = true;
        if (std::ferror(m_file))
            m_error = RunError::DeviceIO;
        // Only now is it known which bytes end the file; they end its last line too.
        while (m_endAtCtrlZ && m_len > m_pos && m_buffer[m_len - 1] == kCtrlZ) {
            --m_len;
            m_endedAtCtrlZ = true;
        }
    }
    return n > 0;
}

bool LineReader::atEnd()
{
    return m_pos >= m_len && !fill();
}

bool LineReader::next(std::string_view& line)
{
    line = {};
    if (m_mark != TextMark::None && !passMark())
        return false;
    return readLine(line) && (!m_utf8 || toCp1252(line));
}

bool LineReader::readLine(std::string_view& line)
{
    m_lastUnended = false;
    if (atEnd())
        return false;
    for (;;) {
        const char* start = m_buffer.data() + m_pos;
        const char* end = m_buffer.data() + m_len;
        const char* p = FindLineEnd(start, end);
        // Without its end at hand the line is at least as long as what is at hand.
        const size_t length = static_cast<size_t>(p - start);
        if (length > m_lineLimit && length > limitAt(m_pos, m_len - m_pos))
            return refuseLongLine(m_pos, length, p != end || m_ended);
        // A CR that ends the bytes at hand may have its LF in the next read; fill()
        // moves the bytes, so the scan starts again.
        if ((p == end || (*p == kCr && p + 1 == end)) && m_file && !m_ended) {
            fill();
            if (m_pos >= m_len) // nothing but the end-of-file mark was left
                return false;
            continue;
        }
        ++m_lines;
        line = std::string_view(start, static_cast<size_t>(p - start));
        const bool endedByCtrlZ = m_endAtCtrlZ && WithoutEndingCtrlZ(line);
        if (p == end) { // the last line, without an end but a Ctrl-Z perhaps
            // A line end came before it.
            m_lastUnended = m_bufferOffset + m_pos > 0 && !m_endedAtCtrlZ && !endedByCtrlZ;
            m_pos = m_len;
            return true;
        }
        m_pos = static_cast<size_t>(p - m_buffer.data()) + LineEndSize(p, end);
        return true;
    }
}

size_t LineReader::limitAt(size_t start, size_t atHand) const
{
    const char* const at = m_buffer.data() + start;
    return StartsWith(at, at + atHand, m_allowedPrefix) ? Widened(m_lineLimit, m_allowedPrefix.size()) : m_lineLimit;
}

bool LineReader::refuseLongLine(size_t start, size_t length, bool whole)
{
    m_longLength = length;
    m_longLengthWhole = whole;
    return refuse(RunError::LineTooLong, m_bufferOffset + start);
}

bool LineReader::refuse(int error, uint64_t offset)
{
    m_error = error;
    m_ended = true;
    m_pos = m_len;
    if (!m_linesKnown) {
        // Blocks are handed out uncounted: count the lines before this one afresh,
        // each of them within the limit.
        LineReader counter;
        counter.setLineLimit(m_lineLimit);
        counter.m_allowedPrefix = m_allowedPrefix;
        counter.m_endAtCtrlZ = m_endAtCtrlZ;
        m_lines = 0;
        std::string_view line;
        if (counter.open(m_path))
            while (counter.m_bufferOffset + counter.m_pos < offset && counter.next(line))
                ++m_lines;
    }
    m_failedLine = m_lines + 1;
    return false;
}

std::string LineReader::errorText() const
{
    if (m_error == RunError::LineTooLong) {
        // The length as far as it was read: the rest of a line without its end at hand
        // (a wrong file of gigabytes) is not read to count it.
        const std::string length = (m_longLengthWhole ? " is " : " is at least ") + std::to_string(m_longLength);
        return m_path + " cannot be read: its line " + std::to_string(m_failedLine) + length +
               " characters long, and no line of survey data is longer than " + std::to_string(m_lineLimit) +
               " characters. If this is the file you meant, shorten or split that line and try again.";
    }
    if (m_error == RunError::Utf16Text || m_error == RunError::OutsideCodePage)
        return TextFailureText(m_path, m_error, m_failedLine, m_refusedCode, m_refusedByte) + ".";
    return m_error == 0 ? std::string() : RunErrorDescription(m_error);
}

bool LineReader::nextBytes(std::string_view& bytes)
{
    bytes = {};
    m_lastUnended = false;
    if (atEnd())
        return false;
    bytes = std::string_view(m_buffer.data() + m_pos, m_len - m_pos);
    m_pos = m_len;
    m_linesKnown = false;
    return true;
}

bool LineReader::nextBlock(std::string_view& block, size_t want)
{
    block = {};
    if (m_mark != TextMark::None && !passMark())
        return false;
    return readBlock(block, want) && (!m_utf8 || toCp1252(block));
}

bool LineReader::readBlock(std::string_view& block, size_t want)
{
    m_lastUnended = false;
    if (atEnd())
        return false;
    want = std::max<size_t>(want, 1);
    m_linesKnown = false;
    for (;;) {
        if (m_buffer.size() < want)
            m_buffer.resize(want);
        while (m_len - m_pos < want && fill()) {
        }
        if (m_pos >= m_len) // nothing but the end-of-file mark was left
            return false;
        size_t end = m_len; // past the block's last line end
        if (!m_ended && m_file) {
            // The last line end at hand; a CR at the very end may yet have its LF coming.
            end = 0;
            for (size_t p = m_len; p-- > m_pos;) {
                const char c = m_buffer[p];
                if (IsLineEnd(c) && !(c == kCr && p + 1 == m_len)) {
                    end = p + 1;
                    break;
                }
            }
        }
        if (end == 0) { // one line holds everything at hand
            if (m_len - m_pos > limitAt(m_pos, m_len - m_pos))
                return refuseLongLine(m_pos, m_len - m_pos, false);
            want = (m_len - m_pos) * 2;
            continue;
        }
        const std::string_view whole(m_buffer.data() + m_pos, end - m_pos);
        size_t longLength = 0;
        const size_t longLine = LongLineIn(whole, m_lineLimit, m_allowedPrefix, longLength);
        if (longLine != std::string_view::npos)
            return refuseLongLine(m_pos + longLine, longLength, true);
        block = whole;
        // Only the file's last block can end inside a line; a line end came before
        // that line when the block holds one or starts after the file's start.
        const char* const wholeEnd = whole.data() + whole.size();
        m_lastUnended = !EndsLine(whole) && !m_endedAtCtrlZ &&
                        (m_bufferOffset + m_pos > 0 || FindLineEnd(whole.data(), wholeEnd) != wholeEnd);
        m_pos = end;
        return true;
    }
}

bool LineReader::next(std::string& line)
{
    std::string_view view;
    const bool more = next(view);
    line.assign(view.data(), view.size());
    return more;
}

size_t LineBoundaryFrom(std::string_view block, size_t from)
{
    if (from >= block.size())
        return block.size();
    const char* const start = block.data();
    const char* const end = start + block.size();
    const char* p = FindLineEnd(start + from, end);
    if (p == end)
        return block.size();
    return static_cast<size_t>(p - start) + LineEndSize(p, end);
}

void CutAtLineEnds(std::string_view block, std::vector<std::string_view>& pieces)
{
    size_t from = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const size_t to = i + 1 == pieces.size()
                              ? block.size()
                              : LineBoundaryFrom(block, std::max(from, block.size() * (i + 1) / pieces.size()));
        pieces[i] = block.substr(from, to - from);
        from = to;
    }
}

bool ReadWholeFile(const std::string& path, std::string& bytes, int* error, size_t largest)
{
    bytes.clear();
    int failure = OpenCheck(path);
    std::FILE* f = failure == 0 ? OpenFile(path, "rb") : nullptr;
    if (failure == 0 && !f)
        failure = RunErrorFromErrno(errno);
    if (f) {
        char buffer[1 << 16];
        size_t n;
        while (failure == 0 && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
            bytes.append(buffer, n);
            if (bytes.size() > largest)
                failure = RunError::FileTooLarge;
        }
        if (std::ferror(f))
            failure = RunError::DeviceIO;
        if (failure != 0)
            bytes.clear();
        std::fclose(f);
    }
    if (error)
        *error = failure;
    return failure == 0;
}

bool ReadWholeTextFile(const std::string& path, std::string& text, int* error, size_t largest,
                       std::string* failureText)
{
    int failure = 0;
    int64_t line = 1;
    size_t size = 0;
    char32_t code = 0;
    unsigned char byte = 0;
    if (ReadWholeFile(path, text, &failure, largest)) {
        const TextMark mark = TextMarkOf(text);
        if (mark == TextMark::Utf16)
            failure = RunError::Utf16Text;
        if (mark == TextMark::Utf8) {
            text.erase(0, kUtf8Mark.size());
            const size_t bad = FirstUtf8OutsideCp1252(text, &size, &code);
            if (bad == std::string::npos) {
                text = Utf8ToCp1252(text);
            } else {
                failure = RunError::OutsideCodePage;
                line = LineOfOffset(text, bad);
                byte = static_cast<unsigned char>(text[bad]);
            }
        }
    }
    if (failure != 0) {
        text.clear();
        if (failureText)
            *failureText = ReaderTellsFailure(failure) ? TextFailureText("the file", failure, line, code, byte)
                                                       : RunErrorDescription(failure);
    }
    if (error)
        *error = failure;
    return failure == 0;
}

} // namespace tavrelo
