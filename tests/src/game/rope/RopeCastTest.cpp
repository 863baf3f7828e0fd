/*
 * Checks the geometry behind the rope: the rounding of points, the side and alignment tests, the
 * passes that thin out a point list, and the casts against colliders. The Collapse passes edit
 * their list in place, so those tests build a list, run one pass and compare what is left. Only
 * the RopeSweep tests need a world, because their casts look for box colliders on the layers of a
 * mask.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "game/rope/RopeCast.h"

namespace {

using DrawRope::RopeCast;
using DrawRope::RopeCastResult;
using engine::Vec2;

// A result made from a single point counts as no hit and is its own target, which the collapse
// passes treat differently from a bend.
std::vector<RopeCastResult> Plain(std::initializer_list<Vec2> points) {
    std::vector<RopeCastResult> out;
    for (Vec2 p : points) out.emplace_back(p);
    return out;
}

// Keeps only the positions, so a comparison through this says nothing about hits or cast targets.
std::vector<Vec2> PointsOf(const std::vector<RopeCastResult>& list) {
    std::vector<Vec2> out;
    for (auto& r : list) out.push_back(r.Point());
    return out;
}

TEST(RopeCastResultTest, RoundsToThreeDecimalsWithHalvesToEven) {
    struct Case {
        Vec2 in, out;
    };
    // 0.0625 and 0.1875 are exact in binary, so they are true ties: 62.5 thousandths goes down to
    // 62 and 187.5 goes up to 188, each to the even neighbour. A value such as 0.0005 would not be
    // an exact tie.
    for (const Case& c :
         {Case{{0.0625f, 0.1875f}, {0.062f, 0.188f}}, Case{{-0.0625f, -0.1875f}, {-0.062f, -0.188f}},
          Case{{1.0f, -2.5f}, {1.0f, -2.5f}}, Case{{0.0004f, 0.0006f}, {0.0f, 0.001f}},
          Case{{12.3456f, -7.8914f}, {12.346f, -7.891f}}}) {
        Vec2 r = RopeCastResult::Round(c.in);
        EXPECT_EQ(r.x, c.out.x) << c.in.x;
        EXPECT_EQ(r.y, c.out.y) << c.in.y;
    }
}

TEST(RopeCastResultTest, APlainPointIsItsOwnTargetAndABendKeepsItsCastEnd) {
    RopeCastResult plain({0.0625f, 1.00049f});
    EXPECT_FALSE(plain.IsHit());
    EXPECT_EQ(plain.Point(), Vec2(0.062f, 1.0f));
    EXPECT_EQ(plain.Taget(), plain.Point());
    RopeCastResult bend({0.0625f, 1.0f}, {3.14159f, 2.71828f});
    EXPECT_TRUE(bend.IsHit());
    EXPECT_EQ(bend.Point(), Vec2(0.062f, 1.0f));
    EXPECT_EQ(bend.Taget(), Vec2(3.14159f, 2.71828f)) << "the cast's end is not rounded";
}

TEST(RopeCastTest, CheckIntersectingTellsSidesOfTheInfiniteLine) {
    struct Case {
        const char* what;
        Vec2 c, d;
        bool towSides, expected;
    };
    const Vec2 a{0, 0}, b{2, 0};
    // The line is y = 0. The flag decides whether a point on the line counts as crossing. For this
    // line an offset of 0.0002 still counts as on it, while 0.001 below is a side of its own, so
    // the last case crosses without the flag.
    for (const Case& k : {
             Case{"opposite sides", {1, 1}, {1, -1}, false, true},
             Case{"same side", {1, 1}, {3, 2}, false, false},
             Case{"beyond the segment, opposite sides", {9, 1}, {-9, -1}, false, true},
             Case{"C on the line, one side", {1, 0}, {1, -1}, false, false},
             Case{"C on the line, touching counts", {1, 0}, {1, -1}, true, true},
             Case{"D on the line, touching counts", {1, 1}, {5, 0}, true, true},
             Case{"within rounding of the line", {1, 0.0002f}, {1, 1}, true, true},
             Case{"just off the line", {1, -0.001f}, {1, 1}, false, true},
         }) {
        EXPECT_EQ(RopeCast::CheckIntersecting(a, b, k.c, k.d, k.towSides), k.expected) << k.what;
    }
}

TEST(RopeCastTest, CheckAlignmentComparesDirectionsFromTheThirdPoint) {
    // Seen from (2, 2), both (0, 0) and (1, 1) lie towards the lower left, so they are aligned.
    // (3, 3) lies the other way and fails, although all three points share one line.
    EXPECT_TRUE(RopeCast::CheckAlignment({0, 0}, {1, 1}, {2, 2})) << "B between C and A";
    EXPECT_TRUE(RopeCast::CheckAlignment({1, 1}, {0, 0}, {2, 2})) << "A between C and B";
    EXPECT_FALSE(RopeCast::CheckAlignment({0, 0}, {1, 1.1f}, {2, 2}));
    EXPECT_FALSE(RopeCast::CheckAlignment({0, 0}, {3, 3}, {2, 2})) << "opposite directions";
}

TEST(RopeCastTest, CollapseSpaceKeepsTheEndsAndDropsTheCloserNeighbour) {
    struct Case {
        const char* what;
        std::vector<Vec2> in, out;
    };
    // With a spacing of 0.25, points 0.1 apart are too close. In the first case h1 is 1 from the
    // start and h2 is 2.9 from the end, so h1 goes; in the second the distances are 3 and 0.9, so
    // h2 goes. In the cluster, 1 and 1.1 are nearer the start than 1.2 is to the end at 3, so 1.2
    // survives.
    for (const Case& c : {
             Case{"h1 closer to the start than h2 to the end: h1 goes",
                  {{0, 0}, {1, 0}, {1.1f, 0}, {4, 0}},
                  {{0, 0}, {1.1f, 0}, {4, 0}}},
             Case{"h2 closer to the end: h2 goes",
                  {{0, 0}, {3, 0}, {3.1f, 0}, {4, 0}},
                  {{0, 0}, {3, 0}, {4, 0}}},
             Case{"two close points stay", {{0, 0}, {0.1f, 0}}, {{0, 0}, {0.1f, 0}}},
             Case{"a point next to the first goes", {{0, 0}, {0.1f, 0}, {2, 0}}, {{0, 0}, {2, 0}}},
             Case{"a point next to the last goes", {{0, 0}, {1.9f, 0}, {2, 0}}, {{0, 0}, {2, 0}}},
             Case{"a cluster shrinks to one",
                  {{0, 0}, {1, 0}, {1.1f, 0}, {1.2f, 0}, {3, 0}},
                  {{0, 0}, {1.2f, 0}, {3, 0}}},
             Case{"far apart: nothing", {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
         }) {
        std::vector<RopeCastResult> list;
        for (Vec2 p : c.in) list.emplace_back(p);
        RopeCast::CollapseSpace(list, 0.25f);
        EXPECT_EQ(PointsOf(list), c.out) << c.what;
    }
    // An empty list has no ends to keep and must come back empty.
    std::vector<RopeCastResult> none;
    RopeCast::CollapseSpace(none, 0.25f);
    EXPECT_TRUE(none.empty());
}

TEST(RopeCastTest, CollapseAlignmentDropsMiddlePointsOfStraightRuns) {
    // (1, 0) lies on the run to (2, 0), and (3, 1) on the run from there to (4, 2), so both go.
    // The corners where the direction changes stay.
    auto list = Plain({{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {4, 5}});
    RopeCast::CollapseAlignment(list);
    EXPECT_EQ(PointsOf(list), (std::vector<Vec2>{{0, 0}, {2, 0}, {4, 2}, {4, 5}}));
    auto two = Plain({{0, 0}, {1, 0}});
    RopeCast::CollapseAlignment(two);
    EXPECT_EQ(two.size(), 2u);
}

TEST(RopeCastTest, CollapseRopeKeepsOnlyBendsTheStraightLineNeeds) {
    // A bend whose cast ended across the line from start to end is needed; one whose cast ended on the
    // same side as the bend is not.
    std::vector<RopeCastResult> list{RopeCastResult({0, 0}), RopeCastResult({1, 1}, {1, -1}),
                                     RopeCastResult({2, 0.5f}, {2, 2}), RopeCastResult({3, 0}),
                                     RopeCastResult({4, 0})};
    RopeCast::CollapseRope(list);
    // Plain points in the middle go too: their own point is their cast's end, never across a line.
    EXPECT_EQ(PointsOf(list), (std::vector<Vec2>{{0, 0}, {1, 1}, {4, 0}}));
    // The last point is never joined straight to the first: a lone bend always stays.
    std::vector<RopeCastResult> three{RopeCastResult({0, 0}), RopeCastResult({1, 1}, {1, 2}),
                                      RopeCastResult({2, 0})};
    // This bend was cast to (1, 2), on its own side of the line, so the rule above would drop it
    // if a lone bend were not exempt.
    RopeCast::CollapseRope(three);
    EXPECT_EQ(three.size(), 3u);
}

class RopeSweep : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::Reset(); }
    // The casts here use a mask holding only "Barrier", so a box on another layer would be
    // invisible to them.
    engine::BoxCollider2D* Box(Vec2 at, Vec2 size, const char* layer = "Barrier") {
        auto* g = world.CreateGameObject("Box");
        g->transform()->SetPosition(at);
        g->SetLayer(engine::Layers::NameToLayer(layer));
        auto* c = g->AddComponent<engine::BoxCollider2D>();
        c->SetSize(size);
        return c;
    }
    int mask = engine::LayerMask::GetMask({"Barrier"});
    engine::World world;
};

TEST_F(RopeSweep, ASegmentSweptThroughEmptySpaceGivesExactlyItsNewStartAndEnd) {
    Box({5, 5}, {1, 1}); // far away
    // The arguments are the old start and end, the new start and end, the circle's radius and the
    // mask. The result describes the rope after the move, so the old end (0, -3) does not appear
    // in it.
    auto list = RopeCast::LineCast({0, 0}, {0, -3}, {0, 0}, {2.0004f, -2.5f}, 0.125f, mask);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].IsHit());
    EXPECT_FALSE(list[1].IsHit());
    EXPECT_EQ(list[0].Point(), Vec2(0, 0));
    EXPECT_EQ(list[1].Point(), Vec2(2.0f, -2.5f)) << "rounded to the grid";
    // Nothing moved: the two points at once.
    auto still = RopeCast::LineCast({0, 0}, {1, 1}, {0, 0}, {1, 1}, 0.125f, mask);
    EXPECT_EQ(PointsOf(still), (std::vector<Vec2>{{0, 0}, {1, 1}}));
    // The form with five points must also reduce an unmoved rope to its two ends, without
    // repeating a point.
    auto three = RopeCast::LineCast({0, 0}, {0, 0}, {1, 1}, {0, 0}, {1, 1}, 0.125f, mask);
    EXPECT_EQ(PointsOf(three), (std::vector<Vec2>{{0, 0}, {1, 1}}));
}

TEST_F(RopeSweep, ASegmentSweptPastABoxCornerBendsJustOutsideIt) {
    // A box hanging right of the rope's path; the end swings under and past it.
    Box({1.5f, -1.0f}, {1.0f, 1.0f}); // corner at (1, -1.5)
    const float r = 0.125f;
    // The straight line from (0, 2) to (3, -3) would cut through the box, entering its top at x =
    // 1.5, so at least one bend must be added between the ends.
    auto list = RopeCast::LineCast({0, 2}, {0, -3}, {0, 2}, {3, -3}, r, mask);
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list.front().Point(), Vec2(0, 2));
    EXPECT_EQ(list.back().Point(), Vec2(3, -3));
    for (size_t i = 1; i + 1 < list.size(); ++i) {
        EXPECT_TRUE(list[i].IsHit());
        // Every bend is a circle centre touching the box: about r from its outline.
        Vec2 p = list[i].Point();
        // Clamping to the box's bounds, x from 1 to 2 and y from -1.5 to -0.5, gives the box point
        // nearest to the bend. A bend inside the box would be its own nearest point, with distance
        // 0, and fail. The tolerance leaves room for the rounding to three decimals.
        Vec2 nearest{std::clamp(p.x, 1.0f, 2.0f), std::clamp(p.y, -1.5f, -0.5f)};
        EXPECT_NEAR(Vec2::Distance(p, nearest), r, 0.002f) << i;
    }
    // The bend nearest the corner wraps the corner.
    EXPECT_NEAR(list[list.size() - 2].Point().x, 1.0f, 0.15f);
    EXPECT_NEAR(list[list.size() - 2].Point().y, -1.5f, 0.15f);
}

TEST_F(RopeSweep, ACircleStartingInsideABarrierCountsAsAHit) {
    Box({0, 0}, {1, 1});
    // The start (0.2, 0) is inside the box, and that must not be skipped as if the way were free.
    // A hit keeps the intended end as its target, while a miss has the end as its own point.
    RopeCastResult r = RopeCast::RayCast({0.2f, 0}, {3, 0}, 0.1f, mask);
    EXPECT_TRUE(r.IsHit());
    EXPECT_EQ(r.Taget(), Vec2(3, 0));
    RopeCastResult miss = RopeCast::RayCast({0, 2}, {3, 2}, 0.1f, mask);
    EXPECT_FALSE(miss.IsHit());
    EXPECT_EQ(miss.Point(), Vec2(3, 2));
    RopeCastResult other = RopeCast::RayCast({0.2f, 0}, {3, 0}, 0.1f, engine::LayerMask::GetMask({"Block"}));
    EXPECT_FALSE(other.IsHit()) << "layers outside the mask are not seen";
}

} // namespace
