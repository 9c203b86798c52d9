// Preloaded (LD_PRELOAD) into copies of the program by the lock tests: the copy's first
// flock of its Tavrelo.lock waits TAVRELO_PAUSE_BEFORE_LOCK_MS first, as a copy on a
// machine too loaded to run it may wait between opening the file and locking it. It
// says on standard error when it starts to wait, so that the test knows that the
// copy has the file open. The program itself is the one the user starts.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int flock(int fd, int operation)
{
    using Flock = int (*)(int, int);
    static const Flock real = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
    static bool paused = false;
    const char* pause = std::getenv("TAVRELO_PAUSE_BEFORE_LOCK_MS");
    if (!paused && pause) {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        char target[4096];
        const ssize_t n = ::readlink(link, target, sizeof target - 1);
        if (n > 0) {
            target[n] = '\0';
            if (std::strstr(target, "/Tavrelo.lock")) {
                paused = true;
                std::fprintf(stderr, "Tavrelo.lock opened; locked in %s ms\n", pause);
                std::fflush(stderr);
                ::usleep(static_cast<useconds_t>(std::atoi(pause)) * 1000);
            }
        }
    }
    return real(fd, operation);
}
