#pragma once
// The mark of a download's cut last line (MarkCutLastLine) made by this test program
// started afresh, and ended by the system in the middle of one of its writes, as a
// kill or a power cut ends it. The new run marks the file before main(), so before any
// thread starts, and ends; the child between fork and exec only sets its limits.
#include "conversion/CutLastLine.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tavrelo::testing {

// Set in the environment of the run that marks: the file to mark.
constexpr const char* kMarkFile = "TAVRELO_TEST_MARK_FILE";

namespace detail {

inline bool MarkWhenAsked()
{
    const char* path = std::getenv(kMarkFile);
    if (!path)
        return true;
    MarkCutLastLine(path);
    std::_Exit(0);
}

[[maybe_unused]] static const bool markedWhenAsked = MarkWhenAsked();

} // namespace detail

// Marks path in this program started again, every file it writes limited to limit
// bytes: the system ends it (SIGXFSZ) at its first write past the limit, once the
// bytes before the limit are written. True when it was ended so, false when it
// finished or could not be started.
inline bool MarkKilledAt(const std::string& path, rlim_t limit)
{
    char self[4096] = {};
    if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return false;
    char* argv[] = {self, nullptr};
    std::string marking = std::string(kMarkFile) + "=" + path;
    std::vector<char*> envp;
    for (char** variable = environ; *variable; ++variable)
        envp.push_back(*variable);
    envp.push_back(marking.data());
    envp.push_back(nullptr);
    const rlimit fileSize{limit, limit};
    const rlimit noCore{0, 0};
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;

    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::sigaction(SIGXFSZ, &byDefault, nullptr);
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        ::execve(self, argv, envp.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

} // namespace tavrelo::testing
