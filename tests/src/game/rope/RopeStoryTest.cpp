/*
 * Plays whole scenes through the harness, with pointer input and stepped frames, from loading to
 * the finished rope. One test draws a rope around a wall and lets the people cross for three
 * stars; the others replay a recorded drag in a demo scene and inspect a debugging aid. Conditions
 * are awaited with a step limit, so a scene that gets stuck fails instead of hanging.
 */
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Harness.h"
#include "engine/platform/InputScript.h"
#include "game/GameControl.h"
#include "game/human/HumanManager.h"
#include "game/rope/DebugCastLine.h"
#include "game/rope/Rope.h"
#include "game/rope/RopeControl.h"
#include "src/support/TempDataDir.h"

namespace {

using engine::Vec2;
using Tarnwick::Game::GameControl;
using Tarnwick::Game::GameState;

// Plays the old wall level (a fixture laid over the shipped story), whose way under the wall is known.
class StoryRope : public ::testing::Test {
protected:
    // The fixture folder goes in front of the other resource roots so that its files take
    // precedence. The harness already exists by now, but the scene is loaded later, in the test
    // body, and so sees the new roots.
    void SetUp() override {
        savedRoots = engine::Resources::Roots();
        std::vector<std::string> roots = savedRoots;
        roots.insert(roots.begin(), LIFELINE_TEST_DATA "/story_fixtures");
        engine::Resources::SetRoots(roots);
    }
    // The roots are shared by the whole program, so later tests would read the fixtures too if
    // they were not put back.
    void TearDown() override { engine::Resources::SetRoots(savedRoots); }
    bool StepUntil(const std::function<bool()>& done, int limit) { return harness.StepUntil(done, limit); }
    void DragTo(Vec2& at, Vec2 to) { harness.DragWorld(at, to); }

    // Members are built in this order and destroyed in reverse, so the data folder is there before
    // the harness and outlives it.
    testsupport::TempDataDir dir;
    engine::Harness harness{540, 960, false};
    std::vector<std::string> savedRoots;
};

TEST_F(StoryRope, ARopeDrawnAroundTheWallSavesEveryoneForThreeStars) {
    ASSERT_TRUE(harness.ok()) << harness.error();
    std::string error;
    ASSERT_TRUE(harness.LoadScene("Story", &error)) << error;
    // The instance is tested first because this is polled while the scene may still be starting.
    auto running = [] {
        return GameControl::Instance() && GameControl::Instance()->State() == GameState::Run;
    };
    ASSERT_TRUE(StepUntil(running, 600)) << "the first level starts";

    // The second level has a wall between the houses.
    auto* data = Tarnwick::Data::GameData::Instance();
    ASSERT_NE(data, nullptr);
    // Levels count from 0 here, so index 1 is the one named "LEVEL 2".
    data->GameNormal().Hack_OpenLevel(1);
    GameControl::Instance()->ReplayLevel();
    // The first level was already running, so without this step the wait below could be satisfied
    // by its old state.
    harness.Step();
    ASSERT_TRUE(StepUntil(running, 600));
    ASSERT_EQ(GameControl::Instance()->LevelName(), "LEVEL 2");

    DrawRope::RopeControl* rope = GameControl::Instance()->GetRopeControl();
    ASSERT_NE(rope, nullptr);
    // Holds the finger's world position. It is passed by reference, so each drag carries on from
    // the last one and the release happens at the point reached.
    Vec2 at = rope->RopeNutPosition();
    const Vec2 end = rope->EndPoint();
    // Down the left of the wall, under it, and onto the safe house's anchor.
    harness.PointerDown(harness.WorldToScreen(at));
    harness.Step();
    EXPECT_TRUE(rope->RopeDrag());
    DragTo(at, {-0.6f, -1.75f});
    DragTo(at, end);
    // The handle travels at its own speed, so it gets 20 steps to catch up with the finger before
    // the rope is checked.
    harness.Step(20);
    EXPECT_TRUE(rope->RopeComplete());
    ASSERT_NE(rope->GetRope(), nullptr);
    // Two items mean at least one bend; a straight rope would have a single item.
    EXPECT_GE(rope->GetRope()->ItemCount(), 2u) << "bent under the wall";
    harness.PointerUp(harness.WorldToScreen(at));
    harness.Step();
    EXPECT_FALSE(rope->RopeDrag());

    // Hold a finger on the screen until the level ends.
    harness.Step(30);
    harness.PointerDown({270, 480});
    auto ended = [] { return GameControl::Instance()->State() == GameState::End; };
    // The limit is 3600 steps, and the finger stays down for the whole wait.
    EXPECT_TRUE(StepUntil(ended, 60 * 60)) << "everyone crossed";
    harness.PointerUp({270, 480});
    harness.Step(5);
    auto* people = GameControl::Instance()->GetHumanManager();
    ASSERT_NE(people, nullptr);
    EXPECT_EQ(data->GameNormal().GetDataLevel(1)->Star(), 3);
}

TEST(RopeScenes, TheDemoRopeBendsOverTheWallAndCompletesOnTheAnchor) {
    engine::Harness harness(540, 960, false);
    ASSERT_TRUE(harness.ok()) << harness.error();
    std::string error;
    ASSERT_TRUE(harness.LoadScene("RopeDemo", &error)) << error;
    engine::InputScript script;
    ASSERT_TRUE(engine::InputScript::Load(std::string(LIFELINE_TEST_DATA) + "/rope/RopeDemoDrag.json",
                                          &script, &error))
        << error;
    harness.RunScript(std::move(script));
    // Stops in the middle of the recorded drag, when the rope is bent but not yet complete. The 35
    // steps further down carry the script past its release.
    harness.Step(55);
    auto* rope = harness.world().FindObjectOfType<DrawRope::RopeControl>();
    ASSERT_NE(rope, nullptr);
    EXPECT_TRUE(rope->RopeDrag());
    EXPECT_FALSE(rope->RopeComplete());
    EXPECT_GE(rope->GetRope()->ItemCount(), 3u) << "over both top corners";
    harness.Step(35);
    EXPECT_TRUE(rope->RopeComplete());
    EXPECT_FALSE(rope->RopeDrag());
    EXPECT_EQ(rope->RopeNutPosition(), rope->EndPoint());
}

TEST(RopeScenes, TheCasterAidSweepsAroundItsPeg) {
    engine::Harness harness(540, 960, false);
    ASSERT_TRUE(harness.ok()) << harness.error();
    std::string error;
    ASSERT_TRUE(harness.LoadScene("DebugCastLine", &error)) << error;
    harness.Step(3);
    auto* aid = harness.world().FindObjectOfType<DrawRope::DebugCastLine>();
    ASSERT_NE(aid, nullptr);
    // The first and last points are the fixed ends, so a third one means that the sweep bent
    // around the peg.
    ASSERT_GE(aid->Points().size(), 3u);
    EXPECT_EQ(aid->Points().front().Point(), Vec2(0, 2.5f));
    EXPECT_EQ(aid->Points().back().Point(), Vec2(2.2f, -3));
    auto* rope = harness.world().FindObjectOfType<DrawRope::RopeControl>();
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->LimitDistance(), 20) << "the aid starts its rope";
    EXPECT_EQ(rope->StartPoint(), Vec2(0, 1));
}

} // namespace
