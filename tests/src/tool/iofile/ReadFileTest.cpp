/*
 * Tests ReadFile, a component that reads a JSON file on a worker task and hands the result to a
 * callback during a later world frame. A request that cannot start is answered at once, inside
 * StartRead. The reader takes one request at a time and stays busy until the callback has
 * returned, so tests pump frames and then check that it is free. A read can complete and still
 * carry a damage text, when the file held something other than an object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <optional>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "src/support/TempDataDir.h"
#include "tool/iofile/ReadFile.h"

namespace {

using KTool::IoFile::ReadFile;
using KTool::IoFile::ResultReadFile;
using testsupport::PumpUntil;
using testsupport::WriteText;

class ReadFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        reader = world.CreateGameObject("Store")->AddComponent<ReadFile>();
        // Used by the StartRead calls that name no file.
        reader->path = "progress.json";
    }

    /// Reads and waits; the result comes back through the callback only.
    std::optional<ResultReadFile> ReadAndWait(const std::string& file) {
        std::optional<ResultReadFile> got;
        // The result must not arrive during StartRead itself, even for a missing file; PumpUntil
        // then runs frames until it does.
        reader->StartRead(file, [&](const ResultReadFile& r) { got = r; });
        EXPECT_FALSE(got) << "the callback ran inside its own request";
        EXPECT_TRUE(PumpUntil(world, [&] { return got.has_value(); }));
        EXPECT_FALSE(reader->IsRuning());
        return got;
    }

    // Declared before world and so destroyed after it: the reader is gone before its folder is
    // deleted.
    testsupport::TempDataDir dir;
    engine::World world;
    ReadFile* reader = nullptr;
};

TEST(ResultTest, AFailureNeverReadsAsSuccess) {
    // An empty error text would look like success, so the constructor for failures replaces it
    // with "Unknown".
    KTool::IoFile::Result failed("", {});
    EXPECT_EQ(failed.error, "Unknown");
    EXPECT_FALSE(failed.IsComplete());
    KTool::IoFile::Result ok(std::any(5));
    EXPECT_TRUE(ok.IsComplete());
    EXPECT_EQ(std::any_cast<int>(ok.state), 5);
    ResultReadFile readFailed("", {});
    EXPECT_EQ(readFailed.error, "Unknown");
    EXPECT_FALSE(readFailed.data);
    // Success is handed an array on purpose: the result must still hold an object, so callers can
    // look up keys without checking the type.
    ResultReadFile readOk = ResultReadFile::Success(engine::Json::array(), {});
    ASSERT_TRUE(readOk.data);
    EXPECT_TRUE(readOk.data->is_object());
}

// A missing file is an error with no data, unlike an empty file, which completes with an empty
// object.
TEST_F(ReadFileTest, AMissingFileIsNotFoundNotAnEmptySuccess) {
    auto r = ReadAndWait("progress.json");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->IsComplete());
    EXPECT_EQ(r->error, "File not found");
    EXPECT_FALSE(r->data);
}

TEST_F(ReadFileTest, TextThatIsNoObjectReadsAsAnEmptyDictionary) {
    const std::pair<const char*, std::string> cases[] = {
        {"zero length", ""}, {"a list", "[1,2]"}, {"broken", "{\"GameNormal\": {"},
        {"a number", "42"},  {"null", "null"},    {"a string", "\"x\""},
    };
    // Each round overwrites the same file and uses the same reader, so it also depends on the
    // round before having freed it.
    for (auto& [name, text] : cases) {
        WriteText(dir.File("progress.json"), text);
        auto r = ReadAndWait("progress.json");
        ASSERT_TRUE(r) << name;
        EXPECT_TRUE(r->IsComplete()) << name << ": " << r->error;
        ASSERT_TRUE(r->data) << name;
        EXPECT_TRUE(r->data->is_object() && r->data->empty()) << name;
    }
}

// The dictionary is empty either way; the reason tells the owner that the file held something it may
// want to keep.
TEST_F(ReadFileTest, TextThatIsNoObjectSaysWhy) {
    // Blank text counts as an empty file, not as damage. The random bytes are given with their
    // length of 13, because the zero byte among them would otherwise end the string after three
    // bytes.
    const struct {
        const char* name;
        std::string text;
        const char* damage; // a part of the reason; null: no damage
    } cases[] = {
        {"zero length", "", nullptr},
        {"white space only", " \n\t\r\n", nullptr},
        {"an object", "{\"a\": 1}", nullptr},
        {"a list", "[1,2]", "array, not an object"},
        {"half written", "{\"GameNormal\": {\"LevelSelect\": 3, \"Chap", "not JSON"},
        {"random bytes", std::string("\x9c\x01\xff\x00\x7f\x10garbage", 13), "not JSON"},
        {"a number beyond a double", "{\"a\": 1e400}", "not JSON"},
        {"nested a million deep", std::string(1000000, '[') + std::string(1000000, ']'), "nested deeper"},
    };
    for (const auto& c : cases) {
        WriteText(dir.File("progress.json"), c.text);
        auto r = ReadAndWait("progress.json");
        ASSERT_TRUE(r) << c.name;
        EXPECT_TRUE(r->IsComplete()) << c.name << ": " << r->error;
        ASSERT_TRUE(r->data && r->data->is_object()) << c.name;
        // A null damage demands an empty reason; otherwise it is enough that the reason contains
        // the given words.
        if (!c.damage)
            EXPECT_EQ(r->damage, "") << c.name;
        else
            EXPECT_NE(r->damage.find(c.damage), std::string::npos) << c.name << ": " << r->damage;
    }
}

TEST_F(ReadFileTest, AnObjectComesBackWithItsKeysInOrderAndTheStateUntouched) {
    // The text starts with a UTF-8 byte order mark, which the reader must skip. Key b stands
    // before a so that sorted keys would show up in the dump below.
    WriteText(dir.File("progress.json"), "\xEF\xBB\xBF{\"b\": 1, \"a\": [true, 2.5, \"t\"]}");
    std::optional<ResultReadFile> got;
    reader->StartRead([&](const ResultReadFile& r) { got = r; }, std::string("mine"));
    ASSERT_TRUE(PumpUntil(world, [&] { return got.has_value(); }));
    ASSERT_TRUE(got->IsComplete()) << got->error;
    EXPECT_EQ(got->data->dump(), "{\"b\":1,\"a\":[true,2.5,\"t\"]}");
    EXPECT_EQ(std::any_cast<std::string>(got->state), "mine");
}

TEST_F(ReadFileTest, AnInputErrorFailsWithItsOwnMessage) {
    WriteText(dir.File("progress.json"), "{");
    // Growing the file is a cheap way past the size limit: resize_file fills the added part with
    // zero bytes. The read must fail outright instead of completing with a damage text.
    std::filesystem::resize_file(dir.File("progress.json"), engine::Files::maxTextBytes + 10);
    auto r = ReadAndWait("progress.json");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->IsComplete());
    EXPECT_NE(r->error.find("too large"), std::string::npos) << r->error;
}

// The states 1 and 2 tell the requests apart: the refusal carries the 2 of the newcomer, and the
// first request's read is not disturbed.
TEST_F(ReadFileTest, ASecondRequestWhileBusyIsRefusedAtOnceAndTheFirstGoesOn) {
    WriteText(dir.File("progress.json"), "{\"a\":1}");
    std::optional<ResultReadFile> first, second;
    reader->StartRead([&](const ResultReadFile& r) { first = r; }, 1);
    EXPECT_TRUE(reader->IsRuning());
    reader->StartRead([&](const ResultReadFile& r) { second = r; }, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->error, "ReadFile is runing");
    EXPECT_EQ(std::any_cast<int>(second->state), 2);
    ASSERT_TRUE(PumpUntil(world, [&] { return first.has_value(); }));
    EXPECT_TRUE(first->IsComplete());
    EXPECT_EQ((*first->data)["a"], 1);
}

// The reader still counts as busy while its callback runs, so a follow-up read has to wait until
// the callback has returned.
TEST_F(ReadFileTest, ARequestFromInsideItsOwnCallbackIsRefused) {
    WriteText(dir.File("progress.json"), "{}");
    std::optional<ResultReadFile> inner;
    bool outerDone = false;
    reader->StartRead([&](const ResultReadFile&) {
        EXPECT_TRUE(reader->IsRuning());
        reader->StartRead([&](const ResultReadFile& r) { inner = r; });
        outerDone = true;
    });
    ASSERT_TRUE(PumpUntil(world, [&] { return outerDone; }));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->error, "ReadFile is runing");
    EXPECT_FALSE(reader->IsRuning());
}

// The worker takes its input as std::any and must answer an empty or wrongly typed one with an
// error result instead of throwing.
TEST_F(ReadFileTest, AWrongStateObjectIsRefusedByTheWorker) {
    EXPECT_EQ(ReadFile::TaskRun(std::any()).error, "State null or not ReadFile.StateData type");
    EXPECT_EQ(ReadFile::TaskRun(std::any(12)).error, "State null or not ReadFile.StateData type");
}

TEST_F(ReadFileTest, ATaskThatCannotStartFailsAtOnceAndFreesTheReader) {
    // A pool that is already shut down accepts no work, which makes the start itself fail.
    engine::TaskPool stopped(1);
    stopped.Shutdown();
    reader->SetTaskPool(&stopped);
    std::optional<ResultReadFile> got;
    reader->StartRead([&](const ResultReadFile& r) { got = r; });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, "The task pool is shut down");
    EXPECT_FALSE(reader->IsRuning());

    // The stopped pool is taken away first, so the next refusal comes from the disabled component
    // and not from the pool.
    reader->SetTaskPool(nullptr);
    reader->SetEnabled(false);
    got.reset();
    reader->StartRead([&](const ResultReadFile& r) { got = r; });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, "ReadFile is inactive");
    EXPECT_FALSE(reader->IsRuning());
}

TEST_F(ReadFileTest, ACanceledTaskReportsCanceled) {
    engine::TaskPool pool(1);
    std::promise<void> gate;
    // Occupies the pool's only thread until the gate opens, so the read queued next cannot begin.
    auto blocker = pool.Run([f = gate.get_future().share()] { f.wait(); });
    reader->SetTaskPool(&pool);
    std::optional<ResultReadFile> got;
    reader->StartRead([&](const ResultReadFile& r) { got = r; });
    pool.CancelPending(); // the read is still queued behind the blocker
    // Opened only after the cancel; the other way round, the freed thread could run the read
    // before it was canceled.
    gate.set_value();
    ASSERT_TRUE(PumpUntil(world, [&] { return got.has_value(); }));
    EXPECT_EQ(got->error, "Reading file canceled");
    EXPECT_FALSE(reader->IsRuning());
}

TEST_F(ReadFileTest, ATaskFailingOutsideTheGuardedCodeReportsTheException) {
    // Replaces the reading code with one that throws, so the exception has to travel out through
    // the task before the reader turns it into an error text.
    reader->SetWorkerForTests(
        [](const std::any&) -> ResultReadFile { throw std::runtime_error("worker died"); });
    auto r = ReadAndWait("progress.json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->error, "Reading file exception: worker died");
}

// Disabling holds the result back but does not drop it: for 20 frames no callback comes and the
// reader stays busy. Enabling it again delivers the result, and five more frames show that it
// comes only once.
TEST_F(ReadFileTest, AReadCutShortByDisablingReportsOnceEnabledAgain) {
    WriteText(dir.File("progress.json"), "{\"a\":1}");
    int calls = 0;
    reader->StartRead([&](const ResultReadFile& r) {
        ++calls;
        EXPECT_TRUE(r.IsComplete());
    });
    reader->SetEnabled(false);
    for (int i = 0; i < 20; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(reader->IsRuning());
    reader->SetEnabled(true);
    ASSERT_TRUE(PumpUntil(world, [&] { return calls > 0; }));
    for (int i = 0; i < 5; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(reader->IsRuning());
}

// The exception must not escape world.Frame, or PumpUntil would throw here. One more frame follows
// before the check that the reader is free again.
TEST_F(ReadFileTest, AThrowingCallbackStillFreesTheReader) {
    WriteText(dir.File("progress.json"), "{}");
    bool called = false;
    reader->StartRead([&](const ResultReadFile&) {
        called = true;
        throw std::runtime_error("store bug");
    });
    ASSERT_TRUE(PumpUntil(world, [&] { return called; }));
    world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(reader->IsRuning());
}

} // namespace
