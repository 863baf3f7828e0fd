/*
 * Checks the rules of the three challenge controllers in a play scene whose people, houses and
 * menu are set by hand, so no level has to be played. A test builds a level in the scene, starts
 * the controller on it, sets how many people wait, slide, died or arrived, and runs a frame for
 * the controller to judge. Results are read from the controller's state and from the menu's counts
 * of failures and completions. Saved progress is optional and has to be loaded before the
 * controller starts. The multi-part tests also follow the houses, the rope and the camera from
 * part to part.
 */
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "engine/render/Camera.h"
#include "game/GameControlHardest.h"
#include "game/GameControlHurryUp.h"
#include "game/GameControlLimit.h"
#include "game/LevelHardest.h"
#include "game/LevelHurryUp.h"
#include "game/LevelLimit.h"
#include "net/LogManager.h"
#include "src/game/PlayScene.h"
#include "src/support/TempDataDir.h"
#include "tool/resolution/CameraRect.h"

using namespace Tarnwick::Game;

namespace {

/// Three levels in each challenge.
const char* const challengeDefaults = R"({
  "GameNormal": {"LevelSelect": 0, "LevelCurrent": 0, "Chapters": [{"Name": "Chapter_1", "Levels": [{"Name": "Level_1"}]}]},
  "GameHurryUp": {"Levels": ["Level_1", "Level_2", "Level_3"]},
  "GameHardest": {"Levels": ["Level_1", "Level_2", "Level_3"]},
  "GameLimit": {"Levels": ["Level_1", "Level_2", "Level_3"]}
})";

// What a judging frame led to. Goes_on means that the controller is still in its Run state.
enum class Outcome { Goes_on, Won, Lost };

/// A controller of the mode with a level placed in the scene, wired to the fake play scene.
template <typename Control>
struct Wired : Control {
    // Must be called before the controller becomes active. The members come from a base that
    // depends on the template parameter, so they are reached through this.
    void Wire(playtest::PlayScene& s) {
        this->gameMenu = s.menu, this->humanManager = s.humans, this->ropeControl = s.rope,
        this->tutorialTAH = s.tah;
    }
    using Control::level;
};

class ChallengeControl : public ::testing::Test {
protected:
    void SetUp() override {
        // Engine time is global, so it is reset to keep one test from inheriting the time of
        // another.
        engine::Time::Reset();
        // Level events go to a sink that ignores them. TearDown removes it again, because it too
        // is shared by all tests.
        VantorNetWork::LogManager::SetLevelSink([](const VantorNetWork::LevelEvent&) {});
    }
    void TearDown() override { VantorNetWork::LogManager::SetLevelSink({}); }

    // Tests that skip this run without progress, where the level index is -1 and the name comes
    // from the level object. Reader and writer share one path, so what is saved is what would be
    // loaded.
    void WithProgress() {
        auto* g = world.CreateGameObject("GameData");
        g->AddComponent<KTool::IoFile::ReadFile>()->path = "GameData.json";
        g->AddComponent<KTool::IoFile::WriteFile>()->path = "GameData.json";
        data = g->AddComponent<Tarnwick::Data::GameData>();
        // Set before Init, which needs the defaults to know the levels of each mode.
        data->defaultData = challengeDefaults;
        data->Init();
        // Loading does not finish within Init, so frames are run until the data reports that it is
        // ready.
        ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return data->IsInit(); }));
    }

    /// Starts a controller whose level the caller has placed under scene().level.
    template <typename Control, typename Level>
    Wired<Control>* Start(Level* level, GameState after = GameState::Run) {
        auto* g = world.CreateGameObject("Controller");
        // Kept inactive while the scene and the level are wired in, so that the controller does
        // not start with null members.
        g->SetActive(false);
        auto* control = g->AddComponent<Wired<Control>>();
        control->Wire(scene);
        control->level = level;
        g->SetActive(true);
        // The start and the first running frame both happen here, so a started level has already
        // played 1/60 of a second. Tests with exact times must count that in.
        world.Frame(1.0f / 60);
        EXPECT_EQ(control->State(), after);
        return control;
    }

    /// Plays frames of a quarter second (and one of the rest) until seconds have passed.
    void Play(float seconds) {
        // Playing 14.18 seconds runs 56 frames of 0.25, which makes 14 seconds, and then one of
        // 0.18.
        float played = 0.0f;
        while (played + 0.25f <= seconds) {
            world.Frame(0.25f);
            played += 0.25f;
        }
        // The small tolerance avoids a nearly empty extra frame left over from rounding.
        if (seconds - played > 1e-6f) world.Frame(seconds - played);
    }

    // The menu's failure count keeps growing across the cases of one test, so a loss shows as a
    // rise over the count taken before the case. An ended level without such a rise counts as won.
    Outcome Result(GameControl* control, int failsBefore) {
        if (control->State() == GameState::Run) return Outcome::Goes_on;
        return scene.menu->fails() > failsBefore ? Outcome::Lost : Outcome::Won;
    }
    /// Runs the win animation to the completion popup.
    void AwaitComplete(int completesBefore) {
        // Stops after 400 frames of 0.02 seconds, or 8 seconds, if the popup never comes. The
        // check below also requires that it came exactly once.
        for (int i = 0; i < 400 && scene.menu->completes() == completesBefore; ++i) world.Frame(0.02f);
        ASSERT_EQ(scene.menu->completes(), completesBefore + 1);
    }

    LevelHurryUp* HurryUpLevel(float limitTime, int people, int need) {
        scene.MakeLevel("Quick Roof");
        auto* level = scene.level->AddComponent<LevelHurryUp>();
        level->SetHouses(scene.fire, scene.safe);
        level->SetPeople(people, need);
        level->SetLimitTime(limitTime);
        // The house and the people manager must agree with the level on the number of people, or
        // the controller would judge an inconsistent start.
        scene.fire->waiting = people;
        scene.humans->created = people;
        return level;
    }
    // The same setup as for the time limit, but the limit is a rope length.
    LevelLimit* LimitLevel(float limitDistance, int people, int need) {
        scene.MakeLevel("Short Rope");
        auto* level = scene.level->AddComponent<LevelLimit>();
        level->SetHouses(scene.fire, scene.safe);
        level->SetPeople(people, need);
        level->SetLimitDistance(limitDistance);
        scene.fire->waiting = people;
        scene.humans->created = people;
        return level;
    }

    // Declared ahead of the world, so the directory is still there while the world and its
    // components are destroyed.
    testsupport::TempDataDir dir;
    engine::World world;
    // Built on the world above and therefore declared after it.
    playtest::PlayScene scene{world};
    // Null until WithProgress is called. The component belongs to an object in the world.
    Tarnwick::Data::GameData* data = nullptr;
};

// --- time limit ---

TEST_F(ChallengeControl, TheClockShowsWholeSecondsLeftRoundedUp) {
    auto* control = Start<GameControlHurryUp>(HurryUpLevel(15, 10, 10));
    // The level ran its first frame in the frame it started.
    EXPECT_FLOAT_EQ(control->PlayTime(), 1.0f / 60);
    // Nearly 14.98 seconds are left and are rounded up to 15.
    EXPECT_EQ(control->ProccessText(), "15 s");
    // The first frame's time is subtracted so that exactly 14.2 seconds are played. The 0.8
    // seconds left show as 1 second, while the bar's value stays the exact fraction 0.8 / 15.
    Play(14.2f - 1.0f / 60);
    EXPECT_EQ(control->State(), GameState::Run);
    EXPECT_EQ(control->ProccessText(), "1 s");
    EXPECT_NEAR(control->ProccessValue(), 0.8f / 15, 1e-4f);
}

TEST_F(ChallengeControl, TheClockCountsOnlyWhilePeopleAreStillToBeSentOrOnTheWay) {
    struct Case {
        const char* name;
        float seconds;
        int waiting, inRope, died, safe;
        Outcome outcome;
    };
    // Ten people with a need of ten leave no room for a death. The fourth case arrives after 15
    // seconds and still wins, because nobody waits or slides any more and the clock no longer
    // matters.
    const Case cases[] = {
        {"time left, people waiting", 14.9f, 4, 0, 0, 6, Outcome::Goes_on},
        {"time runs out while people wait", 15.1f, 4, 0, 0, 6, Outcome::Lost},
        {"time runs out mid-slide", 15.1f, 0, 1, 0, 9, Outcome::Lost},
        {"everyone arrived just after the limit", 15.1f, 0, 0, 0, 10, Outcome::Won},
        {"too few alive while time is left", 5.0f, 5, 1, 1, 3, Outcome::Lost},
        {"everyone sent but too few arrived", 5.0f, 0, 0, 1, 9, Outcome::Lost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* control = Start<GameControlHurryUp>(HurryUpLevel(15, 10, 10));
        const int fails = scene.menu->fails();
        // The people keep their places from the start until the case's moment.
        scene.humans->Set(10, 0, 0, 0);
        // Stops a quarter second early so that the last frame crosses the limit. For 15.1 seconds,
        // with the starting frame counted, this reaches about 14.87 and the next frame about
        // 15.12.
        Play(c.seconds - 0.25f);
        ASSERT_EQ(control->State(), GameState::Run);
        // The counts change just before the judging frame, so no earlier frame can decide the
        // case.
        scene.fire->waiting = c.waiting;
        scene.humans->Set(10, c.inRope, c.died, c.safe);
        world.Frame(0.25f);
        EXPECT_EQ(Result(control, fails), c.outcome);
        // Controller and level are removed so that the next case starts with its own pair.
        world.DestroyImmediate(control->gameObject());
        world.DestroyImmediate(scene.level);
    }
}

TEST_F(ChallengeControl, ALevelWithoutATimeIsLostInItsFirstFrame) {
    auto* level = HurryUpLevel(15, 10, 10);
    level->SetLimitTime(0); // after the load-time check, as a broken file would leave it
    // A limit of zero reads back as -1, so any time played is already past it.
    EXPECT_EQ(level->LimitTime(), -1.0f);
    // Its first running frame is the one it starts in.
    auto* control = Start<GameControlHurryUp>(level, GameState::End);
    EXPECT_EQ(scene.menu->fails(), 1);
    EXPECT_EQ(control->ProccessText(), "0 s") << "no time left shows as none, never below";
}

TEST_F(ChallengeControl, ATimeLimitWinRecordsTheChallengeAndAlwaysPaysTheSameReward) {
    WithProgress();
    auto& progress = data->GameHurryUp();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The second round replays the first level, already won.
        progress.Hack_OpenLevel(round == 0 ? 0 : 1);
        // Goes back one level from the newly opened one, so the selected index is 0 again while
        // the first level still counts as won.
        if (round == 1) progress.PrevLevel();
        const int completes = scene.menu->completes();
        auto* control = Start<GameControlHurryUp>(HurryUpLevel(20, 10, 8));
        EXPECT_EQ(control->LevelName(), "TIME LIMIT - LEVEL 1");
        EXPECT_EQ(control->LevelIndex(), 0);
        Play(3);
        scene.fire->waiting = 0;
        // Eight arrived and eight were needed, so the level is won in spite of one death.
        scene.humans->Set(9, 0, 1, 8);
        world.Frame(1.0f / 60);
        AwaitComplete(completes);
        const auto& shown = scene.menu->last();
        EXPECT_EQ(shown.star, 3);
        EXPECT_EQ(shown.rewardCoin, 150);
        EXPECT_EQ(shown.humanSave, 8);
        EXPECT_EQ(shown.humanNeedHelp, 8);
        EXPECT_FALSE(shown.isEndChapter);
        EXPECT_FALSE(shown.isEndGame);
        // One of three levels is done, which makes a third of 100.
        EXPECT_NEAR(shown.smarterThan, 100.0f / 3, 1e-3f);
        EXPECT_EQ(shown.levelName, "TIME LIMIT - LEVEL 1");
        // After the replay the count stays at 1 and does not become 2, because the level was won
        // before.
        EXPECT_EQ(progress.LevelCurrent(), 1) << "a replay does not count twice";
        EXPECT_EQ(progress.LevelSelect(), 1);
        EXPECT_TRUE(control->IsNextLevel());
        world.DestroyImmediate(control->gameObject());
    }
}

TEST_F(ChallengeControl, TheLastLevelOfAChallengeEndsIt) {
    WithProgress();
    auto& progress = data->GameLimit();
    // Index 2 is the last of the three levels in the defaults.
    progress.Hack_OpenLevel(2);
    auto* control = Start<GameControlLimit>(LimitLevel(15, 10, 10));
    // Skipping wins without anybody sliding. The popup reports the need, 10, as the number saved,
    // and its list of people is empty.
    control->GameSkip();
    AwaitComplete(0);
    EXPECT_TRUE(scene.menu->last().isEndGame);
    EXPECT_EQ(scene.menu->last().humanSave, 10);
    EXPECT_TRUE(scene.menu->last().humans.empty());
    EXPECT_EQ(progress.LevelCurrent(), 3) << "done: 3/3";
    // LevelCurrent counts on to 3 as the mark of a finished mode, while the selection stays on the
    // last real level.
    EXPECT_EQ(progress.LevelSelect(), 2);
    EXPECT_FALSE(control->IsNextLevel());
}

TEST_F(ChallengeControl, WithoutProgressTheNameIsTheLevelObjects) {
    auto* control = Start<GameControlHurryUp>(HurryUpLevel(15, 10, 10));
    EXPECT_EQ(control->LevelName(), "TIME LIMIT - Quick Roof");
    // Without loaded progress there is no list to find the level in, which is reported as -1.
    EXPECT_EQ(control->LevelIndex(), -1);
    control->GameSkip();
    AwaitComplete(0);
    EXPECT_EQ(scene.menu->last().rewardCoin, 150) << "the fixed reward even without progress";
    EXPECT_EQ(scene.menu->last().smarterThan, 0.0f);
}

// --- rope limit ---

TEST_F(ChallengeControl, TheRopeLimitIsHandedToTheRopeAndTheLengthLeftShown) {
    auto* control = Start<GameControlLimit>(LimitLevel(15, 10, 10));
    EXPECT_EQ(scene.rope->LimitDistance(), 15.0f);
    EXPECT_EQ(control->ProccessText(), "150 m");
    struct Case {
        float rope;
        double left;
        const char* text;
    };
    // The length left is rounded to a tenth. With 15 units, a rope of 7.25 leaves 7.75 and gives
    // 7.8, one of 14.96 leaves 0.04 and gives 0, and one of 14.94 leaves 0.06 and gives 0.1.
    for (const Case& c : {Case{7.25f, 7.8, "78 m"}, Case{0.0f, 15.0, "150 m"}, Case{15.0f, 0.0, "0 m"},
                          Case{14.96f, 0.0, "0 m"}, Case{14.94f, 0.1, "1 m"}}) {
        SCOPED_TRACE(c.rope);
        EXPECT_NEAR(GameControlLimit::RopeLeft(15, c.rope), c.left, 1e-9);
    }
    world.Frame(1.0f / 60);
    EXPECT_EQ(control->ProccessText(), "150 m") << "the fresh rope is as long as the nut's offset only";
}

TEST_F(ChallengeControl, ARopeLimitLevelIsJudgedByThePeopleAlone) {
    struct Case {
        const char* name;
        int waiting, inRope, died, safe;
        Outcome outcome;
    };
    // The people alive are those who have not died, wherever they are. One death out of ten leaves
    // 9, below the need of 10, and loses the level even while others still wait or slide.
    const Case cases[] = {
        {"people waiting, enough alive", 6, 0, 0, 4, Outcome::Goes_on},
        {"people waiting, too few alive", 6, 0, 1, 3, Outcome::Lost},
        {"house empty, people sliding", 0, 2, 0, 8, Outcome::Goes_on},
        {"house empty, sliding, too few alive", 0, 2, 1, 7, Outcome::Lost},
        {"all arrived", 0, 0, 0, 10, Outcome::Won},
        {"all sent, one died", 0, 0, 1, 9, Outcome::Lost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* control = Start<GameControlLimit>(LimitLevel(15, 10, 10));
        const int fails = scene.menu->fails();
        // A hundred seconds pass without a result, which shows that play time has no say here.
        Play(100); // no clock in this mode
        ASSERT_EQ(control->State(), GameState::Run);
        scene.fire->waiting = c.waiting;
        scene.humans->Set(10, c.inRope, c.died, c.safe);
        world.Frame(1.0f / 60);
        EXPECT_EQ(Result(control, fails), c.outcome);
        world.DestroyImmediate(control->gameObject());
        world.DestroyImmediate(scene.level);
    }
}

// A negative length is kept as -1, and ten displayed metres to the unit turn that into -10.
TEST_F(ChallengeControl, AMissingRopeLimitShowsMinusTen) {
    auto* level = LimitLevel(15, 10, 10);
    level->SetLimitDistance(-2);
    auto* control = Start<GameControlLimit>(level);
    EXPECT_EQ(control->ProccessText(), "-10 m");
    EXPECT_EQ(scene.rope->LimitDistance(), -1.0f) << "no limit at all";
}

TEST(ChallengeLevels, TheAuthoringRulesRaiseTooSmallValues) {
    engine::World world;
    auto* g = world.CreateGameObject("L");
    auto* hurry = g->AddComponent<LevelHurryUp>();
    hurry->SetPeople(0, 0);
    hurry->SetLimitTime(0.5f);
    // Validate corrects the values in place and returns one entry for each value it raised. Here
    // need 0, people 0 and time 0.5 all become 1.
    EXPECT_EQ(hurry->Validate().size(), 3u) << "need, people, then the time";
    EXPECT_EQ(hurry->HumanNeedHelp(), 1);
    EXPECT_EQ(hurry->HumanInHouseFire(), 1);
    EXPECT_EQ(hurry->LimitTime(), 1.0f);
    auto* limit = world.CreateGameObject("M")->AddComponent<LevelLimit>();
    limit->SetPeople(3, 5);
    limit->SetLimitDistance(0.2f);
    // The need of 5 is valid as it stands. The 3 people are raised to match it, and the length of
    // 0.2 becomes 1, which makes two entries.
    EXPECT_EQ(limit->Validate().size(), 2u);
    EXPECT_EQ(limit->HumanInHouseFire(), 5);
    EXPECT_EQ(limit->LimitDistance(), 1.0f);
}

// --- multi-part ---

class MultiPart : public ChallengeControl {
protected:
    /// Three parts stacked upward: the first from (-1.5, -2) to (1.5, 1), then (-1.2, 6), then (1.4, 11).
    LevelHardest* ThreeParts(int people, std::vector<int> needs) {
        // Creates the level object that the component is added to further down, so it has to come
        // first. The needs list must hold three values, one for each part from the bottom up.
        scene.MakeLevel("Tower");
        safe2 = scene.House("Safe2", {-1.2f, 6}, true);
        safe3 = scene.House("Safe3", {1.4f, 11}, true);
        auto* level = scene.level->AddComponent<LevelHardest>();
        level->SetHouseFire(scene.fire);
        std::vector<LevelHardestPart> parts(3);
        // The parts form a chain: only the first burning house is set on the level, and each later
        // part starts from the safe house of the part before it.
        playtest::TestHouse* safes[] = {scene.safe, safe2, safe3};
        for (size_t i = 0; i < 3; ++i) {
            parts[i].SetHouseSafe(safes[i]);
            parts[i].SetHumanNeedHelp(needs[i]);
        }
        level->SetParts(parts);
        level->SetHumanInHouseFire(people);
        scene.fire->waiting = people;
        scene.humans->created = people;
        return level;
    }
    // Starts away from the origin in both x and y, so a test can tell that starting a level really
    // resets the view. It must be created before the controller starts.
    engine::Transform* Camera() {
        auto* g = world.CreateGameObject("Main Camera");
        g->transform()->SetPosition({0.3f, 2.0f, -10.0f}); // left high by an earlier level
        g->AddComponent<engine::Camera>();
        g->AddComponent<KTool::FixResolution::CameraRect>();
        return g->transform();
    }
    /// The current part's people all reach its safe house.
    void WinPart(playtest::TestHouse* arrivedAt, int saved, int died) {
        scene.fire->waiting = 0;
        // From the second part on, the people leave from the house reached last, so that one has
        // to be emptied as well as the first.
        if (previous) previous->waiting = 0;
        scene.humans->Set(saved + died, 0, died, saved);
        // Set after the houses are emptied, and remembered as the starting house of the next call.
        arrivedAt->waiting = saved; // they stand there, to be sent on
        previous = arrivedAt;
        world.Frame(1.0f / 60);
    }

    playtest::TestHouse* safe2 = nullptr;
    playtest::TestHouse* safe3 = nullptr;
    // The house reached by the last WinPart call, null before the first.
    playtest::TestHouse* previous = nullptr;
};

TEST_F(MultiPart, EachPartHandsItsSafeHouseOnAndTheCameraClimbs) {
    engine::Transform* cam = Camera();
    auto* level = ThreeParts(10, {8, 6, 5});
    auto* control = Start<GameControlHardest>(level);
    EXPECT_EQ(cam->position(), engine::Vec3(0, 0, -10)) << "the view starts at the bottom";
    EXPECT_EQ(control->ProccessText(), "0/3");
    EXPECT_EQ(control->ProccessValue(), 0.0f);
    EXPECT_EQ(control->HouseFire(), scene.fire);
    EXPECT_EQ(control->HouseSafe(), scene.safe);

    struct Step {
        playtest::TestHouse* arrivedAt;
        int saved;
        const char* shown;
        float cameraY; // 0.75 above the midpoint of the new part's houses
    };
    // The heights work out to 4.25 and 9.25, from houses at 1 and 6 and then at 6 and 11.
    const Step steps[] = {{scene.safe, 9, "1/3", (1 + 6) * 0.5f + 0.75f},
                          {safe2, 7, "2/3", (6 + 11) * 0.5f + 0.75f}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shown);
        WinPart(s.arrivedAt, s.saved, 10 - s.saved);
        EXPECT_EQ(control->State(), GameState::Run);
        EXPECT_EQ(control->ProccessText(), s.shown);
        // The controller passes the house on itself. The checks that follow confirm that its
        // state, the rope's ends and the tutorial's house have all moved with it.
        EXPECT_EQ(control->HouseFire(), s.arrivedAt) << "the safe house now burns";
        EXPECT_EQ(control->HouseFire()->State(), House::LandState::Danger);
        EXPECT_EQ(control->HouseSafe()->State(), House::LandState::Safe);
        EXPECT_TRUE(control->HouseFire()->IsEnableRescuing());
        EXPECT_EQ(scene.rope->StartPoint(), control->HouseFire()->GetRopeNeo()->Position());
        EXPECT_EQ(scene.rope->EndPoint(), control->HouseSafe()->GetRopeNeo()->Position());
        EXPECT_EQ(scene.tah->HouseDanger(), control->HouseFire());
        // Ten units a second toward the new part.
        const float before = cam->position().y;
        world.Frame(0.1f);
        EXPECT_NEAR(cam->position().y - before, 1.0f, 1e-3f);
        // Two seconds at that speed cover 20 units, far more than the climb of about 5, so the
        // camera has arrived and must have stopped at its target.
        Play(2);
        EXPECT_NEAR(cam->position().y, s.cameraY, 1e-5f);
        EXPECT_FLOAT_EQ(cam->position().x, 0.0f);
        EXPECT_FLOAT_EQ(cam->position().z, -10.0f);
    }
    // Six arrived and the last part needs five, so this win ends the level instead of starting
    // another part.
    WinPart(safe3, 6, 4);
    EXPECT_EQ(control->State(), GameState::End);
    EXPECT_EQ(control->ProccessText(), "2/3") << "the last win completes without showing 3/3";
    AwaitComplete(0);
    EXPECT_EQ(scene.menu->last().humanNeedHelp, 5);
    EXPECT_EQ(scene.menu->last().rewardCoin, 150);
    EXPECT_EQ(cam->position(), engine::Vec3(0, 0, -10)) << "cleared away, the view goes back down";
}

TEST_F(MultiPart, TooFewAliveForThePartLosesAtOnce) {
    auto* control = Start<GameControlHardest>(ThreeParts(10, {8, 6, 5}));
    scene.fire->waiting = 4;
    // The loss comes although four still wait and three are sliding, since 7 people can no longer
    // make 8.
    scene.humans->Set(10, 3, 3, 0); // 7 alive, the first part needs 8
    world.Frame(1.0f / 60);
    EXPECT_EQ(control->State(), GameState::End);
    EXPECT_EQ(scene.menu->fails(), 1);
}

TEST_F(MultiPart, SkippingTheSecondPartRecordsItsNeed) {
    WithProgress();
    auto* control = Start<GameControlHardest>(ThreeParts(10, {8, 6, 5}));
    WinPart(scene.safe, 9, 1);
    ASSERT_EQ(control->ProccessText(), "1/3");
    // A skip in the middle finishes the whole level, not just the part. The popup then shows the
    // second part's need of 6 as both saved and needed.
    control->GameSkip();
    AwaitComplete(0);
    EXPECT_EQ(scene.menu->last().humanSave, 6);
    EXPECT_EQ(scene.menu->last().humanNeedHelp, 6);
    EXPECT_EQ(scene.menu->last().levelName, "THE HELL - LEVEL 1");
    EXPECT_EQ(data->GameHardest().LevelCurrent(), 1);
}

TEST(LevelHardestValidate, NeedsAreRaisedFromTheTopPartDown) {
    engine::World world;
    auto* level = world.CreateGameObject("L")->AddComponent<LevelHardest>();
    std::vector<LevelHardestPart> parts(3);
    for (auto& part : parts) part.SetHumanNeedHelp(0);
    parts[0].SetHumanNeedHelp(3);
    parts[1].SetHumanNeedHelp(2);
    parts[2].SetHumanNeedHelp(6);
    level->SetParts(parts);
    level->SetHumanInHouseFire(1);
    // From needs of 3, 2 and 6, the top part's 6 is carried down to both parts below, and the
    // single person in the house is raised to 6. That makes three corrections, because a lower
    // part can never need fewer people than one above it.
    EXPECT_EQ(level->Validate().size(), 3u);
    EXPECT_EQ(level->Part(2)->HumanNeedHelp(), 6);
    EXPECT_EQ(level->Part(1)->HumanNeedHelp(), 6);
    EXPECT_EQ(level->Part(0)->HumanNeedHelp(), 6);
    EXPECT_EQ(level->HumanInHouseFire(), 6);
}

} // namespace
