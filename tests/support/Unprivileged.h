#pragma once
// Cases that must meet permissions as a user does (a read-only file, a device the user
// may not open). Root may open any file, so when the suite runs as root (as it does in
// CI) such a case starts its own test program again, afresh, with only that case named
// on its command line; the new run becomes the user "nobody" before main(), so before
// Qt or the simulator start a thread, and its result is the case's result. Run by any
// other user, the case runs as it stands.
//
// A process that runs threads must not be forked to go on running C++ in the child: a
// lock another thread held at the fork (the allocator's, Qt's) never comes free there.
// So the child here does nothing but exec.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tavrelo::testing {

constexpr uid_t kNobody = 65534;
// Set in the environment of a run started again as nobody.
constexpr const char* kRunAsNobody = "TAVRELO_TEST_RUN_AS_NOBODY";

// Lets the unprivileged user reach and change folder (as the temporary folders of the
// tests are private to their owner).
inline void OpenFolderToEveryone(const std::string& folder)
{
    ::chmod(folder.c_str(), 0777);
}

// Drops this process to the unprivileged user: only system calls, so that a child
// between fork and exec may call it too. False when it could not.
inline bool DropToNobody()
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// The whole test program becomes the unprivileged user when it runs as root. Call it
// before any thread starts. "" when done (or not needed), else what failed.
inline std::string BecomeUnprivileged()
{
    if (::geteuid() != 0)
        return std::string();
    if (!DropToNobody())
        return "could not become an unprivileged user";
    ::setenv("HOME", "/tmp", 1); // root's home is closed to it
    ::unsetenv("XDG_RUNTIME_DIR");
    return std::string();
}

// True in a run that RunAgainAsNobody started.
inline bool IsRunAgainAsNobody()
{
    return std::getenv(kRunAsNobody) != nullptr;
}

// True where a case that must meet permissions as a user has to run again as nobody.
inline bool MustRunAgainAsNobody()
{
    return ::geteuid() == 0;
}

namespace detail {

inline bool BecomeNobodyWhenAsked()
{
    if (!IsRunAgainAsNobody())
        return true;
    const std::string failure = BecomeUnprivileged();
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::_Exit(126); // never run the case as root again
    }
    return true;
}

// Before main() in every test program that includes this file.
[[maybe_unused]] static const bool becameNobodyWhenAsked = BecomeNobodyWhenAsked();

} // namespace detail

// Starts this test program again as nobody with `arguments` (which name one case) and
// waits for it. "" when it ended well and its output shows the case `passed`, else what
// it said (a filter that picks no case also ends well).
inline std::string RunAgainAsNobody(const std::vector<std::string>& arguments,
                                    const std::function<bool(const std::string& said)>& passed)
{
    // Everything the child needs is made before the fork: it only execs.
    char self[4096] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return "this test program's own file is not known";
    std::vector<std::string> words = {self};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::string asNobody = std::string(kRunAsNobody) + "=1";
    std::vector<char*> envp;
    for (char** variable = environ; *variable; ++variable)
        envp.push_back(*variable);
    envp.push_back(asNobody.data());
    envp.push_back(nullptr);

    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return "no pipe for the run as nobody";
    const pid_t child = ::fork();
    if (child < 0)
        return "no process for the run as nobody";
    if (child == 0) {
        ::dup2(channel[1], 1);
        ::dup2(channel[1], 2);
        ::execve(self, argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(channel[1]);
    std::string said;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
        said.append(buffer, static_cast<size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && passed(said))
        return std::string();
    std::string command;
    for (const std::string& word : words)
        command += (command.empty() ? "" : " ") + word;
    const std::string end = WIFEXITED(status) ? "ended with " + std::to_string(WEXITSTATUS(status))
                                              : "was killed by signal " + std::to_string(WTERMSIG(status));
    return "the run as nobody (" + command + ") " + end + ":\n" + said;
}

} // namespace tavrelo::testing
