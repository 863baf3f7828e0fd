#include <gtest/gtest.h>

#include <algorithm>

#include "tools/playtest/Routes.h"

namespace {

using engine::Vec2;
using playtest::Obstacle;

// One box barrier; the handle (radius 0.34 with its margin) may not come closer to it.
class BoxClearance : public playtest::Clearance {
public:
    BoxClearance(Vec2 min, Vec2 max, float radius) : min_(min), max_(max), radius_(radius) {}
    bool Free(Vec2 p) const override {
        const float dx = std::max({min_.x - p.x, 0.0f, p.x - max_.x});
        const float dy = std::max({min_.y - p.y, 0.0f, p.y - max_.y});
        return dx * dx + dy * dy >= radius_ * radius_;
    }
    bool Clear(Vec2 a, Vec2 b) const override {
        for (int i = 1; i <= 200; ++i)
            if (!Free(a + (b - a) * (static_cast<float>(i) / 200.0f))) return false;
        return true;
    }
    int Hazards(Vec2, Vec2) const override { return 0; }

private:
    Vec2 min_, max_;
    float radius_;
};

struct SnapCase {
    // The safe anchor just under a box, the burning house's anchor off to the left.
    Vec2 start{-2.5f, 0.0f}, end{0.0f, -1.0f};
    Obstacle box{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {}, 0.0f};
    BoxClearance clearance{{-0.5f, -0.5f}, {0.5f, 0.5f}, 0.34f};
    playtest::PlayArea area{{-2.8f, -4.0f}, {2.8f, 4.0f}};

    std::vector<playtest::Route> Routes(float snap) const {
        playtest::RouteCosts costs;
        costs.snapRadius = snap;
        costs.snapCentre = end;
        return playtest::FindRoutes(start, end, playtest::Waypoints({box}, 0.44f), area, clearance, costs, 4);
    }
};

TEST(PlaytestRoutes, WithoutTheSnapTheRouteTurnsAtTheCornerNextToTheEnd) {
    const auto routes = SnapCase().Routes(0.0f);
    ASSERT_FALSE(routes.empty());
    const auto& p = routes.front().points;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_LT(Vec2::Distance(p[1], SnapCase().end), 0.96f)
        << "the corner lies where the handle jumps to the end";
}

TEST(PlaytestRoutes, NoWaypointInsideTheSnapCircleAndTheJumpToTheEndIsClear) {
    const SnapCase c;
    const auto routes = c.Routes(0.96f);
    ASSERT_FALSE(routes.empty());
    for (const auto& r : routes) {
        ASSERT_GE(r.points.size(), 2u);
        EXPECT_EQ(r.points.back(), c.end);
        for (size_t i = 0; i + 1 < r.points.size(); ++i)
            EXPECT_GE(Vec2::Distance(r.points[i], c.end), 0.96f - 1e-3f) << "point " << i;
        // From where the finger enters the circle the handle goes straight for the end.
        EXPECT_TRUE(c.clearance.Clear(r.points[r.points.size() - 2], c.end));
    }
}

TEST(PlaytestRoutes, ALegBetweenWaypointsNeverCrossesTheSnapCircle) {
    SnapCase c;
    c.start = {-2.5f, -1.0f}; // level with the end: the way to it along the bottom runs through the circle
    const auto routes = c.Routes(0.96f);
    ASSERT_FALSE(routes.empty());
    for (const auto& r : routes)
        for (size_t i = 0; i + 2 < r.points.size(); ++i) {
            // Sampled: no point of a leg before the last comes inside the circle.
            for (int k = 0; k <= 50; ++k) {
                const Vec2 q =
                    r.points[i] + (r.points[i + 1] - r.points[i]) * (static_cast<float>(k) / 50.0f);
                EXPECT_GE(Vec2::Distance(q, c.end), 0.96f - 1e-3f) << "leg " << i;
            }
        }
}

} // namespace
