// The operating system's lock on an open file: one holder at a time, the file's words
// readable by whoever finds it held and its holder told by the system, a name that is
// no regular file of its own reported without being opened or written, and a held
// file removed only by its holder.
#include "platform/FileLock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavrelo;

namespace {

class LockFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrelo-lock-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        lock = (folder / "Tavrelo.lock").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::string lock;
};

} // namespace

TEST_F(LockFolder, OneHolderAtATimeAndItsWordsAreRead)
{
    FileLock first(lock);
    ASSERT_EQ(first.state(), FileLock::State::Held);
    ASSERT_TRUE(first.write("4242\ntavrelo\nvm\n"));
    ASSERT_TRUE(first.write("17\ntavrelo\nvm\n")); // shorter: nothing of the old words stays

    FileLock second(lock); // another opening, as another process makes
    EXPECT_EQ(second.state(), FileLock::State::HeldByAnother);
    EXPECT_EQ(second.contents(), "17\ntavrelo\nvm\n");
    EXPECT_EQ(second.holder(), ::getpid()); // the system's answer, not the words'
    EXPECT_FALSE(second.write("mine"));

    first.release(true);
    EXPECT_FALSE(std::filesystem::exists(lock));
    FileLock third(lock);
    EXPECT_EQ(third.state(), FileLock::State::Held);
    EXPECT_EQ(third.contents(), "");
}

TEST_F(LockFolder, ALeftFileIsTakenAsItIsAndKeptWhenReleasedSo)
{
    std::ofstream(lock, std::ios::binary) << std::string("\0\0\xff\n", 4);
    {
        FileLock taken(lock);
        EXPECT_EQ(taken.state(), FileLock::State::Held);
        EXPECT_EQ(taken.contents(), std::string("\0\0\xff\n", 4));
    }
    EXPECT_TRUE(std::filesystem::exists(lock));
}

// A link in the lock file's place would have the lock's words written into the file
// it leads to (a user's coordinate list linked there): it is refused, and that file
// keeps its bytes.
TEST_F(LockFolder, NamesThatAreNoFileOfTheirOwnAreReportedUnopened)
{
    const std::string list = (folder / "punkter.koo").string();
    const std::string points = "P1,6500100.000,600200.000,12.500,TRE\r\nP2,6500110.000,600210.000,13.250,HUS\r\n";
    const struct {
        const char* name;
        void (*make)(const std::string& lock, const std::string& list);
        FileLock::Kind kind;
        unsigned long names;
    } cases[] = {
        {"named pipe", [](const std::string& p, const std::string&) { ::mkfifo(p.c_str(), 0644); },
         FileLock::Kind::Pipe, 1},
        {"folder", [](const std::string& p, const std::string&) { std::filesystem::create_directory(p); },
         FileLock::Kind::Folder, 2},
        {"link to a device", [](const std::string& p, const std::string&) { std::filesystem::create_symlink("/dev/null", p); },
         FileLock::Kind::Link, 1},
        {"link that leads nowhere", [](const std::string& p, const std::string&) { std::filesystem::create_symlink("gone/x", p); },
         FileLock::Kind::Link, 1},
        {"link to a coordinate list", [](const std::string& p, const std::string& l) { std::filesystem::create_symlink(l, p); },
         FileLock::Kind::Link, 1},
        {"second name of a coordinate list", [](const std::string& p, const std::string& l) { std::filesystem::create_hard_link(l, p); },
         FileLock::Kind::HardLink, 2},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(lock);
        std::ofstream(list, std::ios::binary | std::ios::trunc) << points;
        c.make(lock, list);
        FileLock refused(lock);
        EXPECT_EQ(refused.state(), FileLock::State::NotAFile) << c.name;
        EXPECT_EQ(refused.kind(), c.kind) << c.name;
        if (c.kind == FileLock::Kind::HardLink)
            EXPECT_EQ(refused.names(), c.names) << c.name;
        EXPECT_EQ(refused.contents(), "") << c.name;
        EXPECT_FALSE(refused.write("4242\ntavrelo\nvm\n")) << c.name;
        refused.release(true);
        EXPECT_TRUE(std::filesystem::is_symlink(lock) || std::filesystem::exists(lock)) << c.name;
        std::ifstream kept(list, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), points) << c.name;
    }
}

TEST_F(LockFolder, AFolderThatTakesNoFileHasNoPlaceForOne)
{
    std::ofstream((folder / "blocker").string()) << "x";
    FileLock none((folder / "blocker" / "Tavrelo.lock").string());
    EXPECT_EQ(none.state(), FileLock::State::NoPlace);
    EXPECT_NE(none.error(), 0);
}
