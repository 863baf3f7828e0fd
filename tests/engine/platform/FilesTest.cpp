#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Files.h"
#include "src/support/TempDataDir.h"

namespace {

using testsupport::ReadText;
using testsupport::WriteText;

size_t CountEntries(const std::string& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

class FilesTest : public ::testing::Test {
protected:
    testsupport::TempDataDir dir;
};

TEST_F(FilesTest, ExistsTellsFilesFromFoldersAndNothing) {
    WriteText(dir.File("a.json"), "{}");
    EXPECT_TRUE(engine::Files::Exists(dir.File("a.json")));
    EXPECT_FALSE(engine::Files::Exists(dir.File("missing.json")));
    EXPECT_FALSE(engine::Files::Exists(dir.path()));
    EXPECT_TRUE(engine::Files::DirectoryExists(dir.path()));
}

TEST_F(FilesTest, CreateDirectoriesMakesParentsAndFailsWhenAFileIsInTheWay) {
    EXPECT_TRUE(engine::Files::CreateDirectories(dir.File("x/y/z")));
    EXPECT_TRUE(engine::Files::DirectoryExists(dir.File("x/y/z")));
    EXPECT_TRUE(engine::Files::CreateDirectories(dir.File("x/y/z"))); // already there

    WriteText(dir.File("blocker"), "file");
    std::string error;
    EXPECT_FALSE(engine::Files::CreateDirectories(dir.File("blocker/sub"), &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(FilesTest, ReadTextHonoursByteOrderMarks) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"plain", "{\"a\":1}", "{\"a\":1}"},
        {"utf8 bom", "\xEF\xBB\xBF{\"a\":1}", "{\"a\":1}"},
        {"utf16 le", std::string("\xFF\xFE{\0\xE9\0}\0", 8), "{\xC3\xA9}"},
        {"utf16 be", std::string("\xFE\xFF\0{\0\xE9\0}", 8), "{\xC3\xA9}"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        WriteText(dir.File("t.txt"), c.bytes);
        std::string text, error;
        ASSERT_TRUE(engine::Files::ReadText(dir.File("t.txt"), text, &error)) << c.name << ": " << error;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST_F(FilesTest, ReadTextFailsWithTheReasonForMissingAndOversizedFiles) {
    std::string text, error;
    EXPECT_FALSE(engine::Files::ReadText(dir.File("none.json"), text, &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;

    // A sparse file: large on paper, nothing on the disk.
    WriteText(dir.File("big.json"), "{");
    std::filesystem::resize_file(dir.File("big.json"), engine::Files::maxTextBytes + 1);
    EXPECT_FALSE(engine::Files::ReadText(dir.File("big.json"), text, &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST_F(FilesTest, WriteAtomicCreatesFoldersAndReplacesWithoutTrace) {
    const std::string file = dir.File("deep/er/save.json");
    ASSERT_TRUE(engine::Files::WriteAtomic(file, std::string(5000, 'x')));
    ASSERT_TRUE(engine::Files::WriteAtomic(file, "short"));
    EXPECT_EQ(ReadText(file), "short");
    // Only the file itself: no temporary is left behind.
    EXPECT_EQ(CountEntries(dir.File("deep/er")), 1u);
}

TEST_F(FilesTest, WriteAtomicIntoAMissingLocationFailsAndChangesNothing) {
    WriteText(dir.File("blocker"), "a file, not a folder");
    std::string error;
    EXPECT_FALSE(engine::Files::WriteAtomic(dir.File("blocker/save.json"), "{}", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadText(dir.File("blocker")), "a file, not a folder");
}

// A disk that fills up halfway through the write: the file size limit makes write() fail with EFBIG
// after 4 KiB, even for root. Done in a child process so the limit touches nothing else.
TEST_F(FilesTest, WriteThatFailsMidwayLeavesTheOldFileWhole) {
    const std::string file = dir.File("save.json");
    const std::string old = "{\"old\":true}";
    WriteText(file, old);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        bool ok = engine::Files::WriteAtomic(file, std::string(100000, 'n'), &error);
        ::_exit(ok ? 1 : (error.find("Cannot write") != std::string::npos ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write succeeded, 2: wrong error";
    EXPECT_EQ(ReadText(file), old);
    EXPECT_EQ(CountEntries(dir.path()), 1u) << "the half-written temporary was not removed";
}

TEST_F(FilesTest, RenameMovesAFileAside) {
    WriteText(dir.File("a"), "A");
    ASSERT_TRUE(engine::Files::Rename(dir.File("a"), dir.File("b")));
    EXPECT_FALSE(engine::Files::Exists(dir.File("a")));
    EXPECT_EQ(ReadText(dir.File("b")), "A");
    std::string error;
    EXPECT_FALSE(engine::Files::Rename(dir.File("a"), dir.File("c"), &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
