#include <gtest/gtest.h>

#include <limits>

#include "data/GameData.h"
#include "game/GameControlNormal.h"
#include "game/LevelNormal.h"
#include "net/LogManager.h"
#include "src/game/PlayScene.h"
#include "src/support/TempDataDir.h"
#include "tool/iofile/ReadFile.h"
#include "tool/iofile/WriteFile.h"

using namespace Tarnwick::Game;

namespace {

// Story progress with three levels spread over two chapters, so a win can end a chapter without
// ending the story. The challenge modes have no levels here.
const char* const threeLevels = R"({
  "GameNormal": {"LevelSelect": 0, "LevelCurrent": 0, "Chapters": [
    {"Name": "Chapter_1", "Levels": [{"Name": "Level_1"}, {"Name": "Level_2"}]},
    {"Name": "Chapter_2", "Levels": [{"Name": "Level_1"}]}]},
  "GameHurryUp": {"NewUnlock": false, "Levelcurrent": 0, "LevelSelect": 0, "Levels": []},
  "GameHardest": {"NewUnlock": false, "Levelcurrent": 0, "LevelSelect": 0, "Levels": []},
  "GameLimit": {"NewUnlock": false, "Levelcurrent": 0, "LevelSelect": 0, "Levels": []}
})";

// Holds one world, one scene and one controller per test. Tests that need saved progress call
// WithProgress before Start; without it the controller reports level index -1, uses the level
// object's name and pays no coins.
class Story : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        VantorNetWork::LogManager::SetLevelSink([](const VantorNetWork::LevelEvent&) {});
    }
    void TearDown() override { VantorNetWork::LogManager::SetLevelSink({}); }

    /// A story controller with a level placed in the scene (thresholds 10/12/14, 15 people).
    /// A fresh level object, as if just loaded (a win destroys the old one).
    void PlaceLevel() {
        scene().MakeLevel("Tutorial Roof");
        level = scene().level->AddComponent<LevelNormal>();
        level->SetHouses(scene().fire, scene().safe);
        level->SetThresholds(15, 10, 12, 14);
        scene().fire->waiting = 15;
        scene().humans->created = 15; // all waiting on the burning house
    }
    void Start() {
        PlaceLevel();
        auto* g = world.CreateGameObject("Controller");
        // The object stays inactive until Wire has filled in the references, so the controller
        // does not come alive with null pointers.
        g->SetActive(false);
        control = g->AddComponent<Wired>();
        control->Wire(scene(), level);
        g->SetActive(true);
        world.Frame(1.0f / 60);
        ASSERT_EQ(control->State(), GameState::Run);
    }
    void WithProgress(const std::string& defaults = threeLevels) {
        auto* g = world.CreateGameObject("GameData");
        g->AddComponent<KTool::IoFile::ReadFile>()->path = "GameData.json";
        g->AddComponent<KTool::IoFile::WriteFile>()->path = "GameData.json";
        data = g->AddComponent<Tarnwick::Data::GameData>();
        data->defaultData = defaults;
        data->Init();
        // The data is not ready when Init returns, so the world is pumped until IsInit reports
        // true.
        ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return data->IsInit(); }));
    }
    /// The people have all left the house and the rope: the saved count decides.
    void Finish(int saved, int died) {
        // Nobody is left waiting or on the rope, so the outcome rests on the saved count alone.
        // Finish(12, 3) gives 15 people, 3 dead and 12 saved, which is above the first threshold
        // of 10 and wins.
        scene().fire->waiting = 0;
        scene().humans->Set(saved + died, 0, died, saved);
        world.Frame(1.0f / 60);
    }
    void Replay() {
        // Routines left from the last win are stopped first, so they cannot act on the level
        // placed next.
        control->StopAllRoutines();
        PlaceLevel();
        control->level = level;
        control->Startup(false);
        world.Frame(1.0f / 60);
    }

    // Opens the controller's inherited members to the fixture: Wire sets the scene references, and
    // the using declaration makes level public so that Replay can swap it.
    struct Wired : GameControlNormal {
        void Wire(playtest::PlayScene& s, LevelNormal* l) {
            gameMenu = s.menu, humanManager = s.humans, ropeControl = s.rope, tutorialTAH = s.tah;
            level = l;
        }
        using GameControlNormal::level;
    };

    // Members are destroyed in reverse order, so the scene goes before the world it refers to, and
    // the data directory outlives both.
    testsupport::TempDataDir dir;
    engine::World world;
    std::unique_ptr<playtest::PlayScene> owned = std::make_unique<playtest::PlayScene>(world);
    playtest::PlayScene& scene() { return *owned; }
    LevelNormal* level = nullptr;
    Wired* control = nullptr;
    Tarnwick::Data::GameData* data = nullptr;
};

TEST_F(Story, StarsFollowTheSavedCount) {
    struct Case {
        int saved, died;
        int star; // 0: lost
    };
    // Stars count the thresholds 10, 12 and 14 that the saved count reaches: 14 reaches all three,
    // 13 and 12 reach two, 10 reaches one, and 9 reaches none and loses.
    for (const Case& c : {Case{14, 1, 3}, Case{13, 2, 2}, Case{12, 3, 2}, Case{10, 5, 1}, Case{9, 6, 0}}) {
        SCOPED_TRACE(c.saved);
        Start();
        const int fails = scene().menu->fails();
        Finish(c.saved, c.died);
        EXPECT_EQ(control->State(), GameState::End);
        if (c.star == 0) {
            EXPECT_EQ(scene().menu->fails(), fails + 1);
        } else {
            // The popup follows the win animation. 400 frames of 0.02 s allow 8 s, so a popup that
            // never comes fails the assertion instead of hanging the test.
            for (int i = 0; i < 400 && scene().menu->completes() == 0; ++i) world.Frame(0.02f);
            ASSERT_EQ(scene().menu->completes(), 1);
            EXPECT_EQ(scene().menu->last().star, c.star);
            EXPECT_EQ(scene().menu->last().humanSave, c.saved);
            // The popup shows the three-star threshold, whatever number of stars was won.
            EXPECT_EQ(scene().menu->last().humanNeedHelp, 14);
            EXPECT_EQ(scene().menu->last().levelName, "Tutorial Roof")
                << "no progress data: the object's name";
            EXPECT_EQ(scene().menu->last().rewardCoin, 0);
        }
        world.DestroyImmediate(control->gameObject());
        // A new scene brings a new menu whose counters start again, which the wait for completes()
        // == 0 above depends on.
        owned = std::make_unique<playtest::PlayScene>(world);
    }
}

TEST_F(Story, LostAtOnceWhenTooFewAreAlive) {
    Start();
    scene().humans->Set(15, 5, 5, 0); // alive 10: still reachable
    world.Frame(1.0f / 60);
    EXPECT_EQ(control->State(), GameState::Run);
    // With 6 dead at most 9 can be saved, below the first threshold of 10, so the level ends
    // without waiting for the 4 on the rope.
    scene().humans->Set(15, 4, 6, 0); // alive 9, people still on the rope
    world.Frame(1.0f / 60);
    EXPECT_EQ(control->State(), GameState::End);
    EXPECT_EQ(scene().menu->fails(), 1);
    EXPECT_EQ(control->LevelIndex(), -1);
}

TEST_F(Story, SkipRecordsThreeStarsAndTheLongestRope) {
    WithProgress();
    Start();
    control->GameSkip();
    auto* played = data->GameNormal().GetDataLevel(0);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->Star(), 3);
    // A skipped level has no real rope length, so the largest float is stored as its distance.
    EXPECT_EQ(played->RopeDistance(), std::numeric_limits<float>::max());
    EXPECT_EQ(data->GameNormal().LevelSelect(), 1);
}

TEST_F(Story, CompletionRecordAcrossChaptersAndTheEnd) {
    WithProgress();
    Start();
    struct Case {
        int saved;
        int coins;
        bool endChapter, endGame;
        float smarter;
        int selectAfter;
    };
    // Level 1 of 3, level 2 (end of chapter 1), level 3 (end of the story), then level 3 again.
    const Case cases[] = {{12, 100, false, false, 100.0f / 3, 1},
                          {14, 150, true, false, 200.0f / 3, 2},
                          {10, 50, true, true, 100.0f, 2},
                          {14, 0, true, true, 100.0f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // The same menu serves every row, so each wait compares with the count before the win
        // rather than with zero.
        const int completes = scene().menu->completes();
        // The number runs on across chapters: the first level of Chapter_2 has index 2 and is
        // shown as "LEVEL 3".
        EXPECT_EQ(control->LevelName(), "LEVEL " + std::to_string(data->GameNormal().LevelSelect() + 1));
        Finish(c.saved, 15 - c.saved);
        for (int i = 0; i < 400 && scene().menu->completes() == completes; ++i) world.Frame(0.02f);
        ASSERT_EQ(scene().menu->completes(), completes + 1);
        const auto& shown = scene().menu->last();
        EXPECT_EQ(shown.rewardCoin, c.coins);
        EXPECT_EQ(shown.isEndChapter, c.endChapter);
        EXPECT_EQ(shown.isEndGame, c.endGame);
        EXPECT_NEAR(shown.smarterThan, c.smarter, 1e-3f);
        EXPECT_EQ(data->GameNormal().LevelSelect(), c.selectAfter);
        Replay();
    }
}

TEST_F(Story, PrevLevelStepsBackOnlyAfterAnAdvance) {
    WithProgress();
    Start();
    Finish(14, 1);
    for (int i = 0; i < 400 && scene().menu->completes() == 0; ++i) world.Frame(0.02f);
    EXPECT_EQ(data->GameNormal().LevelSelect(), 1);
    control->PrevLevel();
    EXPECT_EQ(data->GameNormal().LevelSelect(), 0);
    // Stepping back starts loading the earlier level, and that loading state is what blocks the
    // second call.
    EXPECT_TRUE(control->IsLoadingLevel());
    control->PrevLevel(); // ignored while loading
    EXPECT_EQ(data->GameNormal().LevelSelect(), 0);
}

/// One chapter of 80 levels and one level in each challenge.
std::string LongStory() {
    engine::Json levels = engine::Json::array();
    // 80 levels leave room beyond index 70, the highest one the challenge test wins.
    for (int i = 1; i <= 80; ++i) levels.push_back({{"Name", "Level_" + std::to_string(i)}});
    engine::Json challenge = {{"Levels", {"Level_1"}}};
    engine::Json dic = {{"GameNormal", {{"Chapters", {{{"Name", "Chapter_1"}, {"Levels", levels}}}}}},
                        {"GameHurryUp", challenge},
                        {"GameHardest", challenge},
                        {"GameLimit", challenge}};
    return dic.dump();
}

TEST_F(Story, AChallengeOpensOnTheFirstWinThatReachesItsLevelOnly) {
    WithProgress(LongStory());
    Start();
    struct Case {
        int levelIndex; // the story level won (counted from 0)
        bool replay;    // it already has stars
        bool hurryUp, hardest, limit;
    };
    // Indices count from 0, so the unlocks come with the 40th, 60th and 70th levels. Their
    // neighbours 38 and 70 open nothing, and neither does winning 39 or 69 again.
    const Case cases[] = {{38, false, false, false, false}, {39, false, true, false, false},
                          {39, true, false, false, false},  {59, false, false, true, false},
                          {69, false, false, false, true},  {70, false, false, false, false},
                          {69, true, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        auto& story = data->GameNormal();
        // For a replay the story is opened one level further, so the level about to be won already
        // counts as passed: index 39 opens up to 40 instead of 39.
        story.Hack_OpenLevel(c.replay ? c.levelIndex + 1 : c.levelIndex);
        story.SelectLevel(c.levelIndex);
        // The flags are cleared before each win, so one that is set afterwards comes from this
        // row. The casts give the list a single pointer type.
        for (Tarnwick::Data::GameChallenge* mode :
             {static_cast<Tarnwick::Data::GameChallenge*>(&data->GameHurryUp()),
              static_cast<Tarnwick::Data::GameChallenge*>(&data->GameHardest()),
              static_cast<Tarnwick::Data::GameChallenge*>(&data->GameLimit())})
            mode->SetNewUnlock(false);
        const int completes = scene().menu->completes();
        Finish(14, 1);
        for (int i = 0; i < 400 && scene().menu->completes() == completes; ++i) world.Frame(0.02f);
        ASSERT_EQ(scene().menu->completes(), completes + 1);
        EXPECT_EQ(data->GameHurryUp().NewUnlock(), c.hurryUp);
        EXPECT_EQ(data->GameHardest().NewUnlock(), c.hardest);
        EXPECT_EQ(data->GameLimit().NewUnlock(), c.limit);
        Replay();
    }
}

TEST(LevelNormalValidate, RaisesEachThresholdToItsBoundInOrder) {
    engine::World world;
    auto* level = world.CreateGameObject("L")->AddComponent<LevelNormal>();
    struct Case {
        int in, h1, h2, h3;
        int eIn, e1, e2, e3;
        size_t changes;
    };
    // The expected values fit these lower bounds: 1 for the first threshold, the previous
    // threshold plus 2 for the next two, and the third threshold for the people in the house. Each
    // bound uses the value already raised, so all zeros become 1, 3, 5 and 5 people, four changes.
    // In the third row only 6 moves, to 5 + 2 = 7.
    for (const Case& c : {Case{15, 10, 12, 14, 15, 10, 12, 14, 0}, Case{0, 0, 0, 0, 5, 1, 3, 5, 4},
                          Case{20, 5, 6, 20, 20, 5, 7, 20, 1}, Case{3, 2, 4, 6, 6, 2, 4, 6, 1}}) {
        level->SetThresholds(c.in, c.h1, c.h2, c.h3);
        EXPECT_EQ(level->Validate().size(), c.changes);
        EXPECT_EQ(level->HumanInHouseFire(), c.eIn);
        EXPECT_EQ(level->HumanNeedHelp_1(), c.e1);
        EXPECT_EQ(level->HumanNeedHelp_2(), c.e2);
        EXPECT_EQ(level->HumanNeedHelp_3(), c.e3);
    }
}

} // namespace
