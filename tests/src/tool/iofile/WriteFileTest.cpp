/*
 * Exercises asynchronous JSON saving: the text written, the replacement of an older file, the
 * reported errors and what survives a save that is cut short. Requests go through the fixture's
 * writer, and frames are then run until the callback hands over the result. Two tests instead call
 * the static Write in a forked child, so that a size limit or a kill hits only that child while
 * the parent inspects the file afterwards.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <filesystem>
#include <future>
#include <optional>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/support/TempDataDir.h"
#include "tool/iofile/ReadFile.h"
#include "tool/iofile/WriteFile.h"

namespace {

using KTool::IoFile::ReadFile;
using KTool::IoFile::ResultWriteFile;
using KTool::IoFile::WriteFile;
using testsupport::PumpUntil;
using testsupport::ReadText;
using testsupport::WriteText;

class WriteFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        writer = world.CreateGameObject("Store")->AddComponent<WriteFile>();
        writer->path = "progress.json";
    }

    // Moves the tree into a request and runs frames until the callback has filled the local
    // result. The lambda captures that local by reference, so the wait must finish before this
    // returns; an empty optional means that no answer came.
    std::optional<ResultWriteFile> WriteAndWait(const std::string& file, engine::Json tree) {
        std::optional<ResultWriteFile> got;
        writer->StartWrite(file, std::move(tree), [&](const ResultWriteFile& r) { got = r; });
        // An accepted request must answer from a later frame, so a caller can finish its own
        // bookkeeping after StartWrite before the callback runs.
        EXPECT_FALSE(got) << "the callback ran inside its own request";
        EXPECT_TRUE(PumpUntil(world, [&] { return got.has_value(); }));
        EXPECT_FALSE(writer->IsRuning());
        return got;
    }

    testsupport::TempDataDir dir;
    // Declared after the directory, so it is destroyed first, and the writer it holds goes with
    // it.
    engine::World world;
    WriteFile* writer = nullptr;
};

TEST_F(WriteFileTest, WritesTheTreeInItsKeyOrderIntoAFolderItCreates) {
    engine::Json tree = engine::Json::object();
    // Zeta goes in before Alpha, so a tree that sorted its keys would give a different text below.
    tree["Zeta"] = 1;
    tree["Alpha"] = {{"Time", 12.34}, {"On", true}};
    auto r = WriteAndWait("saves/deep/progress.json", tree);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->IsComplete()) << r->error;
    EXPECT_EQ(ReadText(dir.File("saves/deep/progress.json")),
              "{\"Zeta\":1,\"Alpha\":{\"Time\":12.34,\"On\":true}}");
}

TEST_F(WriteFileTest, WritingOverALongerFileLeavesNoTraceOfIt) {
    // The old text is over 4000 characters and the new one is 9, so a write that did not drop the
    // old content would leave a long tail.
    WriteText(dir.File("progress.json"), "{\"old\":\"" + std::string(4000, 'o') + "\"}");
    auto r = WriteAndWait("progress.json", {{"new", 1}});
    ASSERT_TRUE(r && r->IsComplete());
    EXPECT_EQ(ReadText(dir.File("progress.json")), "{\"new\":1}");
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u) << "a temporary file was left behind";
}

TEST_F(WriteFileTest, WritingIntoAMissingLocationFailsAndKeepsWhatWasThere) {
    // A regular file takes the name that the path needs for a folder, so the folder cannot be
    // created and the write has to report an error.
    WriteText(dir.File("blocker"), "not a folder");
    WriteText(dir.File("progress.json"), "{\"kept\":1}");
    auto r = WriteAndWait("blocker/progress.json", {{"x", 1}});
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->IsComplete());
    EXPECT_FALSE(r->error.empty());
    EXPECT_EQ(ReadText(dir.File("blocker")), "not a folder");
    EXPECT_EQ(ReadText(dir.File("progress.json")), "{\"kept\":1}");
}

TEST_F(WriteFileTest, ATreeThatCannotBeSerialisedFailsBeforeTheFileIsTouched) {
    WriteText(dir.File("progress.json"), "{\"kept\":1}");
    // The bytes FF FE are not valid UTF-8, so the tree has no JSON text. The old content must
    // survive, which means serialising comes before opening the target.
    auto r = WriteAndWait("progress.json", {{"bad", std::string("\xFF\xFE", 2)}});
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->IsComplete());
    EXPECT_EQ(ReadText(dir.File("progress.json")), "{\"kept\":1}");
}

TEST_F(WriteFileTest, AWriteThatFailsMidwayLeavesTheOldFileWhole) {
    const std::string old = "{\"GameNormal\":{\"LevelCurrent\":41}}";
    WriteText(dir.File("progress.json"), old);
    WriteFile::StateData data{dir.File("progress.json"), {{"big", std::string(200000, 'b')}}, {}};
    // The data is built before the fork, so the child works on its own copy and the parent's
    // limits stay as they were.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The disk "fills up" after 4 KiB.
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past 4096 bytes returns an error instead of killing the
        // child, so Write can report it. The 200000-character value is sure to cross the limit.
        // The child leaves through _exit, which skips the destructors and exit handlers copied
        // from the parent, and code 0 stands for a reported failure.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(WriteFile::Write(data).IsComplete() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
    EXPECT_EQ(ReadText(dir.File("progress.json")), old);
}

TEST_F(WriteFileTest, BusyRefusalsNestedRequestsAndAMissingCallback) {
    std::optional<ResultWriteFile> first, second, inner;
    writer->StartWrite({{"n", 1}}, [&](const ResultWriteFile& r) {
        first = r;
        // The writer still counts as busy while a callback runs, so a request made from inside one
        // is refused; a follow-up save has to wait until the callback has returned.
        writer->StartWrite({{"n", 3}}, [&](const ResultWriteFile& r2) { inner = r2; });
    });
    writer->StartWrite(
        {{"n", 2}}, [&](const ResultWriteFile& r) { second = r; }, 7);
    // A refusal arrives inside StartWrite itself, before any frame, and carries the caller's state
    // (7) back.
    ASSERT_TRUE(second);
    EXPECT_EQ(second->error, "WriteFile is runing");
    EXPECT_EQ(std::any_cast<int>(second->state), 7);
    ASSERT_TRUE(PumpUntil(world, [&] { return first.has_value(); }));
    EXPECT_TRUE(first->IsComplete());
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->error, "WriteFile is runing");
    EXPECT_EQ(ReadText(dir.File("progress.json")), "{\"n\":1}");

    // Without a callback, the running flag is the only sign that the write has ended.
    writer->StartWrite({{"n", 4}}, nullptr);
    ASSERT_TRUE(PumpUntil(world, [&] { return !writer->IsRuning(); }));
    EXPECT_EQ(ReadText(dir.File("progress.json")), "{\"n\":4}");
}

TEST_F(WriteFileTest, WorkerAndTaskFailuresReportTheirTexts) {
    EXPECT_EQ(WriteFile::TaskRun(std::any()).error, "State is null or not WriteFile.StateData type");
    EXPECT_EQ(WriteFile::TaskRun(std::any(std::string("x"))).error,
              "State is null or not WriteFile.StateData type");

    writer->SetWorkerForTests(
        [](const std::any&) -> ResultWriteFile { throw std::runtime_error("worker died"); });
    auto r = WriteAndWait("progress.json", {{"a", 1}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->error, "Writing file exception: worker died");
    writer->SetWorkerForTests(nullptr);

    engine::TaskPool pool(1);
    std::promise<void> gate;
    // The pool's single worker waits on the gate, which keeps the write queued. CancelPending must
    // come before the gate opens, or the worker could start the write first.
    auto blocker = pool.Run([f = gate.get_future().share()] { f.wait(); });
    writer->SetTaskPool(&pool);
    std::optional<ResultWriteFile> canceled;
    writer->StartWrite({{"a", 1}}, [&](const ResultWriteFile& res) { canceled = res; });
    pool.CancelPending();
    gate.set_value();
    ASSERT_TRUE(PumpUntil(world, [&] { return canceled.has_value(); }));
    EXPECT_EQ(canceled->error, "Writing file canceled");

    // A pool that is shut down refuses at once, and the writer must not stay marked as running.
    pool.Shutdown();
    std::optional<ResultWriteFile> refused;
    writer->StartWrite({{"a", 1}}, [&](const ResultWriteFile& res) { refused = res; });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->error, "The task pool is shut down");
    EXPECT_FALSE(writer->IsRuning());
}

// A payload that tells whether it arrived whole: every copy of the marker must match "variant".
engine::Json Payload(int variant) {
    // The list makes a text of roughly 90 KB, so a save takes long enough for a kill to land
    // inside it.
    engine::Json levels = engine::Json::array();
    for (int i = 0; i < 3000; ++i)
        levels.push_back({{"Name", "Level_" + std::to_string(i)}, {"Star", variant}});
    return {{"GameNormal", {{"LevelCurrent", variant}, {"Levels", levels}}}, {"variant", variant}};
}

// Checks for both keys before indexing them, then compares each marker with "variant". The count
// of 3000 catches a shortened list whose remaining entries still agree.
bool Whole(const engine::Json& tree) {
    if (!tree.contains("variant") || !tree.contains("GameNormal")) return false;
    int v = tree["variant"];
    const auto& levels = tree["GameNormal"]["Levels"];
    if (tree["GameNormal"]["LevelCurrent"] != v || levels.size() != 3000) return false;
    for (const auto& l : levels)
        if (l["Star"] != v) return false;
    return true;
}

// Killing the process in the middle of a save loop, again and again, never leaves a progress file that
// is empty, unreadable or mixed from two saves.
TEST_F(WriteFileTest, AProcessKilledWhileSavingNeverLeavesABrokenFile) {
    const std::string file = dir.File("progress.json");
    WriteText(file, Payload(0).dump());
    std::vector<int> delaysMs = {1, 2, 3, 5, 8, 13, 21, 34, 2, 4};
    int variantsSeen = 0;
    for (size_t k = 0; k < delaysMs.size(); ++k) {
        // Copied out, because push_back may move the vector's storage. If nothing was seen before
        // the last run, doubled delays are appended: 4, 8, 16 and so on up to 4096 ms.
        const int delay = delaysMs[k];
        // A slow machine (or a sanitizer build) may not finish a save that soon: wait longer then.
        if (k + 1 == delaysMs.size() && variantsSeen == 0 && delay < 4000) delaysMs.push_back(delay * 2);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Variants run from 1 to 7, so 0 can only be the file written before the loop.
            for (int i = 1; i < 100000; ++i) WriteFile::Write({file, Payload(i % 7 + 1), {}});
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delay) * 1000);
        ::kill(child, SIGKILL);
        int status = 0;
        // Reaping the child first makes sure that it is gone before the file is read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        auto r = ReadFile::Read({file, {}});
        ASSERT_TRUE(r.IsComplete()) << r.error;
        ASSERT_TRUE(Whole(*r.data)) << "after a kill at " << delay << " ms the file is broken";
        // The file is not reset between runs, so once one save has landed, later runs count as
        // well.
        if ((*r.data)["variant"] != 0) ++variantsSeen;
    }
    EXPECT_GT(variantsSeen, 0) << "no save ever finished: the test proved nothing";
}

} // namespace
