#include "conversion/OutputTarget.h"

#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "platform/LineEnds.h"
#include "platform/LineReader.h"
#include "platform/RunError.h"
#include "platform/TextRules.h"

#include <algorithm>
#include <cerrno>

namespace tavrelo {

namespace {

constexpr size_t kPiece = 1 << 16;
// How much of the old last line is kept to tell the user.
constexpr size_t kShownStart = 80;

} // namespace

OutputTarget::OutputTarget(const std::string& path, Mode mode, Content content, const UnendedLineMark& mark)
    : m_path(path), m_existed(NameTaken(path)), m_file(std::make_unique<AtomicFile>(path))
{
    if (m_file->failed()) {
        fail(m_file->error());
        return;
    }
    if (mode == Mode::Append && IsRegularFile(path)) {
        std::FILE* old = OpenFile(path, "rb");
        if (!old) {
            fail(RunErrorFromErrno(errno));
            return;
        }
        if (content == Content::Text && startsUtf16(old))
            fail(RunError::Utf16Text); // new text in the code page would make it unreadable
        else if (content == Content::Text)
            copyOldText(old, mark);
        else
            copyOldBytes(old);
        const bool readFailed = std::ferror(old) != 0;
        std::fclose(old);
        if (readFailed)
            fail(RunError::DeviceIO); // the old content must land whole
        if (m_file->failed())
            fail(m_file->error());
    }
}

// Looks at the old target's first bytes, rewinding after: text saved as UTF-8 with its
// mark (Notepad's "UTF-8") gets the new text in UTF-8 too, so the file stays one text.
bool OutputTarget::startsUtf16(std::FILE* old)
{
    char first[3];
    const size_t n = std::fread(first, 1, sizeof first, old);
    std::rewind(old);
    const TextMark mark = TextMarkOf(std::string_view(first, n));
    m_newTextInUtf8 = mark == TextMark::Utf8;
    return mark == TextMark::Utf16;
}

void OutputTarget::copyOldBytes(std::FILE* old)
{
    std::unique_ptr<char[]> buffer(new char[kPiece]);
    size_t n;
    while ((n = std::fread(buffer.get(), 1, kPiece, old)) > 0)
        m_file->write(buffer.get(), n);
}

// The old content goes over as it is, but for its last line: that one is held back
// (up to the longest line a reader takes) until the end shows whether it has a line
// end, so that a mark can still go before it. Line ends are counted as the readers
// count them: CR LF, a lone CR and a lone LF each end a line.
void OutputTarget::copyOldText(std::FILE* old, const UnendedLineMark& mark)
{
    TextEnding ending;
    int64_t lineEnds = 0;
    char previous = 0;
    std::string start;       // the first characters of the line in hand
    uint64_t lineLength = 0; // all of them
    bool written = false;    // the line in hand was too long to hold and went as it came
    std::unique_ptr<char[]> piece(new char[kPiece]);
    size_t n;
    while ((n = std::fread(piece.get(), 1, kPiece, old)) > 0) {
        const char* const buffer = piece.get();
        ending.take(buffer, n);
        size_t after = 0; // just past the last line end of the piece
        for (size_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (IsLineEnd(c)) {
                if (c == kCr || previous != kCr)
                    ++lineEnds;
                after = i + 1;
            }
            previous = c;
        }
        if (after > 0) {
            m_file->write(m_held);
            m_held.clear();
            m_file->write(m_endMark); // Ctrl-Z inside a line is no end mark
            m_endMark.clear();
            m_file->write(buffer, after);
            start.clear();
            lineLength = 0;
            written = false;
        }
        const char* const rest = buffer + after;
        const size_t restSize = n - after;
        if (start.size() < kShownStart)
            start.append(rest, std::min(restSize, kShownStart - start.size()));
        lineLength += restSize;
        if (written) {
            writeOldLine(std::string_view(rest, restSize));
        } else {
            m_held.append(rest, restSize);
            if (m_held.size() > LineReader::kLongestLine) {
                writeOldLine(m_held);
                m_held.clear();
                written = true;
            }
        }
    }
    // Ctrl-Z bytes that end the old text, with any blanks after them, are its end mark,
    // no line: they go after the new text, and the line before them is the last line,
    // ended by them: whole.
    const size_t endMark = EndOfFileMarkSize(m_held);
    m_endMark.append(m_held, m_held.size() - endMark, endMark);
    m_held.resize(m_held.size() - endMark);
    lineLength -= m_endMark.size();
    if (start.size() > lineLength)
        start.resize(static_cast<size_t>(lineLength));
    if (lineLength == 0)
        return;
    m_lineEndFirst = ending.lineEndBeforeMore();
    m_unended.found = written || !TrimBlanksAndTabs(m_held).empty(); // blanks and tabs hold no record
    m_unended.lineNumber = lineEnds + 1;
    m_unended.start = start;
    m_unended.length = lineLength;
    m_unended.linesBefore = lineEnds > 0;
    if (mark && m_unended.found && !written && m_endMark.empty())
        m_mark = mark(m_unended);
}

// A line too long to hold goes as it comes, but for Ctrl-Z bytes at its end so far,
// which may turn out to be the old text's end mark.
void OutputTarget::writeOldLine(std::string_view bytes)
{
    const size_t ctrlZ = TrailingCtrlZ(bytes);
    if (ctrlZ == bytes.size()) {
        m_endMark.append(bytes);
        return;
    }
    m_file->write(m_endMark);
    m_file->write(bytes.data(), bytes.size() - ctrlZ);
    m_endMark.assign(bytes.substr(bytes.size() - ctrlZ));
}

void OutputTarget::writeHeldLine(bool beforeNewText)
{
    if (beforeNewText && !m_mark.empty()) {
        m_file->write(m_mark);
        m_unended.mark = m_mark;
    }
    m_file->write(m_held);
    m_held.clear();
    m_mark.clear();
}

int OutputTarget::put(const char* data, size_t size)
{
    if (!m_held.empty())
        writeHeldLine(true);
    if (!m_lineEndFirst.empty()) {
        m_file->write(m_lineEndFirst);
        m_lineEndFirst.clear();
    }
    m_newBytes += size;
    if (m_newTextInUtf8)
        m_file->write(Cp1252ToUtf8(std::string(data, size)));
    else
        m_file->write(data, size);
    return m_file->error();
}

bool OutputTarget::commit()
{
    if (!m_held.empty())
        writeHeldLine(false); // nothing new came: the old target stays as it was
    m_file->write(m_endMark);
    m_endMark.clear();
    if (failed()) {
        m_file->discard();
        return false;
    }
    if (!m_file->commit())
        fail(m_file->error());
    return !failed();
}

void OutputTarget::discard()
{
    m_file->discard();
}

} // namespace tavrelo
