/*
 * Drives TrailRenderer by calling Advance directly, so clock and positions are known exactly, and
 * checks which points it keeps. A point is laid once the object has moved far enough from the last
 * one and is dropped when it grows too old, and the mesh runs on from the last point to the object
 * itself. The tests call Advance(0) first to lay the starting point.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/TrailRenderer.h"

namespace {

using engine::TrailRenderer;

class TrailPoints : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::Reset(); }
    TrailRenderer* Make(float time, float minDistance) {
        auto* trail = world.CreateGameObject("Trail")->AddComponent<TrailRenderer>();
        trail->time = time;
        trail->minVertexDistance = minDistance;
        return trail;
    }
    /// Moves right by dx per step, advancing dt each time.
    void Walk(TrailRenderer* trail, int steps, float dx, float dt) {
        for (int i = 0; i < steps; ++i) {
            // Moved before the advance, so a point laid in this step lies where the step ended.
            trail->transform()->Translate({dx, 0});
            trail->Advance(dt);
        }
    }
    engine::World world;
};

TEST_F(TrailPoints, PointsOlderThanTimeAreDropped) {
    auto* trail = Make(1.0f, 0.01f);
    trail->Advance(0);
    Walk(trail, 8, 0.1f, 0.25f);          // a point every step, at clock 0, 0.25, ... 2.0
    ASSERT_EQ(trail->positionCount(), 5); // clock 1.0 .. 2.0: ages 1.0 down to 0
    // The oldest point left is from the fourth step, at 4 * 0.1.
    EXPECT_NEAR(trail->GetPosition(0).x, 0.4f, 1e-5f);
    EXPECT_NEAR(trail->GetPosition(4).x, 0.8f, 1e-5f);
    trail->emitting = false;
    // The clock is now 2.6, so the five points are 1.6, 1.35, 1.1, 0.85 and 0.6 s old and the last
    // two stay.
    trail->Advance(0.6f);
    EXPECT_EQ(trail->positionCount(), 2); // only the points at most 1 s old stay; none are added
    trail->Advance(1.0f);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailPoints, MinVertexDistanceIsKept) {
    struct Case {
        float minDistance;
        float dx;
        int steps;
        int points;
    };
    // In the first case the distance reaches 0.5 after three steps of 0.2, so points lie at 0,
    // 0.6, 1.2 and 1.8. In the last the object moves just 0.9 of the 1.0 needed and the starting
    // point remains alone.
    const Case cases[] = {{0.5f, 0.2f, 10, 4}, {0.1f, 0.2f, 10, 11}, {1.0f, 0.3f, 3, 1}};
    for (const auto& c : cases) {
        // A lifetime of 100 s keeps age out of it; the longest walk takes 0.2 s.
        auto* trail = Make(100, c.minDistance);
        trail->Advance(0);
        Walk(trail, c.steps, c.dx, 0.02f);
        SCOPED_TRACE(c.minDistance);
        EXPECT_EQ(trail->positionCount(), c.points);
        for (int i = 1; i < trail->positionCount(); ++i)
            EXPECT_GE((trail->GetPosition(i) - trail->GetPosition(i - 1)).magnitude(), c.minDistance - 1e-5f);
    }
}

TEST_F(TrailPoints, ClearStartsAgainAndTheStripReachesTheObject) {
    auto* trail = Make(1.0f, 0.5f);
    trail->Advance(0);
    Walk(trail, 3, 0.6f, 0.1f);
    Walk(trail, 1, 0.2f, 0.1f); // not far enough for a point, but the strip still reaches here
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    trail->BuildMesh(vertices, indices);
    // Four points at 0, 0.6, 1.2 and 1.8 plus the object at 2.0 make five pairs of vertices,
    // joined by four pieces of two triangles.
    EXPECT_EQ(vertices.size(), 2u * 5u);
    EXPECT_EQ(indices.size(), 6u * 4u);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    // After Clear a point is laid at once, though the object has not moved.
    trail->Advance(0.1f);
    EXPECT_EQ(trail->positionCount(), 1);
}

} // namespace
