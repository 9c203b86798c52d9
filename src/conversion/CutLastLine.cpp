#include "conversion/CutLastLine.h"

#include "conversion/CutShortRecords.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/LineEnds.h"
#include "platform/LineReader.h"
#include "platform/RunError.h"
#include "platform/TextEnding.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <unistd.h>

namespace tavrelo {

namespace {

// The first words of a marking copy; the offset of the line, its size and the sum of
// its bytes follow on that first line, then the line's bytes.
constexpr std::string_view kCopyWords = "Tavrelo marking";

// The file, closed on every way out.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenedFile = std::unique_ptr<std::FILE, FileCloser>;

int FailureNow()
{
    const int error = RunErrorFromErrno(errno);
    return error != 0 ? error : RunError::DeviceIO;
}

// The sum that tells a copy written whole from one a power cut left with other bytes.
uint64_t SumOf(std::string_view bytes)
{
    uint64_t sum = 14695981039346656037ull;
    for (const char c : bytes)
        sum = (sum ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return sum;
}

// What was written has reached the disk; the failure's number, 0 when none.
int Sync(std::FILE* file)
{
    errno = 0;
    return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0 ? 0 : FailureNow();
}

// A new or removed name in the folder of path has reached the disk.
void SyncFolderOf(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const int handle = ::open(folder.empty() ? "." : SystemFileName(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}

// The pieces written one after the other from offset, and on the disk; the failure's
// number, 0 when none.
int WriteAt(std::FILE* file, uint64_t offset, std::initializer_list<std::string_view> pieces)
{
    errno = 0;
    if (!SeekFile(file, offset))
        return FailureNow();
    for (const std::string_view bytes : pieces)
        if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
            return FailureNow();
    return Sync(file);
}

// The bytes of an open file from offset to its end, read at once.
bool ReadFrom(std::FILE* file, uint64_t offset, uint64_t size, std::string& bytes)
{
    bytes.resize(static_cast<size_t>(size - offset));
    return SeekFile(file, offset) && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// The line at offset kept, on the disk, beside the file at path; the failure's number.
int KeepMarkingCopy(const std::string& path, uint64_t offset, std::string_view line)
{
    const std::string copyPath = MarkingCopyOf(path);
    OpenedFile copy(OpenFile(copyPath, "wb"));
    if (!copy)
        return FailureNow();
    std::ostringstream head;
    head << kCopyWords << ' ' << offset << ' ' << line.size() << ' ' << SumOf(line) << '\n';
    const int error = WriteAt(copy.get(), 0, {head.str(), line});
    copy.reset();
    if (error == 0)
        SyncFolderOf(copyPath);
    else
        RemoveFile(copyPath);
    return error;
}

// A marking copy's line and where it stood; false for one not written whole.
bool ReadMarkingCopy(const std::string& copyPath, uint64_t& offset, std::string& line)
{
    std::string bytes;
    if (!ReadWholeFile(copyPath, bytes))
        return false;
    const size_t headEnd = bytes.find('\n');
    if (headEnd == std::string::npos || bytes.compare(0, kCopyWords.size(), kCopyWords) != 0)
        return false;
    std::istringstream head(bytes.substr(kCopyWords.size(), headEnd - kCopyWords.size()));
    uint64_t size = 0;
    uint64_t sum = 0;
    if (!(head >> offset >> size >> sum) || bytes.size() - headEnd - 1 != size)
        return false;
    line.assign(bytes, headEnd + 1, std::string::npos);
    return SumOf(line) == sum;
}

// The files whose cut last line could not be marked in them.
std::mutex unmarkedLock;
std::set<std::string> unmarked;

void RememberUnmarked(const std::string& path, bool left)
{
    const std::lock_guard<std::mutex> hold(unmarkedLock);
    if (left)
        unmarked.insert(path);
    else
        unmarked.erase(path);
}

// MarkCutLastLine, the failure not yet remembered.
CutLastLine MarkLine(const std::string& path)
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
    uint64_t lineStart = 0;
    std::string line;
    if (!FindLastLineStart(file.get(), size, lineStart) || !ReadFrom(file.get(), lineStart, size, line)) {
        result.outcome = CutLastLine::Outcome::Failed;
        result.error = RunError::DeviceIO;
        return result;
    }
    if (line.empty() || EndOfFileMarkSize(line) > 0)
        return result;
    result.start.assign(line, 0, CutLastLine::kShownStart);
    result.length = line.size();
    result.outcome = CutLastLine::Outcome::Failed;
    result.error = KeepMarkingCopy(path, lineStart, line);
    if (result.error != 0)
        return result; // nothing was changed

    result.error = WriteAt(file.get(), lineStart, {kCutShortMark, line, kCrLf});
    if (result.error == 0) {
        result.outcome = CutLastLine::Outcome::Marked;
    } else {
        // The old bytes go back over what was written of the mark, within the old size;
        // the copy stays, for the next start, when they cannot.
        std::clearerr(file.get());
        if (WriteAt(file.get(), lineStart, {line}) != 0 || !ResizeFile(file.get(), size) || Sync(file.get()) != 0)
            return result;
    }
    RemoveFile(MarkingCopyOf(path));
    return result;
}

} // namespace

bool CutLineLeftUnmarked(const std::string& path)
{
    const std::lock_guard<std::mutex> hold(unmarkedLock);
    return unmarked.count(path) != 0;
}

void ForgetCutLine(const std::string& path)
{
    RememberUnmarked(path, false);
}

std::string MarkingCopyOf(const std::string& path)
{
    return path + ".marking";
}

CutLastLine MarkCutLastLine(const std::string& path)
{
    const CutLastLine result = MarkLine(path);
    RememberUnmarked(path, result.outcome == CutLastLine::Outcome::Failed && result.length > 0);
    return result;
}

CutLastLine FinishAbandonedMark(const std::string& path)
{
    const std::string copyPath = MarkingCopyOf(path);
    if (!IsRegularFile(copyPath))
        return CutLastLine();
    uint64_t offset = 0;
    std::string line;
    if (!ReadMarkingCopy(copyPath, offset, line)) {
        RemoveFile(copyPath);
        return CutLastLine();
    }
    uint64_t size = 0;
    OpenedFile file(OpenFile(path, "r+b"));
    if (!file || !FileSize(path, size) || size < offset)
        return CutLastLine(); // the copy stays: it holds the line
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    if (WriteAt(file.get(), offset, {line}) != 0 || !ResizeFile(file.get(), offset + line.size()) ||
        Sync(file.get()) != 0)
        return CutLastLine();
    file.reset();
    RemoveFile(copyPath);
    SyncFolderOf(copyPath);
    return MarkCutLastLine(path);
}

} // namespace tavrelo
