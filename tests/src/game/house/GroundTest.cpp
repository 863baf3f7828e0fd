/*
 * Checks the edges that GroundSquare and GroundCircle report for the ground people stand on. Each
 * case builds a fresh world, puts a collider on an object, adds the ground component and compares
 * the four edges with values worked out by hand. The centre is the world position plus the offset
 * times the local scale, and the half extent is half the size, or the radius, times that scale.
 * Rotation plays no part, and without a collider the edges fall together on the position.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/house/GroundCircle.h"
#include "game/house/GroundSquare.h"

using Tarnwick::Game::GroundCircle;
using Tarnwick::Game::GroundSquare;

namespace {

// The order is both x edges and then both y edges, which matters because the cases fill this in by
// position.
struct Bounds {
    float minX, maxX, minY, maxY;
};

// The parent is placed in world space and the position is relative to it, so the ground's world
// position is their sum.
struct SquareCase {
    const char* what;
    engine::Vec2 parent, position, scale, offset, size;
    Bounds expected;
};

class GroundSquareBounds : public ::testing::TestWithParam<SquareCase> {};

TEST_P(GroundSquareBounds, FollowPositionOffsetAndLocalScale) {
    const SquareCase c = GetParam();
    engine::World world;
    auto* parent = world.CreateGameObject("House");
    parent->transform()->SetPosition(c.parent);
    auto* g = world.CreateGameObject("Ground", parent->transform());
    g->transform()->SetLocalPosition(c.position);
    g->transform()->SetLocalScale({c.scale.x, c.scale.y, 1});
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize(c.size);
    box->SetOffset(c.offset);
    auto* ground = g->AddComponent<GroundSquare>();
    EXPECT_FLOAT_EQ(ground->MinX(), c.expected.minX);
    EXPECT_FLOAT_EQ(ground->MaxX(), c.expected.maxX);
    EXPECT_FLOAT_EQ(ground->MinY(), c.expected.minY);
    EXPECT_FLOAT_EQ(ground->MaxY(), c.expected.maxY);
    EXPECT_EQ(ground->BoxCollider(), box);
}

// ScaledWithAnOffset shows the formula: in x the centre is 1 + 0.5 * 2 = 2 and the half width 2 *
// 2 / 2 = 2, giving 0 to 4. In y the centre is 1 + 1 * 0.5 = 1.5 and the half height 0.5, giving 1
// to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroundSquareBounds,
    ::testing::Values(
        SquareCase{"AtTheOrigin", {0, 0}, {0, 0}, {1, 1}, {0, 0}, {2, 1}, {-1, 1, -0.5f, 0.5f}},
        SquareCase{"MovedWithAnOffset",
                   {0, 0},
                   {1.5f, -2},
                   {1, 1},
                   {0, -0.21f},
                   {2.4f, 0.42f},
                   {0.3f, 2.7f, -2.42f, -2}},
        SquareCase{"ScaledWithAnOffset", {0, 0}, {1, 1}, {2, 0.5f}, {0.5f, 1}, {2, 2}, {0, 4, 1, 2}},
        // The parent moves the ground; only the ground's own scale counts.
        SquareCase{"MovedByItsParent", {-1, 3}, {0.5f, 0}, {1, 1}, {0, 0}, {1, 0.4f}, {-1, 0, 2.8f, 3.2f}},
        // A mirrored ground keeps the formula: its "max" lies left of its "min".
        SquareCase{"Mirrored", {0, 0}, {0, 0}, {-1, 1}, {0.25f, 0}, {1, 1}, {0.25f, -0.75f, -0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.what); });

struct CircleCase {
    const char* what;
    engine::Vec2 position, scale, offset;
    float radius;
    Bounds expected;
};

class GroundCircleBounds : public ::testing::TestWithParam<CircleCase> {};

TEST_P(GroundCircleBounds, FollowPositionOffsetAndLocalScale) {
    const CircleCase c = GetParam();
    engine::World world;
    auto* g = world.CreateGameObject("Ground");
    g->transform()->SetPosition(c.position);
    g->transform()->SetLocalScale({c.scale.x, c.scale.y, 1});
    auto* circle = g->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(c.radius);
    circle->SetOffset(c.offset);
    auto* ground = g->AddComponent<GroundCircle>();
    EXPECT_FLOAT_EQ(ground->MinX(), c.expected.minX);
    EXPECT_FLOAT_EQ(ground->MaxX(), c.expected.maxX);
    EXPECT_FLOAT_EQ(ground->MinY(), c.expected.minY);
    EXPECT_FLOAT_EQ(ground->MaxY(), c.expected.maxY);
    EXPECT_EQ(ground->CircleCollider(), circle);
}

// In ScaledPerAxis the centre is (2, 1) and the radius of 1 becomes 2 in x and 0.5 in y, so the
// bounds are 0 to 4 and 0.5 to 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroundCircleBounds,
    ::testing::Values(
        CircleCase{"AtTheOrigin", {0, 0}, {1, 1}, {0, 0}, 0.5f, {-0.5f, 0.5f, -0.5f, 0.5f}},
        CircleCase{"MovedWithAnOffset", {2, -1}, {1, 1}, {0.5f, 0.25f}, 1, {1.5f, 3.5f, -1.75f, 0.25f}},
        // Each axis takes its own scale.
        CircleCase{"ScaledPerAxis", {0, 1}, {2, 0.5f}, {1, 0}, 1, {0, 4, 0.5f, 1.5f}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Ground, RotationIsNotTakenIntoAccount) {
    engine::World world;
    auto* g = world.CreateGameObject("Ground");
    // Turned by 90 degrees the 4 by 1 box really spans 1 by 4, yet the edges stay at 2 and 0.5 as
    // if it lay flat.
    g->transform()->SetRotation(90);
    g->AddComponent<engine::BoxCollider2D>()->SetSize({4, 1});
    auto* ground = g->AddComponent<GroundSquare>();
    EXPECT_FLOAT_EQ(ground->MaxX(), 2);
    EXPECT_FLOAT_EQ(ground->MaxY(), 0.5f);
}

TEST(Ground, WithoutAColliderTheBoundsCollapseOnThePosition) {
    engine::World world;
    auto* g = world.CreateGameObject("Ground");
    g->transform()->SetPosition({1, 2});
    // With no collider there is neither size nor offset to read, so the edges must equal the
    // position and not fail.
    auto* ground = g->AddComponent<GroundSquare>();
    EXPECT_FLOAT_EQ(ground->MinX(), 1);
    EXPECT_FLOAT_EQ(ground->MaxY(), 2);
}

} // namespace
