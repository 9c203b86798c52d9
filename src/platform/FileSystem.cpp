/*
 * Answers file-system questions with POSIX calls (stat, lstat, access, realpath, getcwd), handing
 * every path to the system through SystemFileName. Failures come back as RunError numbers through
 * RunErrorFromErrno, so a caller can report them as an open would. The checks that use stat follow
 * links, while NameTaken uses lstat. FolderOf and JoinPath split and join paths, and CanonicalPath
 * builds on both.
 */
#include "platform/FileSystem.h"

#include "platform/FileNames.h"
#include "platform/RunError.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrelo {

int OpenCheck(const std::string& path)
{
    // An empty name is refused as a bad name before the system is asked.
    if (path.empty())
        return RunError::BadFileName;
    struct stat st;
    const std::string name = SystemFileName(path);
    if (::stat(name.c_str(), &st) != 0) {
        const int failure = RunErrorFromErrno(errno);
        const std::string folder = FolderOf(path);
        // A missing file whose folder part is itself missing, or is not a folder, is reported as a
        // missing folder; a bare name with no folder part keeps FileNotFound.
        if (failure == RunError::FileNotFound && !folder.empty() && !IsDirectory(folder))
            return RunError::PathNotFound;
        return failure;
    }
    // stat follows links, so a link to a regular file passes, and anything else is refused here
    // without being opened.
    if (!S_ISREG(st.st_mode))
        return RunError::PathFileAccess;
    // Readability is checked on its own because stat succeeds on files the user may not read.
    if (::access(name.c_str(), R_OK) != 0)
        return RunErrorFromErrno(errno);
    return RunError::None;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(SystemFileName(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsWritableOrMissing(const std::string& path)
{
    const std::string name = SystemFileName(path);
    // A missing name fails the F_OK check and counts as writable without the second check.
    return ::access(name.c_str(), F_OK) != 0 || ::access(name.c_str(), W_OK) == 0;
}

int FolderWriteCheck(const std::string& folder)
{
#ifdef X_OK
    constexpr int kMakeFiles = W_OK | X_OK; // a file is made in a folder that may be written and searched
#else
    constexpr int kMakeFiles = W_OK;
#endif
    const std::string name = SystemFileName(folder);
    if (::access(name.c_str(), kMakeFiles) == 0)
        return RunError::None;
    // errno is still the one set by the failed access; ENOENT means the folder itself is missing.
    return errno == ENOENT ? RunError::PathNotFound : RunErrorFromErrno(errno);
}

bool IsDirectory(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(SystemFileName(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool NameTaken(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::lstat(SystemFileName(path).c_str(), &st) == 0;
}

bool RemoveFile(const std::string& path)
{
    return std::remove(SystemFileName(path).c_str()) == 0;
}

bool FileSize(const std::string& path, std::uint64_t& size)
{
    struct stat st;
    if (path.empty() || ::stat(SystemFileName(path).c_str(), &st) != 0)
        return false;
    size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

std::FILE* OpenFile(const std::string& path, const char* mode)
{
    return std::fopen(SystemFileName(path).c_str(), mode);
}

bool SeekFile(std::FILE* file, std::uint64_t offset)
{
    return ::fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

bool ResizeFile(std::FILE* file, std::uint64_t size)
{
    return ::ftruncate(::fileno(file), static_cast<off_t>(size)) == 0;
}

std::string FolderOf(const std::string& path)
{
    // Takes the last separator, e.g. "data/runs/x.csv" gives "data/runs/", and a bare "x.csv"
    // gives "".
    const size_t slash = path.find_last_of(kPathSeparator == '/' ? "/" : "\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // An empty folder yields the bare name, and a folder already ending in a separator gets no
    // second one.
    if (folder.empty() || folder.back() == kPathSeparator || folder.back() == '/')
        return folder + name;
    return folder + kPathSeparator + name;
}

namespace {

std::string fromSystem(const std::string& resolved)
{
    std::string path;
    // Falls back to the system's bytes when they have no Windows-1252 spelling.
    return FileNameFromSystem(resolved, path) ? path : resolved;
}

} // namespace

std::string CanonicalPath(const std::string& path)
{
    char resolved[PATH_MAX];
    // realpath succeeds only when the whole path exists.
    if (::realpath(SystemFileName(path).c_str(), resolved))
        return fromSystem(resolved);
    // The file does not exist yet: resolve its folder and keep the name.
    const std::string folder = FolderOf(path);
    // The name is what follows the folder part, e.g. "out/new.csv" gives folder "out/" and name
    // "new.csv".
    const std::string name = path.substr(folder.size());
    // A bare name resolves against the current folder.
    std::string base = folder.empty() ? "." : folder;
    if (::realpath(SystemFileName(base).c_str(), resolved))
        return JoinPath(fromSystem(resolved), name);
    // When not even the folder resolves, an absolute path is returned as written and a relative
    // one is joined to the current folder; if getcwd fails too, the path comes back unchanged.
    if (!path.empty() && path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    return ::getcwd(cwd, sizeof cwd) ? JoinPath(fromSystem(cwd), path) : path;
}

} // namespace tavrelo
