/*
 * Tests the file helpers of engine::Files on real files in a temporary folder: looking up, reading
 * text, atomic writing, renaming, keeping damaged files aside and sweeping up old temporaries. A
 * test sets up files with the plain helpers WriteText and ReadText, calls one engine function and
 * checks both its result and what is left on the disk. Two tests fork a child whose file size
 * limit cuts a save short, one letting the write fail and the other letting the kernel kill the
 * writer.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/platform/Files.h"
#include "src/support/TempDataDir.h"

namespace {

using testsupport::ReadText;
using testsupport::WriteText;

// Counts the folder's direct entries without going into subfolders. Names that begin with a dot
// count too, which is what makes a leftover temporary show up.
size_t CountEntries(const std::string& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

class FilesTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so no test sees another's files.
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
    // "blocker" is a regular file, so nothing can be created beneath it.
    EXPECT_FALSE(engine::Files::CreateDirectories(dir.File("blocker/sub"), &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(FilesTest, ReadTextHonoursByteOrderMarks) {
    struct Case {
        const char* name;
        // A std::string, because the UTF-16 samples hold zero bytes.
        std::string bytes;
        std::string text;
    };
    // The UTF-16 samples give their length, 8 bytes: a two-byte mark and three two-byte
    // characters. Without it the string would end at the first zero byte. The middle character,
    // E9, takes two bytes in UTF-8, C3 A9, so the expected text shows a real conversion and not
    // just dropped zeros.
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
    // One byte above the limit, the smallest size that is over it.
    std::filesystem::resize_file(dir.File("big.json"), engine::Files::maxTextBytes + 1);
    EXPECT_FALSE(engine::Files::ReadText(dir.File("big.json"), text, &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST_F(FilesTest, WriteAtomicCreatesFoldersAndReplacesWithoutTrace) {
    const std::string file = dir.File("deep/er/save.json");
    // The first text is much longer than the second, so any of its 5000 bytes surviving the
    // replacement would show in the comparison.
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
        // SIGXFSZ is ignored first because its default action would kill the child; ignored, it
        // lets write() return an error that WriteAtomic can report. The 100000 bytes written below
        // are far above this limit of 4096.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        // The outcome travels to the parent as the exit code: 0 for the expected failure, 1 if the
        // write succeeded, 2 for another message. _exit skips the exit handlers and buffered
        // output that the child copied from the test program.
        bool ok = engine::Files::WriteAtomic(file, std::string(100000, 'n'), &error);
        ::_exit(ok ? 1 : (error.find("Cannot write") != std::string::npos ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child ended by itself and not by a signal.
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
    // "a" has already been moved away, so this rename has no source.
    EXPECT_FALSE(engine::Files::Rename(dir.File("a"), dir.File("c"), &error));
    EXPECT_FALSE(error.empty());
}

// The same file is damaged and kept aside three times. The first copy gets the plain suffix and
// later ones a number counting from 2. Comparing each copy's text afterwards shows that none was
// written over.
TEST_F(FilesTest, KeepAsideNeverReplacesAnEarlierCopy) {
    const std::string file = dir.File("GameData.json");
    const char* const contents[] = {"first damage", "second damage", "third damage"};
    std::vector<std::string> kept;
    for (const char* text : contents) {
        WriteText(file, text);
        std::string keptAs, error;
        ASSERT_TRUE(engine::Files::KeepAside(file, "damaged", &keptAs, &error)) << error;
        EXPECT_FALSE(engine::Files::Exists(file));
        kept.push_back(keptAs);
    }
    EXPECT_EQ(kept, (std::vector<std::string>{file + ".damaged", file + ".damaged-2", file + ".damaged-3"}));
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(ReadText(kept[i]), contents[i]);

    std::string keptAs, error;
    EXPECT_FALSE(engine::Files::KeepAside(dir.File("missing.json"), "damaged", &keptAs, &error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

TEST(AtomicTemporaryName, OnlyTheWritersOwnNamesMatch) {
    // A matching name has a leading dot, a file name, ".tmp-" and exactly six letters or digits.
    // The near misses break one part each: no dot, no "tmp-", five characters, seven, a hyphen
    // among the six, or no file name before ".tmp-".
    const std::pair<const char*, bool> cases[] = {
        {".GameData.json.tmp-a1B2c3", true},
        {".p.tmp-ZZZZZZ", true},
        {"GameData.json.tmp-a1B2c3", false},
        {".GameData.json.a1B2c3", false},
        {".GameData.json.tmp-a1B2c", false},
        {".GameData.json.tmp-a1B2c3x", false},
        {".GameData.json.tmp-a1B-c3", false},
        {".tmp-a1B2c3", false},
        {"GameData.json", false},
        {"GameData.json.damaged", false},
    };
    for (auto& [name, ours] : cases) EXPECT_EQ(engine::Files::IsAtomicTemporary(name), ours) << name;
}

// A save killed by the kernel halfway through its write leaves its temporary; start-up removes it
// once it is old, and nothing that is not the writer's own.
TEST_F(FilesTest, StaleTemporariesOfKilledSavesAreRemovedAndNothingElse) {
    const std::string file = dir.File("save.json");
    WriteText(file, "{\"old\":true}");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{4096, 4096}; // SIGXFSZ's default action kills the writer midway
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Should the write return after all, the child exits normally, and the WIFSIGNALED check
        // in the parent stops the test.
        engine::Files::WriteAtomic(file, std::string(100000, 'n'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The suffix of the temporary is not known beforehand, so it is found as the one entry that is
    // not save.json.
    std::vector<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename() != "save.json") left.push_back(e.path().filename().string());
    ASSERT_EQ(left.size(), 1u) << "the killed save left its temporary";
    EXPECT_TRUE(engine::Files::IsAtomicTemporary(left[0])) << left[0];

    // Taken from the file system's own clock, the one last_write_time works with. An hour back is
    // old enough for staleTemporaryAge, as the removal below shows.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(dir.File(left[0]), old);
    // This name matches the writer's pattern, so its recent time alone keeps it.
    WriteText(dir.File(".save.json.tmp-Fresh1"), "a save under way in another process");
    // This one and the next are made old below, so their names alone keep them: one lacks the
    // leading dot, the other has two characters after "tmp-" instead of six.
    WriteText(dir.File("notes.tmp-abcdef"), "not ours");
    WriteText(dir.File(".save.json.tmp-ab"), "not ours either");
    std::filesystem::last_write_time(dir.File("notes.tmp-abcdef"), old);
    std::filesystem::last_write_time(dir.File(".save.json.tmp-ab"), old);
    // Old and with a matching name, but one level down: the sweep stays in the folder it is given.
    WriteText(dir.File("elsewhere/.other.tmp-Abcdef"), "below the folder");
    std::filesystem::last_write_time(dir.File("elsewhere/.other.tmp-Abcdef"), old);
    std::filesystem::create_symlink(dir.File("save.json"), dir.File(".link.tmp-Abcdef"));

    // The result is the number of files removed, here just the killed save's temporary.
    EXPECT_EQ(engine::Files::RemoveStaleTemporaries(dir.path(), engine::Files::staleTemporaryAge), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.File(left[0])));
    // symlink_status looks at the link itself, so the check of ".link.tmp-Abcdef" does not depend
    // on the file it points to.
    for (const char* kept : {"save.json", ".save.json.tmp-Fresh1", "notes.tmp-abcdef", ".save.json.tmp-ab",
                             "elsewhere/.other.tmp-Abcdef", ".link.tmp-Abcdef"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir.File(kept)))) << kept;
    EXPECT_EQ(ReadText(file), "{\"old\":true}");
}

} // namespace
