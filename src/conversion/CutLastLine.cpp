#include "conversion/CutLastLine.h"

#include "conversion/CutShortRecords.h"
#include "platform/FileSystem.h"
#include "platform/LineEnds.h"
#include "platform/RunError.h"
#include "platform/TextRules.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace tavrelo {

namespace {

constexpr size_t kPiece = 1 << 16;

// The file, closed on every way out.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenedFile = std::unique_ptr<std::FILE, FileCloser>;

// The bytes after the last CR or LF of a file of size bytes, read piece by piece from
// its end; false when a read failed.
bool ReadTail(std::FILE* file, uint64_t size, std::string& tail)
{
    std::string piece;
    uint64_t end = size;
    while (end > 0) {
        const size_t count = static_cast<size_t>(std::min<uint64_t>(end, kPiece));
        piece.resize(count);
        if (!SeekFile(file, end - count) || std::fread(piece.data(), 1, count, file) != count)
            return false;
        const size_t lineEnd = piece.find_last_of("\r\n");
        if (lineEnd != std::string::npos) {
            tail.insert(0, piece, lineEnd + 1, std::string::npos);
            return true;
        }
        tail.insert(0, piece);
        end -= count;
    }
    return true;
}

// bytes written at offset, reaching the disk; the failure's number, 0 when none.
int WriteAt(std::FILE* file, uint64_t offset, const std::string& bytes)
{
    errno = 0;
    if (!SeekFile(file, offset) || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fflush(file) != 0) {
        const int error = RunErrorFromErrno(errno);
        return error != 0 ? error : RunError::DeviceIO;
    }
    return 0;
}

} // namespace

CutLastLine MarkCutLastLine(const std::string& path)
{
    CutLastLine result;
    uint64_t size = 0;
    OpenedFile file(OpenFile(path, "r+b"));
    if (!file || !FileSize(path, size)) {
        result.outcome = CutLastLine::Outcome::Failed;
        result.error = file ? RunError::DeviceIO : RunErrorFromErrno(errno);
        return result;
    }
    std::setvbuf(file.get(), nullptr, _IONBF, 0); // each write reaches the file, or fails, at once
    std::string tail;
    if (!ReadTail(file.get(), size, tail)) {
        result.outcome = CutLastLine::Outcome::Failed;
        result.error = RunError::DeviceIO;
        return result;
    }
    const size_t ctrlZ = TrailingCtrlZ(tail);
    const std::string_view line(tail.data(), tail.size() - ctrlZ);
    if (TrimBlanks(line).empty())
        return result;
    result.start.assign(line.substr(0, CutLastLine::kShownStart));
    result.length = line.size();

    const uint64_t tailStart = size - tail.size();
    std::string marked;
    marked.reserve(kCutShortMark.size() + tail.size() + kCrLf.size());
    marked.append(kCutShortMark).append(line).append(kCrLf).append(tail, line.size(), ctrlZ);
    result.error = WriteAt(file.get(), tailStart, marked);
    if (result.error == 0) {
        result.outcome = CutLastLine::Outcome::Marked;
        return result;
    }
    // The old bytes go back over what was written of the mark, within the old size.
    std::clearerr(file.get());
    WriteAt(file.get(), tailStart, tail);
    ResizeFile(file.get(), size);
    result.outcome = CutLastLine::Outcome::Failed;
    return result;
}

} // namespace tavrelo
