// One hazard kind per level, played in the story scene: a rope drawn through the hazard costs lives,
// the way round it saves everyone. The levels are fixtures (tests/data/story_fixtures) laid over the shipped
// story, so the story can change without changing what this shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/GameNormalLevel.h"
#include "engine/core/Resources.h"
#include "engine/platform/Harness.h"
#include "game/GameControl.h"
#include "game/human/HumanManager.h"
#include "game/rope/RopeControl.h"
#include "src/support/TempDataDir.h"

namespace {

using engine::Vec2;
using Tarnwick::Game::GameControl;
using Tarnwick::Game::GameState;

// Which side of the wall the rope passes. Under is drawn as one drag below it, Over as two drags
// that go above it and come down beyond it.
enum class Route { Under, Over };

struct Play {
    int level;     // 4 is Level_4
    bool mirrored; // the burning house on the right
    Route route;
    bool deadly;
};

// The asset roots are shared by the whole process, so SetUp saves them and TearDown puts them
// back; without that, tests run later in the same program would load these fixtures. The roots
// change after the harness member is built but before the test body loads the scene.
class HazardLevels : public ::testing::TestWithParam<Play> {
protected:
    void SetUp() override {
        savedRoots = engine::Resources::Roots();
        std::vector<std::string> roots = savedRoots;
        // In front of the saved roots, so that a fixture is found before the shipped file of the
        // same name, while whatever has no fixture still comes from the shipped data.
        roots.insert(roots.begin(), LIFELINE_TEST_DATA "/story_fixtures");
        engine::Resources::SetRoots(roots);
    }
    void TearDown() override { engine::Resources::SetRoots(savedRoots); }
    bool StepUntil(const std::function<bool()>& done, int limit) { return harness.StepUntil(done, limit); }
    void DragTo(Vec2& at, Vec2 to) { harness.DragWorld(at, to); }

    testsupport::TempDataDir dir;
    engine::Harness harness{270, 480, false};
    std::vector<std::string> savedRoots;
};

TEST_P(HazardLevels, ThroughTheHazardPeopleDieAndRoundItAllAreSaved) {
    const Play play = GetParam();
    ASSERT_TRUE(harness.ok()) << harness.error();
    std::string error;
    ASSERT_TRUE(harness.LoadScene("Story", &error)) << error;
    auto running = [] {
        return GameControl::Instance() && GameControl::Instance()->State() == GameState::Run;
    };
    ASSERT_TRUE(StepUntil(running, 600));
    auto* data = Tarnwick::Data::GameData::Instance();
    ASSERT_NE(data, nullptr);
    // Levels are numbered from 1 in Play and in the level's name but from 0 in the data: Level_4
    // is opened as 3, and its stars are read back from 3 as well.
    data->GameNormal().Hack_OpenLevel(play.level - 1);
    GameControl::Instance()->ReplayLevel();
    // The state was Run before the replay, so one frame passes before waiting for Run again;
    // otherwise the wait could end on the level being left.
    harness.Step();
    ASSERT_TRUE(StepUntil(running, 600));
    ASSERT_EQ(GameControl::Instance()->LevelName(), "LEVEL " + std::to_string(play.level));

    DrawRope::RopeControl* rope = GameControl::Instance()->GetRopeControl();
    ASSERT_NE(rope, nullptr);
    // Flips the x of the waypoints for mirrored levels: Over goes by (0.8, 2) and (1.2, 0) in
    // Level_4, and by (-0.8, 2) and (-1.2, 0) in Level_5.
    const float s = play.mirrored ? -1.0f : 1.0f;
    Vec2 at = rope->RopeNutPosition();
    harness.PointerDown(harness.WorldToScreen(at));
    harness.Step();
    if (play.route == Route::Under) {
        DragTo(at, {-0.6f * s, -1.75f});
    } else {
        DragTo(at, {0.8f * s, 2.0f});
        DragTo(at, {1.2f * s, 0.0f});
    }
    // Both routes finish on the rope's end point. The pointer stays down for 20 more frames,
    // because the rope has to count as complete before it is let go.
    DragTo(at, rope->EndPoint());
    harness.Step(20);
    ASSERT_TRUE(rope->RopeComplete());
    harness.PointerUp(harness.WorldToScreen(at));
    harness.Step(10);

    // The pointer is pressed at the world's centre and held for the whole wait, up to 3600 frames,
    // and lifted after the level has ended.
    harness.PointerDown(harness.WorldToScreen({0, 0}));
    auto ended = [] { return GameControl::Instance()->State() == GameState::End; };
    ASSERT_TRUE(StepUntil(ended, 60 * 60)) << "everyone left the burning house";
    harness.PointerUp(harness.WorldToScreen({0, 0}));
    const int died = GameControl::Instance()->GetHumanManager()->HumanDie();
    if (play.deadly) {
        // At least one death is enough: how many people are caught before the rest get by is not
        // fixed here.
        EXPECT_GE(died, 1) << "Level_" << play.level;
    } else {
        EXPECT_EQ(died, 0) << "Level_" << play.level;
        // The stars come from the saved level data, not from the running game, so a few more
        // frames pass after the end before they are read.
        harness.Step(5);
        EXPECT_EQ(data->GameNormal().GetDataLevel(play.level - 1)->Star(), 3) << "Level_" << play.level;
    }
}

// Makes two plays from each row, one through the hazard and one by the opposite route. Level_5,
// blocked Over, gives a deadly Over play and a harmless Under play; nine rows make eighteen plays.
std::vector<Play> Plays() {
    // Which way round the wall each level's hazard blocks.
    const struct {
        int level;
        bool mirrored;
        // Kept apart from mirrored because one does not follow from the other: Level_11 is
        // mirrored, yet its hazard lies under the wall.
        Route deadly;
    } levels[] = {{4, false, Route::Under},  {5, true, Route::Over},   {6, false, Route::Under},
                  {7, true, Route::Over},    {8, false, Route::Under}, {9, true, Route::Over},
                  {10, false, Route::Under}, {11, true, Route::Under}, {12, false, Route::Under}};
    std::vector<Play> plays;
    for (const auto& l : levels) {
        plays.push_back({l.level, l.mirrored, l.deadly, true});
        plays.push_back({l.level, l.mirrored, l.deadly == Route::Under ? Route::Over : Route::Under, false});
    }
    return plays;
}

// GoogleTest needs a distinct name for each play. Level and outcome together are enough, as in
// Level_4_Through and Level_4_Round.
INSTANTIATE_TEST_SUITE_P(Chapter1, HazardLevels, ::testing::ValuesIn(Plays()), [](const auto& info) {
    return "Level_" + std::to_string(info.param.level) + (info.param.deadly ? "_Through" : "_Round");
});

} // namespace
