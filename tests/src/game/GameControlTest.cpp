#include <gtest/gtest.h>

#include "game/GameControl.h"
#include "net/LogManager.h"
#include "src/game/PlayScene.h"

using namespace Tarnwick::Game;
using VantorNetWork::PassLevelStatus;

namespace {

/// A minimal mode: wins when the rope is empty and anyone is safe, loses when everyone died.
class TestMode : public GameControl {
public:
    void Wire(Tarnwick::UI::Game::GameMenu* m, Human::HumanManager* h, DrawRope::RopeControl* r,
              Tutorial::TapAndHold* t) {
        gameMenu = m, humanManager = h, ropeControl = r, tutorialTAH = t;
    }
    engine::GameObject* level = nullptr;
    House::HouseControl* fire = nullptr;
    House::HouseControl* safe = nullptr;
    int levelStartups = 0;

    std::string GameMode() const override { return "TEST MODE"; }
    int LevelIndex() const override { return -1; }
    std::string LevelName() const override { return level ? level->name() : ""; }
    // The houses are reported only while a level is set, so clearing the level pointer hides them
    // as well.
    House::HouseControl* HouseFire() const override { return level ? fire : nullptr; }
    House::HouseControl* HouseSafe() const override { return level ? safe : nullptr; }
    void GameSkip() override { Win(); }
    // BeginComplete comes first and ends play, then the popup data is filled in and handed to
    // FinishComplete. The star count is fixed at 3, since this mode has no thresholds.
    void Win() {
        BeginComplete();
        Tarnwick::UI::Game::PopCompleteShowData data;
        data.levelName = LevelName();
        data.star = 3;
        data.houseSafe = safe->GetHouseSkin()->GetHouseSafe();
        FinishComplete(LevelIndex(), data);
    }

protected:
    bool HasLevel() const override { return level != nullptr; }
    // There is no resource to load: the request is null and TakeLevel refuses any object, so a
    // level exists only when a test assigns one.
    std::shared_ptr<engine::ResourceRequest> RequestLevel() override { return nullptr; }
    bool TakeLevel(engine::GameObject*) override { return false; }
    // Only the pointer is dropped. The object stays in the scene, which lets tests assign the same
    // level again.
    void DestroyLevel() override { level = nullptr; }
    void StartupLevel() override {
        ++levelStartups;
        fire->StartupDanger(0);
        safe->StartupSafe(5);
    }
    bool DataRootExists() const override { return false; }
    std::string Where() const override { return "test_mode"; }
    // Checks for a loss only; a win happens when a test calls Win or GameSkip.
    void GameUpdate() override {
        auto* h = GetHumanManager();
        // Without the check for more than zero people, an empty level would count as 0 dead out of
        // 0 and be lost on its first frame.
        if (h->HumanCount() > 0 && h->HumanDie() == h->HumanCount()) GameLose();
    }
};

class LevelController : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        // The sink captures the fixture, so TearDown must replace it before the fixture is
        // destroyed.
        VantorNetWork::LogManager::SetLevelSink(
            [this](const VantorNetWork::LevelEvent& e) { events.push_back(e); });
        scene.MakeLevel("Level 7");
        auto* controllerObject = world.CreateGameObject("Controller");
        // Activated only after the references, level and houses are set, so the controller finds a
        // placed level when it starts.
        controllerObject->SetActive(false);
        control = controllerObject->AddComponent<TestMode>();
        control->Wire(scene.menu, scene.humans, scene.rope, scene.tah);
        control->level = scene.level;
        control->fire = scene.fire;
        control->safe = scene.safe;
        controllerObject->SetActive(true);
        menu = scene.menu, humans = scene.humans, rope = scene.rope, tah = scene.tah;
        level = scene.level, fire = scene.fire, safe = scene.safe, vehicle = scene.vehicle;
    }
    void TearDown() override { VantorNetWork::LogManager::SetLevelSink({}); }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }

    engine::World world;
    // Built from world, so it must stay declared after it.
    playtest::PlayScene scene{world};
    playtest::FakeMenu* menu = nullptr;
    playtest::FakeHumans* humans = nullptr;
    DrawRope::RopeControl* rope = nullptr;
    Tutorial::TapAndHold* tah = nullptr;
    engine::GameObject* level = nullptr;
    House::HouseControl* fire = nullptr;
    House::HouseControl* safe = nullptr;
    playtest::FakeVehicle* vehicle = nullptr;
    TestMode* control = nullptr;
    std::vector<VantorNetWork::LevelEvent> events;
};

TEST_F(LevelController, APlacedLevelStartsAndRuns) {
    EXPECT_EQ(control->State(), GameState::End);
    Frames(1);
    EXPECT_EQ(control->State(), GameState::Run);
    EXPECT_FALSE(control->IsLoadingLevel());
    EXPECT_EQ(GameControl::Instance(), control);
    EXPECT_EQ(control->levelStartups, 1);
    EXPECT_TRUE(fire->IsEnableRescuing());
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(tah->HouseDanger(), fire);
    EXPECT_EQ(rope->StartPoint(), fire->GetRopeNeo()->Position());
    EXPECT_EQ(rope->EndPoint(), safe->GetRopeNeo()->Position());
    EXPECT_EQ(rope->LimitDistance(), -1.0f);
    // 60 frames of 1/60 s add one second; the tolerance covers about one frame either way.
    Frames(60);
    EXPECT_NEAR(control->PlayTime(), 1.0f, 0.02f);
}

TEST_F(LevelController, PauseRules) {
    control->GameSetPause(true); // before the level runs: ignored
    Frames(1);
    EXPECT_EQ(control->State(), GameState::Run);
    control->GameSetPause(true);
    // A second pause in a row must change nothing, so a single unpause below is enough to resume.
    control->GameSetPause(true);
    EXPECT_EQ(control->State(), GameState::Pause);
    EXPECT_TRUE(rope->RopeLockMove());
    float played = control->PlayTime();
    Frames(30);
    EXPECT_EQ(control->PlayTime(), played) << "paused time does not count";
    control->GameSetPause(false);
    EXPECT_EQ(control->State(), GameState::Run);
    EXPECT_FALSE(rope->RopeLockMove());
    // All 3 people dead is this mode's losing condition, which brings the controller to End for
    // the last pause check.
    humans->Set(3, 0, 3, 0);
    Frames(1);
    EXPECT_EQ(control->State(), GameState::End);
    control->GameSetPause(true); // after the end: ignored
    EXPECT_EQ(control->State(), GameState::End);
}

TEST_F(LevelController, ReplayTwiceInOneFrameReloadsOnce) {
    Frames(1);
    engine::GameObject* placed = level;
    control->ReplayLevel();
    control->level = placed; // the level reappears as if reloaded
    control->ReplayLevel();
    EXPECT_TRUE(control->IsLoadingLevel());
    // 30 frames are 0.5 s, short of the 0.7 s delay. The next 20 bring the total to about 0.83 s,
    // past it. Two start-ups in all, the first one and one reload, show that the second call was
    // not queued.
    Frames(30);
    EXPECT_EQ(control->State(), GameState::End) << "reload waits 0.7 s";
    Frames(20);
    EXPECT_EQ(control->State(), GameState::Run);
    EXPECT_EQ(control->levelStartups, 2);
}

TEST_F(LevelController, PassStatusFollowsWinsAndLosses) {
    struct Step {
        char what; // L lose, W win, R replay
        PassLevelStatus after;
    };
    // Each status depends on the one before it, so the order matters. A win straight after a win
    // is Repass, but a win after FailAfterPassed is Pass again. Replay clears the status to None.
    const Step steps[] = {{'L', PassLevelStatus::Fail},
                          {'L', PassLevelStatus::Fail},
                          {'W', PassLevelStatus::Pass},
                          {'W', PassLevelStatus::Repass},
                          {'L', PassLevelStatus::FailAfterPassed},
                          {'W', PassLevelStatus::Pass},
                          {'R', PassLevelStatus::None}};
    Frames(1);
    for (const Step& s : steps) {
        if (s.what == 'L') {
            humans->Set(2, 0, 2, 0);
            Frames(1);
            // The menu's count is not reset between steps, so this asks only for at least one loss
            // so far.
            EXPECT_EQ(menu->fails() > 0, true);
        } else if (s.what == 'W') {
            control->Win();
        } else {
            control->ReplayLevel();
        }
        EXPECT_EQ(control->GetPassLevelStatus(), s.after) << s.what;
        // Back to a running level for the next step.
        control->StopAllRoutines();
        // Clears the dead people of a losing step, which would otherwise lose the restarted level
        // at once. The status has to survive this restart, since the next step builds on it.
        humans->Set(0, 0, 0, 0);
        control->level = level;
        control->Startup(false);
        Frames(1);
    }
    // Six of the seven steps are wins or losses, and each must log at least one event.
    ASSERT_GE(events.size(), 6u);
    EXPECT_EQ(events[0].where, "test_mode");
    EXPECT_EQ(events[0].status, PassLevelStatus::Fail);
}

TEST_F(LevelController, WinAnimationBoardsOnePersonEveryHalfSecondThenShowsThePopup) {
    Frames(1);
    humans->Set(5, 0, 0, 5);
    const float start = engine::Time::time();
    control->Win();
    EXPECT_EQ(control->State(), GameState::End);
    EXPECT_FALSE(menu->IsShown());
    // 4 s in total, enough for the 3 s door phase and the popup half a second later.
    Frames(400, 0.01f);
    // step = 3 s / (5 + 1): boardings at 0.5, 1.0, 1.5, 2.0, 2.5 s, then the rest at once at 3 s.
    // Each countdown restarts at the full step, so every boarding may lag by up to one more frame.
    ASSERT_EQ(humans->boardings.size(), 5u);
    // The upper limit grows by one 0.01 s frame per boarding: the first is allowed from 0.48 to
    // 0.52 s, the fifth from 2.48 to 2.56 s.
    for (size_t i = 0; i < 5; ++i) {
        float at = humans->boardings[i] - start, due = 0.5f * static_cast<float>(i + 1);
        EXPECT_GE(at, due - 0.02f) << i;
        EXPECT_LE(at, due + 0.01f * static_cast<float>(i + 2)) << i;
    }
    EXPECT_EQ(humans->HumanSafe(), 0);
    // No clip: the popup comes max(0, 3 + 1) - 3 - 0.5 = 0.5 s after the door phase.
    EXPECT_EQ(menu->completes(), 1);
    EXPECT_EQ(vehicle->stops, 1);
    EXPECT_EQ(menu->last().houseSafe.get(), vehicle);
    EXPECT_EQ(control->State(), GameState::End);
}

TEST_F(LevelController, PopupWaitsHalfASecondAfterTheDoorPhase) {
    Frames(1);
    // One person makes the boarding step 3 / (1 + 1) = 1.5 s, yet the popup is still due at 3 +
    // 0.5 = 3.5 s, so its time does not depend on how many were saved.
    humans->Set(1, 0, 0, 1);
    control->Win();
    float t0 = engine::Time::time();
    // A negative value means not shown yet. It ends the loop at the first popup, and if none comes
    // within 5 s it stays at -1 and fails the check.
    float shownAt = -1;
    for (int i = 0; i < 500 && shownAt < 0; ++i) {
        world.Frame(0.01f);
        if (menu->completes() > 0) shownAt = engine::Time::time() - t0;
    }
    EXPECT_NEAR(shownAt, 3.5f, 0.03f);
}

} // namespace
