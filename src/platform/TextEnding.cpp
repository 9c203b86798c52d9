/*
 * Learns how a text ends as its bytes arrive in pieces, and finds where a file's last line starts
 * by reading it backwards.
 */
#include "platform/TextEnding.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace tavrelo {

// Only the last line end of each piece counts, so each piece is searched from its end.
void TextEnding::take(const char* data, size_t size)
{
    if (size == 0)
        return;
    for (size_t i = size; i-- > 0;) {
        const char c = data[i];
        if (c == kLf) {
            // An LF at a piece's start looks at the previous piece's last byte, so a CR LF split
            // between two pieces still counts as CrLf.
            const bool afterCr = i > 0 ? data[i - 1] == kCr : !m_empty && m_last == kCr;
            m_style = afterCr ? Style::CrLf : Style::Lf;
            break;
        }
        if (c == kCr) {
            m_style = Style::Cr;
            break;
        }
    }
    m_last = data[size - 1];
    m_empty = false;
}

std::string TextEnding::lineEndBeforeMore() const
{
    if (endsLine())
        return std::string();
    switch (m_style) {
    case Style::Lf: return std::string(1, kLf);
    case Style::Cr: return std::string(1, kCr);
    default: return std::string(kCrLf);
    }
}

bool FindLastLineStart(std::FILE* file, uint64_t size, uint64_t& start)
{
    constexpr size_t kPiece = 1 << 16;
    std::string piece;
    for (uint64_t end = size; end > 0;) {
        // Pieces of 64 KiB are read from the end back; the first CR or LF met ends the last line,
        // so a 10-byte file ending in LF gives start 10.
        const size_t count = static_cast<size_t>(std::min<uint64_t>(end, kPiece));
        piece.resize(count);
        if (!SeekFile(file, end - count) || std::fread(piece.data(), 1, count, file) != count)
            return false;
        const size_t lineEnd = piece.find_last_of("\r\n");
        if (lineEnd != std::string::npos) {
            start = end - count + lineEnd + 1;
            return true;
        }
        end -= count;
    }
    start = 0;
    return true;
}

bool FileEndsLine(const std::string& path)
{
    std::FILE* file = OpenFile(path, "rb");
    // A file that cannot be opened, sized or read counts as ending a line.
    if (!file)
        return true;
    uint64_t size = 0;
    uint64_t start = 0;
    const bool ends = !FileSize(path, size) || !FindLastLineStart(file, size, start) || start == size;
    std::fclose(file);
    return ends;
}

} // namespace tavrelo
