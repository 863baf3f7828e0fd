// The tutorial hints of the first story levels, played in the real story scene with real input.
#include <gtest/gtest.h>

#include <string>

#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/house/HouseControl.h"
#include "game/house/RopeNeo.h"
#include "game/human/HumanManager.h"
#include "game/rope/RopeControl.h"
#include "game/tutorial/StepOne.h"
#include "game/tutorial/StepThree.h"
#include "game/tutorial/StepTwo.h"
#include "game/tutorial/TagetPoint.h"
#include "game/tutorial/TapAndHold.h"
#include "src/ui/game/StoryHarness.h"
#include "ui/game/PopComplete.h"
#include "ui/game/PopPause.h"

namespace {

using engine::Vec2;
using Tarnwick::Game::GameState;
using namespace Tarnwick::Game::Tutorial;

// A null sprite counts as not showing, so a hint without its picture fails the expectation instead
// of crashing the test.
bool Showing(const engine::SpriteRenderer* sprite) { return sprite && sprite->isActiveAndEnabled(); }
bool Showing(const engine::ui::Text* text) { return text && text->gameObject()->activeInHierarchy(); }

// Plays one story level per test and watches the hints through it. PlayLevel fills rope and guide,
// so it has to run before DrawRope or any use of those two.
class TutorialLevels : public testsupport::StoryHarness {
protected:
    /// Plays the story level at this index of a fresh progress.
    void PlayLevel(int index) {
        // Index 0 needs no file, since fresh progress begins at the first level. For the others
        // the progress file has to be written before Play, so that the scene starts at the wanted
        // level.
        if (index > 0)
            testsupport::WriteText(dir.File("GameData.json"),
                                   R"({"GameNormal": {"LevelSelect": )" + std::to_string(index) +
                                       R"(, "LevelCurrent": )" + std::to_string(index) + "}}");
        Play();
        rope = Control()->GetRopeControl();
        ASSERT_NE(rope, nullptr);
        guide = Control()->TutorialTAH();
        ASSERT_NE(guide, nullptr);
    }
    template <typename T>
    T* Find() {
        // Gives null when the scene has no such object; the tests use that to check that a level
        // does not carry a hint.
        return harness.world().FindObjectOfType<T>();
    }
    /// Presses the rope's handle and draws it to the safe house's anchor, by way of some points.
    void DrawRope(std::initializer_list<Vec2> way) {
        Vec2 at = rope->RopeNutPosition();
        harness.PointerDown(harness.WorldToScreen(at));
        // One step lets the press take hold, so that RopeDrag can be checked before the pointer
        // moves.
        harness.Step();
        ASSERT_TRUE(rope->RopeDrag()) << "the hint over the handle lets the press through";
        for (Vec2 via : way) harness.DragWorld(at, via);
        harness.DragWorld(at, rope->EndPoint());
        // Waits for completion with the pointer still down, for at most 60 frames, and releases
        // only then. The step after the release lets the hints react before the caller looks at
        // them.
        ASSERT_TRUE(harness.StepUntil([&] { return rope->RopeComplete(); }, 60));
        harness.PointerUp(harness.WorldToScreen(at));
        harness.Step();
    }
    /// Screen point of the middle of the play area, where a hold starts a rescue.
    Vec2 Middle() { return {270, 480}; }

    DrawRope::RopeControl* rope = nullptr;
    TapAndHold* guide = nullptr;
};

TEST_F(TutorialLevels, LevelOneDrawsTheRopeWithAHandThenAsksForAHold) {
    PlayLevel(0);
    auto* one = Find<StepOne>();
    auto* two = Find<StepTwo>();
    ASSERT_NE(one, nullptr) << "the first level carries the drawing hand";
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(StepTwo::Instance(), two);

    // The hand shows at once, presses the handle and slides to the target.
    EXPECT_TRUE(one->IsShow());
    EXPECT_TRUE(Showing(one->ImgHand()));
    EXPECT_FALSE(two->IsShow());
    EXPECT_FALSE(Showing(two->TxtTutorial_2()));
    EXPECT_FALSE(Showing(two->ImgHand()));
    const Vec2 target = Control()->HouseSafe()->GetRopeNeo()->Position();
    float nearest = 1e9f;
    bool pressedAtHandle = false;
    // Looks at the hand in every one of 90 frames, a second and a half, because both the press on
    // the handle and the arrival at the anchor are passing moments.
    for (int i = 0; i < 90; ++i) {
        harness.Step();
        const Vec2 hand = one->ImgHand()->transform()->position();
        // Counts as a press only if the ring is more than half grown in the same frame in which
        // the hand is on the handle.
        if (Vec2::Distance(hand, rope->RopeNutPosition()) < 0.001f &&
            one->ImgHandClick()->transform()->localScale().x > 0.5f)
            pressedAtHandle = true;
        nearest = std::min(nearest, Vec2::Distance(hand, target));
    }
    EXPECT_TRUE(pressedAtHandle) << "the ring pops on the handle";
    EXPECT_LT(nearest, 0.001f) << "the hand reaches the safe house's anchor";

    // Drawing the rope under the hand works; the first hint goes, the second comes.
    DrawRope({Vec2::Lerp(rope->RopeNutPosition(), target, 0.5f)});
    EXPECT_FALSE(one->IsShow());
    EXPECT_FALSE(Showing(one->ImgHand()));
    EXPECT_TRUE(two->IsShow());
    EXPECT_TRUE(Showing(two->TxtTutorial_2()));
    EXPECT_TRUE(Showing(two->ImgHand()));
    EXPECT_FALSE(two->TxtTutorial_2()->text().empty()) << "the text comes from the language file";

    // Pulling the rope off the anchor again brings the drawing hand back; putting it back, the hold hint.
    Vec2 at = rope->RopeNutPosition();
    harness.PointerDown(harness.WorldToScreen(at));
    harness.Step();
    // Draws the handle halfway back towards the rope's start, far enough to undo the completion
    // while the pointer stays down.
    harness.DragWorld(at, Vec2::Lerp(at, rope->StartPoint(), 0.5f));
    harness.Step();
    ASSERT_FALSE(rope->RopeComplete()) << "the handle can be pulled off the anchor";
    EXPECT_TRUE(one->IsShow());
    EXPECT_FALSE(two->IsShow());
    harness.DragWorld(at, rope->EndPoint());
    ASSERT_TRUE(harness.StepUntil([&] { return rope->RopeComplete(); }, 60));
    harness.Step();
    EXPECT_FALSE(one->IsShow());
    EXPECT_TRUE(two->IsShow());
    harness.PointerUp(harness.WorldToScreen(at));
    harness.Step();

    // The text breathes between 0.6 and 0.8; the general guide never shows beside step two.
    float low = 1, high = 0;
    // Four seconds are also longer than the guide's countdown of about three, so a guide that was
    // not held back by step two would show up within this loop.
    for (int i = 0; i < 60 * 4; ++i) {
        harness.Step();
        const float s = two->TxtTutorial_2()->transform()->localScale().x;
        low = std::min(low, s), high = std::max(high, s);
        ASSERT_FALSE(guide->IsActiveTutorial()) << "frame " << i;
    }
    EXPECT_NEAR(low, 0.6f, 1e-4f);
    EXPECT_NEAR(high, 0.8f, 1e-4f);

    // Holding sends everyone across; when the level ends step two hides.
    harness.PointerDown(Middle());
    // Waits up to a minute of frames for the state to leave Run, with the pointer held down
    // throughout.
    ASSERT_TRUE(harness.StepUntil([] { return Control()->State() != GameState::Run; }, 60 * 60));
    harness.Step();
    EXPECT_FALSE(two->IsShow());
    EXPECT_FALSE(Showing(two->TxtTutorial_2()));
    EXPECT_FALSE(Showing(two->ImgHand()));
    EXPECT_FALSE(one->IsShow());
    harness.PointerUp(Middle());
}

TEST_F(TutorialLevels, LevelTwoMarksTheTargetAndTheHoldGuideFollowsTheRescue) {
    PlayLevel(1);
    auto* marks = Find<TagetPoint>();
    ASSERT_NE(marks, nullptr) << "the second level marks where the rope goes";
    // This level has neither step, so the markers and the general hold guide do the teaching.
    EXPECT_EQ(StepTwo::Instance(), nullptr);
    EXPECT_EQ(Find<StepOne>(), nullptr);

    EXPECT_TRUE(marks->IsShow());
    EXPECT_TRUE(Showing(marks->TxtTutorial_1()));
    EXPECT_TRUE(Showing(marks->RopeNeoStart()));
    EXPECT_TRUE(Showing(marks->RopeNeoEnd()));
    EXPECT_FALSE(guide->IsActiveTutorial());

    // The marker comes to the target from the left and never gets nearer than 0.7 units.
    const Vec2 target = Control()->HouseSafe()->GetRopeNeo()->Position();
    for (int i = 0; i < 60; ++i) {
        harness.Step();
        const Vec2 marker = marks->RopeNeoEnd()->transform()->position();
        ASSERT_NEAR(marker.y, target.y, 1e-4f);
        // The marker keeps to the target's height and stays between 1.1 and 0.7 units to its left;
        // the small margins only absorb float rounding.
        ASSERT_GE(target.x - marker.x, 0.7f - 1e-4f);
        ASSERT_LE(target.x - marker.x, 1.1f + 1e-4f);
        const Vec2 arrow = marks->RopeNeoStart()->transform()->position();
        // The arrow's distance from the handle keeps to the range of TagetPoint::ArrowAt, from 0.4
        // at the start to 0.8 at the end.
        const float out = Vec2::Distance(arrow, rope->RopeNutPosition());
        ASSERT_GE(out, 0.4f - 1e-3f);
        ASSERT_LE(out, 0.8f + 1e-3f);
    }

    DrawRope({{0.0f, 1.2f}});
    EXPECT_FALSE(marks->IsShow());
    EXPECT_FALSE(Showing(marks->TxtTutorial_1()));
    EXPECT_FALSE(Showing(marks->RopeNeoStart()));
    EXPECT_FALSE(Showing(marks->RopeNeoEnd()));

    // Three seconds after the rope is complete the hand shows the hold.
    int frames = 0;
    ASSERT_TRUE(harness.StepUntil(
        [&] {
            // Counts the checks made while stepping, which divided by 60 gives seconds. DrawRope
            // has already stepped past completion, and the margin of 0.1 seconds, six frames,
            // covers that head start.
            ++frames;
            return guide->IsActiveTutorial();
        },
        60 * 5));
    EXPECT_NEAR(frames / 60.0f, guide->TimeDelay(), 0.1f);
    harness.Step();
    EXPECT_TRUE(Showing(guide->GetHandRender()));

    // Pressing where the hand presses starts the rescue and hides it at once.
    Tarnwick::Game::House::HouseControl* fire = Control()->HouseFire();
    // Taken while the hand is still on show, as the press hides it. Pressing at this very spot
    // proves that the picture does not block the input beneath it.
    const Vec2 press = harness.WorldToScreen(guide->GetHandRender()->transform()->position());
    harness.PointerDown(press);
    harness.Step();
    EXPECT_TRUE(fire->IsRescuing()) << "the hand does not take the press";
    // The rescue begins in the first step; the guide is expected to have noticed it and gone after
    // the second.
    harness.Step();
    EXPECT_FALSE(guide->IsActiveTutorial());
    EXPECT_FALSE(Showing(guide->GetHandRender()));

    // Let go after the first person: a new countdown of three seconds starts.
    auto* people = Control()->GetHumanManager();
    const int waiting = people->HumanFrighten();
    // HumanFrighten falls as people leave the house, so a value below the one noted means the
    // first is on the way.
    ASSERT_TRUE(harness.StepUntil([&] { return people->HumanFrighten() < waiting; }, 60 * 3));
    harness.PointerUp(press);
    harness.Step();
    EXPECT_FALSE(fire->IsRescuing());
    // After two seconds the guide must still be hidden. The next 70 frames bring the total to just
    // over the three seconds of a full countdown, so one carried over from before the hold would
    // show too early.
    harness.Step(60 * 2);
    EXPECT_FALSE(guide->IsActiveTutorial());
    EXPECT_TRUE(harness.StepUntil([&] { return guide->IsActiveTutorial(); }, 70));
}

TEST_F(TutorialLevels, LevelThreeAsksToKeepHoldingWhilePeopleWait) {
    PlayLevel(2);
    auto* three = Find<StepThree>();
    ASSERT_NE(three, nullptr) << "the third level reminds the player to keep holding";
    EXPECT_TRUE(three->IsShow()) << "people are waiting";
    EXPECT_TRUE(Showing(three->ImgTutorial_3()));

    // The drawing hand goes around the end of the wall: its way point first, then the anchor.
    auto* one = Find<StepOne>();
    ASSERT_NE(one, nullptr);
    const Vec2 around{1.35f, -1.6f};
    const Vec2 target = Control()->HouseSafe()->GetRopeNeo()->Position();
    // -1 means not reached yet. The loop ends once the hand is at the anchor, or after two
    // seconds.
    int atAround = -1, atTarget = -1;
    for (int i = 0; i < 120 && atTarget < 0; ++i) {
        harness.Step();
        const Vec2 hand = one->ImgHand()->transform()->position();
        // Only the first pass over the way point is kept, so a later round of the hand cannot
        // change the order.
        if (atAround < 0 && Vec2::Distance(hand, around) < 0.001f) atAround = i;
        if (Vec2::Distance(hand, target) < 0.001f) atTarget = i;
    }
    EXPECT_GE(atAround, 0) << "the hand passes its way point";
    // Also fails if the anchor was never reached, since atTarget is then still -1.
    EXPECT_GT(atTarget, atAround) << "and then reaches the anchor";
    DrawRope({{1.4f, -2.0f}, {1.4f, -0.3f}, {0.2f, -0.3f}, {0.2f, 1.2f}});
    EXPECT_TRUE(three->IsShow()) << "nobody has left yet";

    // A short hold sends some across; the text stays while others wait.
    auto* people = Control()->GetHumanManager();
    const int waiting = people->HumanFrighten();
    harness.PointerDown(Middle());
    ASSERT_TRUE(harness.StepUntil([&] { return people->HumanFrighten() < waiting; }, 60 * 3));
    harness.PointerUp(Middle());
    // Half a second without a hold lets the rescue settle; the count is checked afterwards, as the
    // text may stay only while someone still waits.
    harness.Step(30);
    ASSERT_GT(people->HumanFrighten(), 0);
    EXPECT_TRUE(three->IsShow());

    // Holding until the last has left the house takes it away.
    harness.PointerDown(Middle());
    // Thirty seconds of frames is the upper bound for emptying the house in one long hold.
    ASSERT_TRUE(harness.StepUntil([&] { return people->HumanFrighten() == 0; }, 60 * 30));
    harness.Step();
    EXPECT_FALSE(three->IsShow());
    EXPECT_FALSE(Showing(three->ImgTutorial_3()));
    harness.PointerUp(Middle());
}

TEST_F(TutorialLevels, APausedLevelHoldsEveryHintWhereItIs) {
    PlayLevel(1);
    auto* marks = Find<TagetPoint>();
    ASSERT_NE(marks, nullptr);
    DrawRope({{0.0f, 1.2f}});
    // Pauses straight after the rope is complete, while the guide's countdown is still running.
    menu->OnClick_Pause();
    ASSERT_EQ(Control()->State(), GameState::Pause);
    // Five seconds would be more than enough for the countdown of about three if it ran on during
    // the pause.
    harness.Step(60 * 5);
    EXPECT_FALSE(guide->IsActiveTutorial()) << "no countdown on a stopped clock";
    EXPECT_FALSE(marks->IsShow());
    menu->GetPopPause()->OnClick_Continue();
    // What is left of the countdown fits into four seconds, so the guide must appear once the
    // level goes on.
    EXPECT_TRUE(harness.StepUntil([&] { return guide->IsActiveTutorial(); }, 60 * 4));
}

TEST_F(TutorialLevels, ReplayingAWonLevelShowsItsHintsAgain) {
    PlayLevel(0);
    auto* one = Find<StepOne>();
    ASSERT_NE(one, nullptr);
    ASSERT_TRUE(one->IsShow());
    // Skipping plays a video; finishing it is what wins the level here, so no rope has to be
    // drawn.
    menu->OnClick_Skip();
    testsupport::FinishVideo(video, true);
    harness.Step();
    EXPECT_FALSE(one->IsShow()) << "the level is over";
    EXPECT_EQ(guide->HouseDanger(), nullptr) << "the guide was reset";
    auto* pop = menu->GetPopComplete();
    ASSERT_TRUE(harness.StepUntil([&] { return pop->IsShowDone(); }, 60 * 20));
    EXPECT_EQ(Find<StepOne>(), nullptr) << "gone with the level";

    pop->OnClick_Replay();
    ASSERT_TRUE(harness.StepUntil([] { return Control()->State() == GameState::Run; }, 600));
    harness.Step(2);
    // The first StepOne went with its level, so the pointer has to be looked up again before it is
    // used.
    one = Find<StepOne>();
    ASSERT_NE(one, nullptr) << "the level that was won still teaches";
    EXPECT_TRUE(one->IsShow());
    EXPECT_TRUE(Showing(one->ImgHand()));
    EXPECT_NE(guide->HouseDanger(), nullptr);
    EXPECT_FALSE(guide->IsActiveTutorial());
}

TEST_F(TutorialLevels, TheHoldGuideIsResetWhenTheLevelEndsWhileItShows) {
    PlayLevel(2);
    EXPECT_EQ(StepTwo::Instance(), nullptr);
    DrawRope({{1.4f, -2.0f}, {1.4f, -0.3f}, {0.2f, -0.3f}, {0.2f, 1.2f}});
    // With no StepTwo in this level nothing holds the guide back, so it appears after the rope is
    // complete.
    ASSERT_TRUE(harness.StepUntil([&] { return guide->IsActiveTutorial(); }, 60 * 4));
    // Ten frames let the hand get into its movement, so that the level ends in the middle of it.
    harness.Step(10);
    ASSERT_TRUE(Showing(guide->GetHandRender()));
    menu->OnClick_Skip();
    testsupport::FinishVideo(video, true);
    harness.Step();
    EXPECT_FALSE(guide->IsActiveTutorial());
    EXPECT_FALSE(Showing(guide->GetHandRender()));
    // Hiding the guide is not enough: the ring's scale and the countdown must be back at zero too,
    // or the next level would begin with leftovers.
    EXPECT_EQ(guide->GetHandClickRender()->transform()->localScale().x, 0.0f);
    EXPECT_EQ(guide->Delay(), 0.0f);
}

} // namespace
