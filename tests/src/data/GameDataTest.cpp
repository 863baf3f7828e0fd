/*
 * Runs GameData in a world with real files in a temporary directory, from the first read to the
 * saves that follow. Init starts a read that finishes while frames are pumped; the file is then
 * laid over the default data, and a mode the file lacked is marked as changed. Later frames hand
 * changes to the writer, one write at a time, and the tests compare the resulting file with what
 * went in. A file that can't be used is first kept under another name, and if that fails it is not
 * replaced. Only one store may exist at a time, so a restart is played by destroying the object
 * and running a frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "src/support/TempDataDir.h"

namespace {

using Tarnwick::Data::GameData;
using testsupport::LogContains;
using testsupport::PumpUntil;
using testsupport::ReadText;
using testsupport::WriteText;

// Small enough to count by hand: three story levels in two chapters, two levels for GameHurryUp,
// none for GameHardest and one for GameLimit. Level_1 occurs in both chapters, so a level is found
// only by chapter name and level name together. The large number is the greatest float, which any
// real time or rope length improves on.
const char* const smallDefaults = R"({
  "GameNormal": {"LevelSelect": 0, "LevelCurrent": 0, "Chapters": [
    {"Name": "Chapter_1", "Levels": [{"Name": "Level_1", "Star": 0, "Time": 3.4028235e+38, "RopeDistance": 3.4028235e+38},
                                     {"Name": "Level_2", "Star": 0, "Time": 3.4028235e+38, "RopeDistance": 3.4028235e+38}]},
    {"Name": "Chapter_2", "Levels": [{"Name": "Level_1", "Star": 0, "Time": 3.4028235e+38, "RopeDistance": 3.4028235e+38}]}]},
  "GameHurryUp": {"NewUnlock": false, "Levelcurrent": 0, "LevelSelect": 0, "Levels": ["Level_1", "Level_2"]},
  "GameHardest": {"NewUnlock": false, "Levelcurrent": 0, "LevelSelect": 0, "Levels": []},
  "GameLimit": {"NewUnlock": false, "Levelcurrent": 0, "LevelSelect": 0, "Levels": ["Level_1"]}
})";

class GameDataTest : public ::testing::Test {
protected:
    // Several tests check that a message was not logged, so the log has to start empty for each of
    // them.
    void SetUp() override {
        engine::Time::Reset();
        engine::Log::Clear();
    }

    /// A store object as the intro scene holds it.
    GameData* MakeStore(const std::string& defaults = smallDefaults) {
        auto* g = world.CreateGameObject("GameData");
        // Reader and writer get the same path, so what one store saves is what the next one reads.
        // File() looks for that name in the temporary directory.
        g->AddComponent<KTool::IoFile::ReadFile>()->path = "GameData.json";
        g->AddComponent<KTool::IoFile::WriteFile>()->path = "GameData.json";
        auto* data = g->AddComponent<GameData>();
        data->defaultData = defaults;
        return data;
    }

    // Ends with the first save done as well, so a test that continues from here starts with a file
    // on disk and no pending change. An ASSERT that fails in this helper leaves only the helper,
    // not the test that called it.
    void InitAndSettle(GameData* data) {
        data->Init();
        ASSERT_TRUE(PumpUntil(world, [&] { return data->IsInit(); }));
        Settle(data);
    }

    /// Runs frames until nothing is left to save.
    void Settle(GameData* data) {
        // Both conditions are needed. The change flag is cleared when a write starts, not when it
        // ends, so looking at the flag alone could return while the file is still being written.
        ASSERT_TRUE(PumpUntil(world, [&] { return !data->IsChange() && !data->Writer()->IsRuning(); }));
    }

    engine::Json File() { return engine::Json::parse(ReadText(dir.File("GameData.json"))); }

    // Declared before the world, so it is destroyed after it: the directory is still there while
    // the store and its writer go away.
    testsupport::TempDataDir dir;
    engine::World world;
};

TEST_F(GameDataTest, FirstRunWritesACompleteDefaultFile) {
    GameData* data = MakeStore("");
    // The inline text is empty here, so the defaults come from the data file at this path.
    data->defaultDataPath = "data/GameDefault";
    EXPECT_FALSE(data->ToDictionary()) << "nothing to write before initialisation";
    data->Init();
    // Init only starts the work. The store is ready after later frames, which is why every test
    // pumps the world before it uses the modes.
    EXPECT_FALSE(data->IsInit());
    ASSERT_TRUE(PumpUntil(world, [&] { return data->IsInit(); }));
    EXPECT_TRUE(LogContains("GameData Init Complete"));
    EXPECT_FALSE(LogContains("LevelData read file fail")) << "a first run is not an error";
    EXPECT_TRUE(data->IsChange());

    world.Frame(1.0f / 60.0f);
    // One frame may be enough for the worker to finish, so either a running writer or an existing
    // file proves that the write began.
    EXPECT_TRUE(data->Writer()->IsRuning() || engine::Files::Exists(dir.File("GameData.json")))
        << "the write starts in the frame after initialisation";
    Settle(data);

    engine::Json file = File();
    std::vector<std::string> keys;
    for (auto it = file.begin(); it != file.end(); ++it) keys.push_back(it.key());
    // This is not alphabetical order, so the comparison also shows that the Json type keeps
    // members in the order they were added.
    EXPECT_EQ(keys, (std::vector<std::string>{"GameNormal", "GameHurryUp", "GameHardest", "GameLimit"}));
    const auto& chapters = file["GameNormal"]["Chapters"];
    ASSERT_EQ(chapters.size(), 8u);
    for (size_t c = 0; c < 8; ++c) {
        EXPECT_EQ(chapters[c]["Name"], "Chapter_" + std::to_string(c + 1));
        ASSERT_EQ(chapters[c]["Levels"].size(), 12u);
        EXPECT_EQ(chapters[c]["Levels"][11]["Name"], "Level_12");
        EXPECT_EQ(chapters[c]["Levels"][0]["Star"], 0);
    }
    EXPECT_EQ(file["GameHurryUp"]["Levelcurrent"], 0);
    EXPECT_EQ(data->GameNormal().TotalLevel(), 96);
}

TEST_F(GameDataTest, InitTwiceStartsOneRead) {
    GameData* data = MakeStore();
    data->Init();
    // The second call comes while the read is under way and the third after it is complete.
    // Neither may reach the reader, which would log the message checked below.
    data->Init();
    ASSERT_TRUE(PumpUntil(world, [&] { return data->IsInit(); }));
    data->Init();
    EXPECT_FALSE(LogContains("ReadFile is runing"));
    EXPECT_FALSE(data->Reader()->IsRuning());
}

TEST_F(GameDataTest, TheFileOverlaysTheDefaultsByName) {
    // The chapters are stored in reverse and one level name has no default, so matching by
    // position would give other results. In default order Level_2 of Chapter_1 is index 1 and gets
    // 3 stars, and Level_1 of Chapter_2 is index 2 and gets 2. The other list in GameHurryUp must
    // be ignored.
    WriteText(dir.File("GameData.json"), R"({
      "GameNormal": {"LevelSelect": 1, "LevelCurrent": 2, "Chapters": [
        {"Name": "Chapter_2", "Levels": [{"Name": "Level_1", "Star": 2, "Time": 9.5, "RopeDistance": 4}]},
        {"Name": "Chapter_1", "Levels": [{"Name": "Level_2", "Star": 3}, {"Name": "Gone", "Star": 3}]}]},
      "GameHurryUp": {"NewUnlock": true, "Levelcurrent": 1, "LevelSelect": 1, "Levels": ["Other"]},
      "GameHardest": {"NewUnlock": false, "Levelcurrent": 0, "LevelSelect": 0, "Levels": []},
      "GameLimit": {"NewUnlock": false, "Levelcurrent": 0, "LevelSelect": 0, "Levels": ["Level_1"]},
      "FutureThing": {"kept": true}
    })");
    GameData* data = MakeStore();
    data->Init();
    ASSERT_TRUE(PumpUntil(world, [&] { return data->IsInit(); }));
    EXPECT_FALSE(data->IsChange()) << "every mode came from the file: nothing to write";
    auto& story = data->GameNormal();
    EXPECT_EQ(story.LevelCurrent(), 2);
    EXPECT_EQ(story.LevelSelect(), 1);
    EXPECT_EQ(story.GetDataLevel(1)->Star(), 3);
    EXPECT_EQ(story.GetDataLevel(2)->Star(), 2);
    EXPECT_EQ(story.GetDataLevel(2)->Time(), 9.5f);
    // This number reflects progress, not the size of the level lists: the same three-level story
    // without progress gives 0 in the test where GameLimit has no defaults.
    EXPECT_EQ(data->AllGameTotalLevel(), 3);

    int old = 0;
    // Loading left nothing to write, so a real change is needed before the file can be checked.
    // The selected level is index 1; it has 3 stars already, but its time drops from the default
    // to 3.
    story.CompleteLevel(1, 3.0f, 2.0f, old);
    Settle(data);
    engine::Json file = File();
    EXPECT_EQ(file["GameHurryUp"]["NewUnlock"], true);
    EXPECT_EQ(file["GameHurryUp"]["Levelcurrent"], 1);
    EXPECT_EQ(file["GameHurryUp"]["Levels"], engine::Json({"Level_1", "Level_2"}))
        << "levels come from the defaults";
    EXPECT_EQ(file["FutureThing"]["kept"], true) << "members this version does not know are kept";
    // Still two levels: the record named Gone matched no default and is not written back.
    EXPECT_EQ(file["GameNormal"]["Chapters"][0]["Levels"].size(), 2u);
}

TEST_F(GameDataTest, AModeMissingFromTheFileIsWrittenAtOnce) {
    WriteText(dir.File("GameData.json"),
              R"({"GameNormal": {"LevelSelect": 0, "LevelCurrent": 1, "Chapters": []}})");
    GameData* data = MakeStore();
    data->Init();
    ASSERT_TRUE(PumpUntil(world, [&] { return data->IsInit(); }));
    EXPECT_TRUE(data->IsChange());
    Settle(data);
    engine::Json file = File();
    EXPECT_TRUE(file.contains("GameHurryUp") && file.contains("GameHardest") && file.contains("GameLimit"));
    EXPECT_EQ(file["GameNormal"]["LevelCurrent"], 1);
}

TEST_F(GameDataTest, TwoChangesInOneFrameGiveOneWriteAndALaterChangeWaitsForIt) {
    GameData* data = MakeStore();
    InitAndSettle(data);

    // Atomic because the worker adds to it while the test thread reads it.
    std::atomic<int> writes{0};
    std::promise<void> gate;
    // A shared future can be copied into the worker function and waited on more than once. After
    // the gate opens, the second write passes through without stopping.
    std::shared_future<void> opened = gate.get_future().share();
    data->Writer()->SetWorkerForTests([&writes, opened](const std::any& state) {
        ++writes;
        opened.wait();
        return KTool::IoFile::WriteFile::TaskRun(state);
    });

    auto& story = data->GameNormal();
    int old = 0;
    // Both calls fall between two frames, so the store sees a single raised flag and starts a
    // single write.
    story.CompleteLevel(2, 5.0f, 1.0f, old);
    story.SelectLevel(0);
    world.Frame(1.0f / 60.0f);
    ASSERT_TRUE(data->Writer()->IsRuning());
    // The flag is already down while the write is still held. That leaves it free to record a
    // change made during the write, which would be lost if the flag were cleared at the end.
    EXPECT_FALSE(data->IsChange());

    story.CompleteLevel(3, 4.0f, 1.0f, old); // made while the write is held on the worker
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(data->IsChange()) << "waits for the writer";
    gate.set_value();
    Settle(data);
    EXPECT_EQ(writes, 2);
    // The first write carried 2 stars, so a 3 in the file shows that the second write took the
    // later state.
    EXPECT_EQ(File()["GameNormal"]["Chapters"][0]["Levels"][0]["Star"], 3);
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_EQ(writes, 2) << "nothing changed: nothing written";
}

TEST_F(GameDataTest, AFailedWriteIsLoggedAndRetriedOnlyAfterTheNextChange) {
    GameData* data = MakeStore();
    InitAndSettle(data);
    std::atomic<int> writes{0};
    // The replacement never touches the disk and reports an error text, which stands in for a full
    // device.
    data->Writer()->SetWorkerForTests([&writes](const std::any&) {
        ++writes;
        return KTool::IoFile::ResultWriteFile("No space left on device", {});
    });
    // Index 0 is selected already, yet the call still marks a change; the test relies on this to
    // trigger a write without altering any data.
    data->GameNormal().SelectLevel(0);
    Settle(data);
    EXPECT_TRUE(LogContains("LevelData write file fail: No space left on device"));
    // The failed write left the flag down. If the failure raised it again, these frames would
    // start one write after another on a full disk.
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_EQ(writes, 1);
    data->GameNormal().SelectLevel(0);
    Settle(data);
    EXPECT_EQ(writes, 2);
}

TEST_F(GameDataTest, AProgressFileThatCannotBeReadIsKeptAsideNotOverwritten) {
    WriteText(dir.File("GameData.json"), "{");
    // One byte above the text limit makes the read itself fail, before any parsing. Growing the
    // file this way avoids building the long text in memory.
    std::filesystem::resize_file(dir.File("GameData.json"), engine::Files::maxTextBytes + 1);
    GameData* data = MakeStore();
    InitAndSettle(data);
    EXPECT_TRUE(LogContains("LevelData read file fail: "));
    // A file that could not be read gets a different ending from one that was read but could not
    // be used, which is kept as damaged.
    EXPECT_TRUE(engine::Files::Exists(dir.File("GameData.json.unreadable")));
    EXPECT_EQ(std::filesystem::file_size(dir.File("GameData.json.unreadable")),
              engine::Files::maxTextBytes + 1);
    EXPECT_EQ(File()["GameNormal"]["Chapters"].size(), 2u) << "the defaults are saved beside it";
}

TEST_F(GameDataTest, ANonObjectFileFallsBackToTheDefaults) {
    WriteText(dir.File("GameData.json"), "[1,2]");
    GameData* data = MakeStore();
    InitAndSettle(data);
    // Reading succeeded and only the content is of the wrong kind, so the message for a failed
    // read must not appear.
    EXPECT_FALSE(LogContains("LevelData read file fail"));
    EXPECT_TRUE(File().is_object());
    EXPECT_EQ(data->GameNormal().TotalLevel(), 3);
}

TEST_F(GameDataTest, InvalidDefaultDataLeavesEveryModeEmpty) {
    GameData* data = MakeStore("{not json");
    InitAndSettle(data);
    EXPECT_EQ(data->GameNormal().TotalLevel(), 0);
    EXPECT_EQ(data->GameNormal().ChapterSelect(), -1);
    EXPECT_EQ(data->AllGameTotalLevel(), 0);
    // Without levels a challenge stores -1 as its selection, while the story in the same file
    // keeps 0 and reports the missing selection through ChapterSelect.
    const engine::Json emptyChallenge = {
        {"NewUnlock", false}, {"Levelcurrent", 0}, {"LevelSelect", -1}, {"Levels", engine::Json::array()}};
    EXPECT_EQ(File(),
              engine::Json({{"GameNormal",
                             {{"LevelSelect", 0}, {"LevelCurrent", 0}, {"Chapters", engine::Json::array()}}},
                            {"GameHurryUp", emptyChallenge},
                            {"GameHardest", emptyChallenge},
                            {"GameLimit", emptyChallenge}}));
}

TEST_F(GameDataTest, AProgressFileFromBeforeTheChallengeStoresKeepsEveryValue) {
    // Written by the store as it was while the challenges were kept as raw objects and had no levels:
    // story progress, challenge values beyond their (then empty) level lists, a member of a later version.
    const std::string fixture =
        ReadText(std::string(LIFELINE_TEST_DATA) + "/progress/GameDataBeforeChallenges.json");
    WriteText(dir.File("GameData.json"), fixture);
    GameData* data = MakeStore("");
    // The shipped defaults are needed here: with the small ones a stored progress of 3 would be
    // clamped to the two levels of GameHurryUp and the comparison would fail.
    data->defaultDataPath = "data/GameDefault";
    data->Init();
    ASSERT_TRUE(PumpUntil(world, [&] { return data->IsInit(); }));

    auto& story = data->GameNormal();
    EXPECT_EQ(story.LevelSelect(), 40);
    EXPECT_EQ(story.LevelCurrent(), 41);
    auto& hurryUp = data->GameHurryUp();
    EXPECT_TRUE(hurryUp.NewUnlock());
    EXPECT_EQ(hurryUp.LevelCurrent(), 3);
    EXPECT_EQ(hurryUp.LevelSelect(), 2);
    EXPECT_GE(hurryUp.Count(), 20) << "the shipped levels, not the file's empty list";
    EXPECT_EQ(data->GameHardest().LevelCurrent(), 1);
    EXPECT_EQ(data->GameHardest().LevelSelect(), 1);
    EXPECT_EQ(data->GameLimit().LevelCurrent(), 0);
    EXPECT_FALSE(data->IsChange()) << "every mode came from the file";
    // The value is true already, so the call causes a save without changing anything that is
    // compared afterwards.
    hurryUp.SetNewUnlock(true); // any change writes the whole file
    Settle(data);

    // Every stored value reads back from the new file (the challenges' level lists excepted).
    const engine::Json before = engine::Json::parse(fixture);
    const engine::Json after = File();
    EXPECT_EQ(after["GameNormal"]["LevelSelect"], before["GameNormal"]["LevelSelect"]);
    EXPECT_EQ(after["GameNormal"]["LevelCurrent"], before["GameNormal"]["LevelCurrent"]);
    const auto& chaptersBefore = before["GameNormal"]["Chapters"];
    const auto& chaptersAfter = after["GameNormal"]["Chapters"];
    ASSERT_EQ(chaptersAfter.size(), chaptersBefore.size());
    // Whole chapters are compared by position, so names, order, stars, times and rope lengths all
    // have to survive the round trip.
    for (size_t c = 0; c < chaptersBefore.size(); ++c) EXPECT_EQ(chaptersAfter[c], chaptersBefore[c]);
    for (const char* key : {"GameHurryUp", "GameHardest", "GameLimit"})
        for (const char* member : {"NewUnlock", "Levelcurrent", "LevelSelect"}) {
            SCOPED_TRACE(std::string(key) + "." + member);
            EXPECT_EQ(after[key][member], before[key][member]);
        }
    EXPECT_EQ(after["Shop"], before["Shop"]) << "members of a later version stay";
    EXPECT_EQ(after["GameHurryUp"]["Levels"].size(), static_cast<size_t>(hurryUp.Count()));
}

TEST_F(GameDataTest, AChallengeMissingFromTheDefaultDataIsNotTakenFromTheFile) {
    engine::Json defaults = engine::Json::parse(smallDefaults);
    // The file offers six levels and progress 5 for a mode the defaults don't have. With no levels
    // of its own the mode ends at 0 and -1, and the save replaces the six names with an empty
    // list.
    defaults.erase("GameLimit");
    WriteText(dir.File("GameData.json"), R"({
      "GameLimit": {"NewUnlock": true, "Levelcurrent": 5, "LevelSelect": 4, "Levels": ["A", "B", "C", "D", "E", "F"]}
    })");
    GameData* data = MakeStore(defaults.dump());
    InitAndSettle(data);
    auto& limit = data->GameLimit();
    EXPECT_EQ(limit.Count(), 0) << "levels never come from the file";
    EXPECT_EQ(limit.LevelCurrent(), 0);
    EXPECT_EQ(limit.LevelSelect(), -1);
    EXPECT_EQ(limit.GetLevelPrefab(), nullptr);
    EXPECT_EQ(File()["GameLimit"]["Levels"], engine::Json::array());
    EXPECT_EQ(data->AllGameTotalLevel(), 0);
}

TEST_F(GameDataTest, PopupCountersAreClampedAndStartFreshEachRun) {
    GameData* data = MakeStore();
    // The counters are read without running a frame first, so their starting values don't depend
    // on the file.
    data->Init();
    EXPECT_EQ(data->LevelJoinYouCrew(), 0);
    EXPECT_EQ(data->LevelGivesGift(), 4);
    EXPECT_EQ(data->LevelRate(), -1);
    // The lower bounds differ: LevelRate may go down to -1, its starting value, while the other
    // two stop at 0.
    data->SetLevelRate(-5);
    EXPECT_EQ(data->LevelRate(), -1);
    data->SetLevelGivesGift(-1);
    EXPECT_EQ(data->LevelGivesGift(), 0);
    data->SetLevelJoinYouCrew(-3);
    EXPECT_EQ(data->LevelJoinYouCrew(), 0);
    data->SetLevelRate(6);
    data->SetLevelJoinYouCrew(2);
    InitAndSettle(data);
    EXPECT_FALSE(File().dump().find("LevelRate") != std::string::npos) << "counters live in memory only";

    // A restart: the store goes and a new one comes.
    engine::Destroy(data->gameObject());
    // The old store has to be gone before the next one is added, or the new one would count as a
    // duplicate.
    world.Frame(1.0f / 60.0f);
    auto* again = world.CreateGameObject("GameData")->AddComponent<GameData>();
    again->defaultData = smallDefaults;
    again->Init();
    EXPECT_EQ(again->LevelJoinYouCrew(), 0);
    EXPECT_EQ(again->LevelGivesGift(), 4);
    EXPECT_EQ(again->LevelRate(), -1);
}

TEST_F(GameDataTest, OneStoreLivesAcrossScenesAndALaterCopyRemovesItself) {
    GameData* first = MakeStore();
    // The store is registered as soon as the component is added; neither Init nor a frame is
    // needed.
    EXPECT_EQ(GameData::Instance(), first);
    EXPECT_EQ(first->gameObject()->scene(), &world.persistentScene());
    auto* copyObject = world.CreateGameObject("GameData copy");
    auto* copy = copyObject->AddComponent<GameData>();
    // The copy knows at once that it is not the store, but its object leaves the world only with
    // the next frame. Until then code must not treat it as the instance.
    EXPECT_TRUE(copy->IsDuplicate());
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(GameData::Instance(), first);
    EXPECT_EQ(world.Find("GameData copy"), nullptr);
    engine::Destroy(first->gameObject());
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(GameData::Instance(), nullptr);
}

const char* const savedProgress =
    R"({"GameNormal": {"LevelSelect": 1, "LevelCurrent": 2, "Chapters": [{"Name": "Chapter_1", "Levels": [)"
    R"({"Name": "Level_1", "Star": 3, "Time": 4.5, "RopeDistance": 2.25}]}]}, "GameHurryUp": {"Levelcurrent": 1}})";

// One kind of damage, with the text in the file and what must be logged and played afterwards.
struct DamagedCase {
    const char* name;
    // A string with its own length, because one case holds a zero byte that would end a plain C
    // string early; that case passes its length of 12 explicitly.
    std::string text;
    const char* reason;    // a part of the logged reason
    int levelCurrentAfter; // what the store plays from: the readable part of the file, or the defaults
};

// Joins the fixture with the parameter interface, so the parameterised test can use MakeStore,
// Settle and File as the others do.
class GameDataDamagedFile : public GameDataTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(GameDataDamagedFile, IsKeptIntactBesideTheNewFile) {
    const DamagedCase& c = GetParam();
    WriteText(dir.File("GameData.json"), c.text);
    GameData* data = MakeStore();
    InitAndSettle(data);
    ASSERT_TRUE(engine::Files::Exists(dir.File("GameData.json.damaged")));
    EXPECT_EQ(ReadText(dir.File("GameData.json.damaged")), c.text) << "kept byte for byte";
    EXPECT_EQ(data->Damaged().KeptAs(), dir.File("GameData.json.damaged"));
    EXPECT_TRUE(LogContains("GameData: GameData.json ")) << "the log names the file";
    EXPECT_TRUE(LogContains(c.reason)) << "and the reason";
    EXPECT_TRUE(LogContains("kept as " + dir.File("GameData.json.damaged")));
    // Damage costs only the part it touches, provided the text parses. A chapter list of 7 still
    // leaves LevelCurrent at 1, and a broken GameLimit leaves the story at 2.
    EXPECT_EQ(data->GameNormal().LevelCurrent(), c.levelCurrentAfter);
    engine::Json file = File();
    EXPECT_EQ(file["GameNormal"]["Chapters"].size(), 2u) << "a whole new file beside the kept one";
    EXPECT_EQ(file["GameNormal"]["LevelCurrent"], c.levelCurrentAfter);
}

// HalfWritten cuts the text after 90 characters, just inside the word Levels. LevelCurrent 2
// stands before the cut, but the text as a whole no longer parses, so the defaults with 0 are
// used. 1e999 is above the range of a double and makes the whole text count as not JSON. The
// function at the end turns each case name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GameDataDamagedFile,
    ::testing::Values(
        DamagedCase{"HalfWritten", std::string(savedProgress).substr(0, 90), "not JSON", 0},
        DamagedCase{"NotAnObject", "[1, 2]", "array, not an object", 0},
        DamagedCase{"RandomBytes", std::string("\x8b\x00\xfe\x13{\"Game\x01\xff", 12), "not JSON", 0},
        DamagedCase{"NumberBeyondADouble", R"({"GameNormal": {"LevelCurrent": 1e999}})", "not JSON", 0},
        DamagedCase{"StoryNotAnObject", R"({"GameNormal": "lost", "GameHurryUp": {}})",
                    "holds string as \"GameNormal\", not an object", 0},
        DamagedCase{"ChaptersNotAList", R"({"GameNormal": {"LevelCurrent": 1, "Chapters": 7}})",
                    "\"GameNormal.Chapters\", not a list", 1},
        DamagedCase{
            "OneModeDamagedTheStoryKept",
            R"({"GameNormal": {"LevelSelect": 0, "LevelCurrent": 2, "Chapters": []}, "GameLimit": 3})",
            "holds number as \"GameLimit\", not an object", 2}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(GameDataTest, SeveralDamagedFilesAreKeptSideBySide) {
    const char* const damaged[] = {"{\"GameNormal\": {", "[\"second\"]", "third\x01"};
    for (const char* text : damaged) {
        // Replaces the good file saved in the previous round, so every pass meets new damage while
        // the earlier copies are still there.
        WriteText(dir.File("GameData.json"), text);
        GameData* data = MakeStore();
        InitAndSettle(data);
        engine::Destroy(data->gameObject()); // a restart
        world.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(ReadText(dir.File("GameData.json.damaged")), damaged[0]);
    EXPECT_EQ(ReadText(dir.File("GameData.json.damaged-2")), damaged[1]);
    EXPECT_EQ(ReadText(dir.File("GameData.json.damaged-3")), damaged[2]);
    EXPECT_TRUE(File().is_object());
}

TEST_F(GameDataTest, ADamagedFileThatCannotBeKeptAsideIsNeverOverwritten) {
    // Every name a copy could take is in use already.
    WriteText(dir.File("GameData.json.damaged"), "old copy");
    // Together with the plain name this occupies 1000 names, the last one ending in 1000.
    for (int n = 2; n <= 1000; ++n)
        WriteText(dir.File("GameData.json.damaged-" + std::to_string(n)), "old copy");
    const std::string text = "{\"GameNormal\": {\"LevelCurrent\": 5, \"Chap";
    WriteText(dir.File("GameData.json"), text);
    GameData* data = MakeStore();
    // InitAndSettle is not used because no save is to happen here; the test waits for the log
    // message instead.
    data->Init();
    ASSERT_TRUE(PumpUntil(world, [&] { return data->IsInit(); }));
    ASSERT_TRUE(PumpUntil(world, [&] { return LogContains("not replaced in this run"); }));
    int old = 0;
    // A real change, which would normally start a write within a frame or two. The 30 frames that
    // follow give it the chance.
    data->GameNormal().CompleteLevel(3, 1.0f, 1.0f, old);
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(data->Writer()->IsRuning());
    EXPECT_EQ(ReadText(dir.File("GameData.json")), text);
    EXPECT_EQ(ReadText(dir.File("GameData.json.damaged")), "old copy");
}

TEST_F(GameDataTest, AnEmptyFileHasNothingToKeep) {
    // Empty text is not valid JSON either, but there is no content to lose, so no copy is made and
    // nothing is marked as damaged.
    WriteText(dir.File("GameData.json"), "");
    GameData* data = MakeStore();
    InitAndSettle(data);
    EXPECT_FALSE(engine::Files::Exists(dir.File("GameData.json.damaged")));
    EXPECT_FALSE(data->Damaged().IsMarked());
    EXPECT_EQ(File()["GameNormal"]["Chapters"].size(), 2u);
}

} // namespace
