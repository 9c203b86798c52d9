#include "platform/ByteSink.h"

#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/LineEnds.h"
#include "platform/LineReader.h"
#include "platform/RunError.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrelo {

void ByteSink::write(const char* data, size_t size)
{
    if (m_error != 0 || size == 0)
        return;
    fail(put(data, size));
}

void ByteSink::writeLine(const std::string& line)
{
    write(line.data(), line.size());
    writeLineEnd();
}

void ByteSink::writeLineEnd()
{
    write(kCrLf.data(), kCrLf.size());
}

FileSink::~FileSink()
{
    close();
}

bool FileSink::open(const std::string& path, Mode mode)
{
    return openSystemName(SystemFileName(path), mode);
}

bool FileSink::openSystemName(const std::string& systemName, Mode mode)
{
    close();
    m_file = std::fopen(systemName.c_str(), mode == Mode::Append ? "ab" : "wb");
    if (!m_file) {
        fail(RunErrorFromErrno(errno));
        return false;
    }
    std::setvbuf(m_file, nullptr, _IOFBF, 1 << 16);
    return true;
}

int FileSink::put(const char* data, size_t size)
{
    if (!m_file)
        return RunError::BadFileName;
    if (std::fwrite(data, 1, size, m_file) != size)
        return RunErrorFromErrno(errno);
    return 0;
}

bool FileSink::close()
{
    if (!m_file)
        return !failed();
    if (std::fflush(m_file) != 0)
        fail(RunErrorFromErrno(errno));
    if (std::fclose(m_file) != 0)
        fail(RunErrorFromErrno(errno));
    m_file = nullptr;
    return !failed();
}

namespace {

constexpr int kMostLinks = 40; // as the system's own limit on a chain of links

// The name a target finally leads to: symbolic links followed one by one, also a link
// to a file that does not exist yet. All in the system's bytes.
std::string followLinks(const std::string& path)
{
    std::string current = path;
    for (int depth = 0; depth < kMostLinks; ++depth) {
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), buffer, sizeof buffer - 1);
        if (length <= 0)
            return current;
        const std::string link(buffer, static_cast<size_t>(length));
        current = link[0] == '/' ? link : FolderOf(current) + link;
    }
    return current; // a loop of links: the open then fails as the system says
}

constexpr const char* kTemporaryMark = ".tmp";

size_t mostNameBytes(const std::string& folder)
{
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<size_t>(limit) : 255;
}

// The computer's letters a temporary name may hold: no "." (so the ".tmp" found last
// is the mark) and nothing a file system refuses.
bool computerNameLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// A name beside the target, unique on this computer, no longer than a name may be:
// a target name of 250 bytes gives a shorter start, not a name the system refuses.
// The name is the target's, ".tmp", the process number, "_", a count, "_" and the
// computer's name: a process number means something only on its own computer, and a
// folder may be shared by two.
std::string temporaryNameFor(const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(target);
    const std::string name = target.substr(folder.size());
    const std::string suffix = kTemporaryMark + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
                               TemporaryNameComputer();
    const size_t most = mostNameBytes(folder);
    const size_t keep = most > suffix.size() ? std::min(name.size(), most - suffix.size()) : 0;
    return folder + name.substr(0, keep) + suffix;
}

bool allDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether entry, a name in the target's folder, is one temporaryNameFor gives the
// target, whatever the process, the count and the computer; the process's number in
// *pid, the computer's name in *computer ("" in a name from before names carried it).
bool isTemporaryName(const std::string& entry, const std::string& targetName, size_t mostBytes, long* pid,
                     std::string* computer)
{
    const size_t mark = entry.rfind(kTemporaryMark);
    if (mark == std::string::npos)
        return false;
    const std::string suffix = entry.substr(mark + std::strlen(kTemporaryMark));
    const size_t underscore = suffix.find('_');
    const size_t second = underscore == std::string::npos ? underscore : suffix.find('_', underscore + 1);
    const std::string count =
        suffix.substr(underscore + 1, second == std::string::npos ? std::string::npos : second - underscore - 1);
    *computer = second == std::string::npos ? std::string() : suffix.substr(second + 1);
    if (underscore == std::string::npos || underscore > 9 || !allDigits(suffix.substr(0, underscore)) ||
        !allDigits(count) || (second != std::string::npos && computer->empty()) ||
        !std::all_of(computer->begin(), computer->end(), computerNameLetter))
        return false;
    *pid = std::stol(suffix.substr(0, underscore));
    const size_t suffixBytes = entry.size() - mark;
    const size_t keep = mostBytes > suffixBytes ? std::min(targetName.size(), mostBytes - suffixBytes) : 0;
    return mark == keep && entry.compare(0, mark, targetName, 0, keep) == 0;
}

// Whether the process that a temporary name carries still runs (this one does not
// count: a name of its own from before its start belongs to an earlier process).
bool stillRuns(long pid)
{
    return pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

int removeAbandonedOf(const std::string& path);

} // namespace

AtomicFile::AtomicFile(const std::string& target)
    : m_target(followLinks(SystemFileName(target))), m_temporary(temporaryNameFor(m_target))
{
    removeAbandonedOf(m_target); // a write of this target killed before its end left them
    struct stat info {};
    if (::stat(m_target.c_str(), &info) == 0) {
        // A pipe, a device or a folder is no file to replace, and a read-only file
        // is one the user has not allowed to change.
        if (!S_ISREG(info.st_mode)) {
            fail(RunError::PathFileAccess);
            m_done = true;
            return;
        }
        if (::access(m_target.c_str(), W_OK) != 0) {
            fail(RunErrorFromErrno(errno));
            m_done = true;
            return;
        }
        m_replaces = true;
        m_mode = info.st_mode & 07777;
        m_owner = info.st_uid;
        m_group = info.st_gid;
    }
    if (!m_sink.openSystemName(m_temporary, FileSink::Mode::Truncate))
        fail(m_sink.error());
}

AtomicFile::~AtomicFile()
{
    discard();
}

int AtomicFile::put(const char* data, size_t size)
{
    m_sink.write(data, size);
    return m_sink.error();
}

bool AtomicFile::commit()
{
    if (m_done)
        return !failed();
    if (!m_sink.close())
        fail(m_sink.error());
    if (!failed() && m_replaces) {
        // Another user's file written by root stays theirs; for everyone else the
        // owner cannot change, the call fails and the writer owns the new file.
        [[maybe_unused]] const bool owned = ::chown(m_temporary.c_str(), m_owner, m_group) == 0;
        if (::chmod(m_temporary.c_str(), m_mode) != 0)
            fail(RunErrorFromErrno(errno));
    }
    if (!failed() && std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        fail(RunErrorFromErrno(errno));
    if (failed())
        std::remove(m_temporary.c_str());
    m_done = true;
    return !failed();
}

void AtomicFile::discard()
{
    if (m_done)
        return;
    m_sink.close();
    std::remove(m_temporary.c_str());
    m_done = true;
}

namespace {

// The temporary files of path (a name in the system's bytes, links followed) that a
// process of this computer left when it ended before its commit(). Another computer's
// are left alone: its process numbers say nothing here. So are names without a
// computer's name (written before names carried it): whose they are cannot be told.
int removeAbandonedOf(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const std::string name = path.substr(folder.size());
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!listing)
        return 0;
    const size_t most = mostNameBytes(folder);
    const std::string here = TemporaryNameComputer();
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string found = entry->d_name;
        long pid = 0;
        std::string computer;
        struct stat info {};
        // A folder or a pipe of that name was never one of ours.
        if (isTemporaryName(found, name, most, &pid, &computer) && computer == here &&
            !stillRuns(pid) &&
            ::lstat((folder + found).c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) &&
            ::unlink((folder + found).c_str()) == 0)
            ++removed;
    }
    ::closedir(listing);
    return removed;
}

} // namespace

std::string TemporaryNameComputer()
{
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0 || host[0] == 0)
        return "computer";
    std::string name(host, std::min<size_t>(std::strlen(host), 63));
    std::replace_if(name.begin(), name.end(), [](char c) { return !computerNameLetter(c); }, '-');
    return name;
}

int RemoveAbandonedTemporaries(const std::string& target)
{
    return removeAbandonedOf(followLinks(SystemFileName(target)));
}

int WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    AtomicFile file(path);
    file.write(bytes);
    return file.commit() ? 0 : file.error();
}

int CopyFileAtomically(const std::string& from, const std::string& to, bool* readFailed)
{
    LineReader in(from);
    if (readFailed)
        *readFailed = !in.isOpen();
    if (!in.isOpen())
        return in.error();
    AtomicFile copy(to);
    std::string_view bytes;
    while (!copy.failed() && in.nextBytes(bytes))
        copy.write(bytes.data(), bytes.size());
    if (in.error() != 0) {
        if (readFailed)
            *readFailed = true;
        return in.error(); // the copy goes with its temporary file
    }
    return copy.commit() ? 0 : copy.error();
}

} // namespace tavrelo
