/*
 * Checks the arithmetic behind the tutorial's moving hints without a scene: the pose of an arrow
 * for a given handle, target and distance travelled, and a straight step towards a point.
 */
#include <gtest/gtest.h>

#include "game/tutorial/TagetPoint.h"
#include "game/tutorial/TutorialMotion.h"

namespace {

using engine::Vec2;
using Tarnwick::Game::Tutorial::TagetPoint;

// One row of the table. The arrow stands 0.4 plus travelled from the handle, at most 0.8 and never
// beyond the target: 0.2 gives 0.6, 0.9 stops at 0.8, and a target 0.3 away holds it there. The
// angle is in degrees from the x axis.
struct ArrowCase {
    const char* name;
    Vec2 handle, target;
    float travelled;
    Vec2 position;
    float angle;
    bool atEnd;
};

class TagetPointArrow : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(TagetPointArrow, SlidesOutOfTheHandleTowardsTheTarget) {
    const ArrowCase c = GetParam();
    const TagetPoint::ArrowPose pose = TagetPoint::ArrowAt(c.handle, c.target, c.travelled);
    EXPECT_NEAR(pose.position.x, c.position.x, 1e-5f);
    EXPECT_NEAR(pose.position.y, c.position.y, 1e-5f);
    EXPECT_NEAR(pose.angle, c.angle, 1e-4f);
    EXPECT_EQ(pose.atEnd, c.atEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TagetPointArrow,
    ::testing::Values(ArrowCase{"StartsFourTenthsOut", {0, 0}, {3, 0}, 0.0f, {0.4f, 0}, 0.0f, false},
                      ArrowCase{"HalfWay", {0, 0}, {0, 3}, 0.2f, {0, 0.6f}, 90.0f, false},
                      ArrowCase{"StopsAtEightTenths", {0, 0}, {-3, 0}, 0.9f, {-0.8f, 0}, 180.0f, true},
                      ArrowCase{
                          "HandleNearTheTargetStaysOnIt", {1, 1}, {1.3f, 1}, 0.1f, {1.3f, 1}, 0.0f, true},
                      ArrowCase{"TargetBetweenTheMarks", {0, 0}, {0.6f, 0}, 0.1f, {0.5f, 0}, 0.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TutorialMotion, StepsStraightAndLandsExactly) {
    using Tarnwick::Game::Tutorial::MoveTowards;
    using Tarnwick::Game::Tutorial::Same;
    // The target is 5 away, so a step of 1 covers a fifth of (3, 4).
    EXPECT_TRUE(Same(MoveTowards({0, 0, 0}, {3, 4, 0}, 1.0f), {0.6f, 0.8f, 0}));
    EXPECT_EQ(MoveTowards({0, 0, 0}, {3, 4, 0}, 5.0f), engine::Vec3(3, 4, 0));
    // Nothing left to travel: the step must return the point itself rather than divide by a zero
    // length.
    EXPECT_EQ(MoveTowards({1, 1, 1}, {1, 1, 1}, 0.0f), engine::Vec3(1, 1, 1));
    EXPECT_FALSE(Same({0, 0, 0}, {0.00002f, 0, 0}));
}

} // namespace
