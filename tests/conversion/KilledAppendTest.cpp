// An append of received data killed in the middle of its write (a kill, a crash, the
// power lost) leaves its temporary file beside the target. The next write of that
// target removes it, as its process no longer runs on this computer; the temporary
// files of another computer that shares the folder, of a process that runs here, and
// those named before names carried a computer stay. The kill is real: the test program
// starts itself again with a limit on the size of a file, and the system ends it
// (SIGXFSZ) in the middle of the append's write.
#include "CoordTestSupport.h"

#include "conversion/ConversionDispatch.h"
#include "platform/ByteSink.h"
#include "platform/LineReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace tavrelo;
using tavrelo::testing::NoWindows;

namespace {

// Set, to the folder, in the run that is killed.
constexpr const char* kKilledRun = "TAVRELO_TEST_KILLED_APPEND";
constexpr rlim_t kLargestFile = 64 * 1024;

// Received data appended to target by the copy rule, as a download of "Other" stores it.
void Append(const std::string& input, const std::string& target)
{
    ProgramState state;
    state.OutputFileMode = 1;
    RecordingInteraction ui;
    ConversionContext context(state, ui);
    NoWindows host;
    ConvertReceivedFile(context, host, DispatchRequest{2, 0, input, target});
}

std::set<std::string> TemporariesOf(const std::filesystem::path& folder, const std::string& target)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(target + ".tmp", 0) == 0)
            names.insert(entry.path().filename().string());
    return names;
}

// This test program again, only this case, in the killed run's environment, its files
// no larger than kLargestFile. Between fork and exec the child makes system calls only.
int RunKilled(const std::string& folder)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = "--gtest_filter=" + std::string(info->test_suite_name()) + "." + info->name();
    std::vector<std::string> environment{std::string(kKilledRun) + "=" + folder};
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string name = self;
    std::string word = filter;
    char* argv[] = {name.data(), word.data(), nullptr};
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{kLargestFile, kLargestFile};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_DFL); // an ignored signal would stay ignored past exec

        ::execve(self.c_str(), argv, envp.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

} // namespace

TEST(KilledAppend, TheNextWriteOfTheTargetRemovesWhatItLeft)
{
    if (const char* folder = std::getenv(kKilledRun)) {
        const std::filesystem::path killed = folder;
        Append((killed / "Pemdrix.tem").string(), (killed / "job.txt").string());
        return; // reached only when the limit did not end this run
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrelo-killed-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const std::string target = (folder / "job.txt").string();
    const std::string input = (folder / "Pemdrix.tem").string();
    std::ofstream(target, std::ios::binary) << "P1,6500100.000,600200.000,10.000,OLD\r\n";
    {
        std::ofstream received(input, std::ios::binary);
        for (int i = 0; i < 4000; ++i) // some 160 kB, past the killed run's limit
            received << "P" << i + 2 << ",6500110.000,600190.000,11.000,WALL\r\n";
    }
    const int status = RunKilled(folder.string());
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    const std::set<std::string> left = TemporariesOf(folder, "job.txt");
    ASSERT_EQ(left.size(), 1u);
    const std::string here = "_" + TemporaryNameComputer();
    EXPECT_TRUE(left.begin()->size() > here.size() &&
                left.begin()->compare(left.begin()->size() - here.size(), here.size(), here) == 0)
        << *left.begin();

    const std::set<std::string> others{
        "job.txt.tmp999999999_0_other-computer",                   // another computer's
        "job.txt.tmp" + std::to_string(::getppid()) + "_0" + here, // a process that runs here
        "job.txt.tmp999999999_0",                                  // named before names carried a computer
    };
    for (const std::string& name : others)
        std::ofstream((folder / name).string()) << "held\r\n";
    std::ofstream(input, std::ios::binary) << "P9,6500120.000,600180.000,12.000,POLE\r\n";
    Append(input, target);
    std::string written;
    ReadWholeFile(target, written);
    EXPECT_EQ(written, "P1,6500100.000,600200.000,10.000,OLD\r\nP9,6500120.000,600180.000,12.000,POLE\r\n");
    EXPECT_EQ(TemporariesOf(folder, "job.txt"), others);
    std::filesystem::remove_all(folder);
}
