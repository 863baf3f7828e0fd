/*
 * Drives a rope control through moves of its free end and checks the chain of segments it lays:
 * where they start and end, their total length, their colours and sprites, and where the nut sits.
 * A rope test places its boxes, then calls Startup with the anchor, the end point, the handle
 * position, a null pointer and a length limit, where -1 sets none. MoveEnd or Update_EndPoint
 * carries the free end on, and Items, Distance and Nut_GetPosition show the result. ToDefault
 * clears the rope, so one control can be started again within a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "src/game/rope/RopeFixture.h"

namespace {

using engine::Vec2;

// Adds nothing of its own but the suite name; control, rope, sound, Box and MoveEnd are inherited
// from RopeWorld.
class RopeBody : public ropetest::RopeWorld {};

// Adds the segments up one by one in float, so callers compare it with the rope's own Distance
// using a tolerance.
float SumOfSegments(DrawRope::Rope* rope) {
    float sum = 0;
    for (auto* item : rope->Items()) sum += item->Distance();
    return sum;
}

// Walks the segments in order, carrying the last end point along: the first must begin at start
// and each later one where its predecessor ended. An empty rope would pass, so callers assert the
// item count first.
void ExpectChained(DrawRope::Rope* rope, Vec2 start) {
    Vec2 at = start;
    for (auto* item : rope->Items()) {
        EXPECT_EQ(item->StartPoint(), at);
        at = item->EndPoint();
    }
}

TEST_F(RopeBody, StartupDrawsOneSegmentFromTheAnchorToTheHandle) {
    // The handle is one unit above the anchor, hence the length of 1, and away from the end point
    // (1.5, 1), hence not complete.
    control->Startup({-1, -2}, {1.5f, 1}, {-1, -1}, nullptr, -1);
    ASSERT_EQ(rope->ItemCount(), 1u);
    EXPECT_EQ(rope->Items()[0]->StartPoint(), Vec2(-1, -2));
    EXPECT_EQ(rope->Items()[0]->EndPoint(), Vec2(-1, -1));
    EXPECT_FLOAT_EQ(rope->Distance(), 1.0f);
    EXPECT_EQ(rope->Nut_GetPosition(), Vec2(-1, -1));
    EXPECT_FALSE(rope->IsComplete());
    control->ToDefault();
    EXPECT_EQ(rope->ItemCount(), 0u);
    EXPECT_EQ(rope->Distance(), 0.0f);
    EXPECT_EQ(rope->Nut_GetPosition(), Vec2(0, 0));
}

TEST_F(RopeBody, InOpenSpaceOneSegmentFollowsTheNut) {
    control->Startup({0, 0}, {2, 4}, {0, -1}, nullptr, -1);
    // With the anchor at the origin the expected length is just the magnitude of the position, for
    // example 2.5 for (1.5, -2).
    for (Vec2 to : {Vec2{1.5f, -2}, Vec2{-2, -1.25f}, Vec2{0.5f, 3}}) {
        MoveEnd(to);
        ASSERT_EQ(rope->ItemCount(), 1u);
        EXPECT_EQ(rope->Items()[0]->EndPoint(), to);
        EXPECT_NEAR(rope->Distance(), to.magnitude(), 1e-5f);
        EXPECT_EQ(rope->Nut_GetPosition(), to);
    }
}

TEST_F(RopeBody, WrapsAroundABoxCornerAndUnwrapsBackToOneSegment) {
    Box({1, 0}, {1, 1}); // corner at (0.5, -0.5)
    control->Startup({0, 3}, {5, 5}, {0, -3}, nullptr, -1);
    // The box spans x 0.5 to 1.5 and y -0.5 to 0.5. The rope first hangs beside it at x 0; the
    // straight line to the new end would cross y 0 at x 1.25, inside the box, so it has to bend.
    MoveEnd({2.5f, -3});
    ASSERT_GE(rope->ItemCount(), 2u) << "the box bends the rope";
    ExpectChained(rope, {0, 3});
    EXPECT_NEAR(rope->Distance(), SumOfSegments(rope), 1e-4f);
    EXPECT_EQ(rope->Items().back()->EndPoint(), Vec2(2.5f, -3));
    const float r = control->RopeSize() * 0.5f;
    // Starts at 1 because segment 0 starts at the anchor, which is no bend.
    for (size_t i = 1; i < rope->ItemCount(); ++i) {
        // Each bend is the rope's circle touching the box: its centre r from the outline.
        Vec2 p = rope->Items()[i]->StartPoint();
        // Clamping a point to the box's extents gives the nearest point of the box. A bend inside
        // the box would clamp to itself, give distance 0 and fail as well.
        Vec2 nearest{std::clamp(p.x, 0.5f, 1.5f), std::clamp(p.y, -0.5f, 0.5f)};
        EXPECT_NEAR(Vec2::Distance(p, nearest), r, 0.002f) << i;
    }
    EXPECT_GT(rope->Distance(), Vec2::Distance({0, 3}, {2.5f, -3})) << "longer than the straight line";

    MoveEnd({0, -3});
    ASSERT_EQ(rope->ItemCount(), 1u);
    EXPECT_EQ(rope->Items()[0]->EndPoint(), Vec2(0, -3));
    EXPECT_NEAR(rope->Distance(), 6.0f, 1e-5f);
}

TEST_F(RopeBody, DeepBendsUnwrapOneAMove) {
    Box({0, 0}, {0.6f, 4}); // a wall from y -2 to 2
    control->Startup({-1.5f, -2}, {5, 5}, {-1.5f, -1}, nullptr, -1);
    // Up, across above the wall, then down its far side: the order of these moves lays the rope
    // over the top. The wall spans x -0.3 to 0.3.
    MoveEnd({-1.5f, 3});
    MoveEnd({1.5f, 3});
    MoveEnd({1.5f, -2});
    const size_t wrapped = rope->ItemCount();
    ASSERT_GE(wrapped, 3u) << "over both top corners of the wall";
    ExpectChained(rope, {-1.5f, -2});
    for (size_t i = 1; i < wrapped; ++i)
        EXPECT_GT(rope->Items()[i]->StartPoint().y, 2.0f) << "bends above the wall";

    // Back the way it came: a move lets go of one bend at most.
    const Vec2 path[] = {{1.5f, 3}, {-1.5f, 3}, {-1.5f, -1}};
    for (Vec2 to : path) {
        Vec2 at = rope->Items().back()->EndPoint();
        // Update_EndPoint is called directly in steps of at most 0.3, so the item count can be
        // compared around each single update. MoveTowards stops on the target, which ends the
        // loop.
        while (Vec2::Distance(at, to) > 1e-5f) {
            at = Vec2::MoveTowards(at, to, 0.3f);
            const size_t before = rope->ItemCount();
            rope->Update_EndPoint(at);
            // Adding one on the left says "at most one fewer" without subtracting from an unsigned
            // count.
            EXPECT_GE(rope->ItemCount() + 1, before);
        }
    }
    ASSERT_EQ(rope->ItemCount(), 1u);
    EXPECT_EQ(rope->Items()[0]->EndPoint(), Vec2(-1.5f, -1));
    EXPECT_NEAR(rope->Distance(), 1.0f, 1e-5f);
}

TEST_F(RopeBody, ALimitOf15CutsAStraightPullExactly) {
    control->Startup({0, 0}, {50, 50}, {14.9f, 0}, nullptr, 15);
    EXPECT_NEAR(rope->Distance(), 14.9f, 1e-5f);
    // Pulls from 14.9 to 15.9 in one update; the limit lets only the first 0.1 through, so the end
    // stops at x 15.
    rope->Update_EndPoint({15.9f, 0});
    ASSERT_EQ(rope->ItemCount(), 1u);
    EXPECT_NEAR(rope->Distance(), 15.0f, 1e-5f);
    EXPECT_NEAR(rope->Items()[0]->EndPoint().x, 15.0f, 1e-5f);
    EXPECT_EQ(rope->Nut_GetPosition(), rope->Items()[0]->EndPoint()) << "the nut shows where the rope stops";
    // Pulling on never lengthens it.
    rope->Update_EndPoint({17, 1});
    EXPECT_NEAR(rope->Distance(), 15.0f, 1e-4f);
}

TEST_F(RopeBody, ARemainderBelowTheRadiusAfterANewBendIsNotDrawn) {
    control->SetRopeSize(0.5f); // radius 0.25
    Box({2, -13.2f}, {2, 1});   // corner at (1, -13.7)
    // First without a limit, to learn how much rope the bends take.
    control->Startup({0, 1}, {50, 50}, {0, -15}, nullptr, -1);
    // One update takes the end 3 units sideways, below the box. The straight line from (0, 1)
    // would cross the box, which spans x 1 to 3 and y -13.7 to -12.7.
    rope->Update_EndPoint({3, -15});
    const size_t wrapped = rope->ItemCount();
    ASSERT_GE(wrapped, 2u);
    const Vec2 bend = rope->Items().back()->StartPoint();
    // Total length less the last segment gives the rope used up to the last bend. The limits below
    // are built on this measured value, so they hold for whatever bends the rope takes.
    const float toBend = rope->Distance() - rope->Items().back()->Distance();
    EXPECT_GT(toBend, 14.5f);

    // The same move with 0.1 to spare after the last bend.
    control->ToDefault();
    control->Startup({0, 1}, {50, 50}, {0, -15}, nullptr, toBend + 0.1f);
    rope->Update_EndPoint({3, -15});
    // The 0.1 left over is less than the radius of 0.25, so the piece after the bend is dropped:
    // one segment fewer, and a length of toBend rather than toBend + 0.1.
    ASSERT_EQ(rope->ItemCount(), wrapped - 1);
    EXPECT_EQ(rope->Items().back()->EndPoint(), bend) << "the rope ends at the bend";
    EXPECT_NEAR(rope->Distance(), toBend, 1e-4f);
    EXPECT_EQ(rope->Nut_GetPosition(), bend);

    // With a whole radius to spare the piece after the bend is drawn, cut to the limit.
    control->ToDefault();
    // 0.3 is more than the radius of 0.25, so this time the last piece stays and the segment count
    // matches the unlimited rope.
    control->Startup({0, 1}, {50, 50}, {0, -15}, nullptr, toBend + 0.3f);
    rope->Update_EndPoint({3, -15});
    ASSERT_EQ(rope->ItemCount(), wrapped);
    EXPECT_NEAR(rope->Distance(), toBend + 0.3f, 1e-4f);
}

TEST_F(RopeBody, PointOfRopeIsClampedToTheRope) {
    control->SetRopeSize(0.5f);
    Box({1, 0}, {1, 1});
    control->Startup({0, 3}, {5, 5}, {0, -3}, nullptr, -1);
    MoveEnd({2.5f, -3});
    ASSERT_GE(rope->ItemCount(), 2u);
    const Vec2 start{0, 3}, end{2.5f, -3};
    // Read after the rope has bent, so the total includes the detour around the box and is longer
    // than the line from start to end.
    const float total = rope->Distance();
    struct Case {
        const char* what;
        float at;
        Vec2 expected;
    };
    for (const Case& c : {Case{"at 0", 0, start}, Case{"below 0", -2, start},
                          Case{"at the length", total, end}, Case{"beyond", total + 5, end}}) {
        Vec2 p = control->Item_PointOfRope(c.at);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.what;
    }
    // Halfway along the first segment.
    auto* first = rope->Items()[0];
    // Half the first segment's length falls before any bend, so the expected point is the plain
    // midpoint of that segment.
    Vec2 mid = control->Item_PointOfRope(first->Distance() * 0.5f);
    Vec2 expected = (first->StartPoint() + first->EndPoint()) * 0.5f;
    EXPECT_NEAR(mid.x, expected.x, 1e-4f);
    EXPECT_NEAR(mid.y, expected.y, 1e-4f);
    control->ToDefault();
    EXPECT_EQ(control->Item_PointOfRope(1), Vec2(0, 0)) << "no rope";
}

TEST_F(RopeBody, CompletesOnlyOnAnEndPointOfTheGrid) {
    struct Case {
        const char* what;
        Vec2 endPoint;
        bool completes;
    };
    for (const Case& c :
         {Case{"on the grid", {1.25f, -2}, true}, Case{"a fourth decimal", {1.2504f, -2}, false}}) {
        control->ToDefault();
        // The counter outlives each case, so it is cleared here for the expected 1 or 0 to count
        // this case alone.
        sound->plays = 0;
        control->Startup({-1, -2}, c.endPoint, {-1, -1}, nullptr, -1);
        MoveEnd(c.endPoint);
        EXPECT_EQ(rope->IsComplete(), c.completes) << c.what;
        EXPECT_EQ(control->RopeComplete(), c.completes) << c.what;
        EXPECT_EQ(sound->plays, c.completes ? 1 : 0) << c.what;
    }
}

TEST_F(RopeBody, CompletionRecoloursTheRopeAndPlaysOnBothWays) {
    control->Startup({-1, -2}, {1, -2}, {-1, -1}, nullptr, -1);
    EXPECT_EQ(rope->CurrentColor(), control->RopeDefaultColor());
    MoveEnd({1, -2});
    ASSERT_TRUE(rope->IsComplete());
    EXPECT_EQ(sound->plays, 1);
    EXPECT_EQ(sound->lastClip, control->ClipRopeMove());
    EXPECT_NE(sound->lastClip, nullptr) << "the template names the completion sound";
    EXPECT_EQ(sound->lastVolume, 1.0f);
    for (auto* item : rope->Items()) EXPECT_EQ(item->Color(), control->RopeCompleteColor());
    MoveEnd({1, -1});
    EXPECT_FALSE(rope->IsComplete());
    // The counter is not cleared after completion, so 2 means one further sound for leaving.
    EXPECT_EQ(sound->plays, 2) << "leaving the anchor sounds too";
    for (auto* item : rope->Items()) EXPECT_EQ(item->Color(), control->RopeDefaultColor());
}

TEST_F(RopeBody, SegmentsDrawACoreOverAnOutlineAndTheLastStopsAtTheNut) {
    control->Startup({0, 0}, {5, 5}, {0, 2}, nullptr, -1);
    auto* item = rope->Items()[0];
    const float radius = control->NutRadius(), size = control->RopeSize();
    const Vec2 bonder = item->BonderSize();
    engine::SpriteRenderer* core = item->RenderRope();
    engine::SpriteRenderer* outline = item->RenderBonder();
    ASSERT_NE(core, nullptr);
    ASSERT_NE(outline, nullptr);
    // The segment is 2 long and runs straight up. Its core is cut short by the nut's radius, while
    // the outline below is cut alike but is longer by bonder.x.
    EXPECT_NEAR(core->size().x, 2 - radius, 1e-5f);
    EXPECT_NEAR(core->size().y, std::min(1.0f, size - bonder.y), 1e-5f);
    EXPECT_NEAR(outline->size().x, 2 + bonder.x - radius, 1e-5f);
    EXPECT_NEAR(outline->size().y, size, 1e-5f);
    EXPECT_NEAR(item->transform()->rotation(), 90.0f, 1e-3f);
    // The cut is taken from the nut's end only, so the centre moves back to half the drawn length
    // instead of staying at 1.
    EXPECT_NEAR(item->transform()->position().y, (2 - radius) * 0.5f, 1e-5f) << "centred on the drawn part";
    EXPECT_GT(outline->sortingOrder(), -1);
    EXPECT_LT(outline->sortingOrder(), core->sortingOrder()) << "outline behind the core";
    // Set plainly, a segment draws its whole length.
    item->SetData({0, 0}, {3, 0});
    EXPECT_NEAR(core->size().x, 3, 1e-5f);
    EXPECT_NEAR(item->transform()->position().x, 1.5f, 1e-5f);
    EXPECT_NEAR(item->transform()->rotation(), 0.0f, 1e-3f);
    // Shorter than the nut: nothing drawn, never a negative size.
    item->SetData({0, 0}, {0.1f, 0});
    // A negative delta shortens the drawn length; 0.1 less the radius would fall below zero and is
    // held at 0.
    item->SetDeltaSize(-radius);
    EXPECT_EQ(core->size().x, 0.0f);
}

TEST_F(RopeBody, SegmentEqualityComparesEnds) {
    control->Startup({0, 0}, {5, 5}, {0, 2}, nullptr, -1);
    auto* a = rope->Items()[0];
    EXPECT_TRUE(DrawRope::RopeItem::Equals(a, a));
    // Null is a legal argument to Equals: a segment and null differ, while two nulls are equal.
    EXPECT_FALSE(DrawRope::RopeItem::Equals(a, nullptr));
    EXPECT_TRUE(DrawRope::RopeItem::Equals(nullptr, nullptr));
}

TEST_F(RopeBody, ThePoolKeepsAtMostTrashMaxSegments) {
    auto* creater = rope->GetComponent<DrawRope::RopeItemCreater>();
    ASSERT_NE(creater, nullptr);
    creater->SetTrashMax(2);
    std::vector<DrawRope::RopeItem*> made;
    for (int i = 0; i < 4; ++i) made.push_back(creater->CreateItem());
    // Destroyed in the order made: with room for two, segments 0 and 1 go to the pool, and 2 and 3
    // are destroyed for good.
    for (auto* item : made) creater->DestroyItem(item);
    EXPECT_EQ(creater->TrashCount(), 2u);
    EXPECT_FALSE(made[0]->IsActive()) << "pooled segments are put away";
    EXPECT_TRUE(made[2]->gameObject()->IsDestroying()) << "the rest go";
    // The pool works first in, first out, so segment 0 is handed out again before segment 1.
    EXPECT_EQ(creater->CreateItem(), made[0]) << "the first pooled comes back first";
    Frames(1);
}

TEST_F(RopeBody, NutShowsSelectionAndHidesWithoutARope) {
    control->Startup({0, 0}, {5, 5}, {0, 2}, nullptr, -1);
    auto* nut = rope->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(nut, nullptr);
    EXPECT_TRUE(nut->gameObject()->activeSelf());
    rope->Nut_SetSelect(true);
    EXPECT_EQ(nut->color(), control->NutSelectColor());
    rope->Nut_SetSelect(false);
    EXPECT_EQ(nut->color(), control->NutDefaultColor());
    rope->Nut_SetSize();
    // The sprite's own width times its world scale is the width on show, which must equal the
    // nut's diameter.
    EXPECT_NEAR(nut->sprite()->size().x * nut->transform()->lossyScale().x, 2 * control->NutRadius(), 1e-4f);
    control->ToDefault();
    EXPECT_FALSE(nut->gameObject()->activeSelf());
}

} // namespace
