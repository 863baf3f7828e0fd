/*
 * Checks the rope's anchor at a house: which point it reports, which of its two sprites shows, and
 * how those sprites turn. AnchorScene wires an anchor to a FakeRope, whose direction and length
 * the tests set by hand before running frames. In danger the reel follows the rope's length at a
 * limited speed, while in the safe state a target marker spins steadily.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "src/game/house/HouseFixture.h"
#include "support/ParamName.h"

using namespace housetest;

namespace {

/// An anchor with a reel and a target marker, wired as the house template does.
struct TestNeo : House::RopeNeo {
    void Wire(engine::SpriteRenderer* zipper, engine::SpriteRenderer* taget, engine::GameObject* nut) {
        ropeZipper = zipper, ropeTaget = taget, ropeNut = nut;
    }
};

struct AnchorScene {
    explicit AnchorScene(engine::World& world) {
        auto* g = world.CreateGameObject("RopeNeo");
        g->transform()->SetPosition({1, 2});
        neo = g->AddComponent<TestNeo>();
        zipper = world.CreateGameObject("Zipper", g->transform())->AddComponent<engine::SpriteRenderer>();
        taget = world.CreateGameObject("Taget", g->transform())->AddComponent<engine::SpriteRenderer>();
        nut = world.CreateGameObject("Nut", g->transform());
        // With the anchor at (1,2), this offset puts the nut at (1.2,1.7) in the world.
        nut->transform()->SetLocalPosition({0.2f, -0.3f});
        neo->Wire(zipper, taget, nut);
        rope = world.CreateGameObject("Rope")->AddComponent<FakeRope>();
    }
    TestNeo* neo = nullptr;
    engine::SpriteRenderer* zipper = nullptr;
    engine::SpriteRenderer* taget = nullptr;
    engine::GameObject* nut = nullptr;
    FakeRope* rope = nullptr;
};

void Frames(engine::World& world, int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0f / 60.0f);
}

TEST(RopeNeo, PositionIsTheAnchorWhenSafeAndTheNutsHeightWhenInDanger) {
    engine::World world;
    AnchorScene a(world);
    a.neo->SetNeoDanger();
    // In danger the x comes from the anchor and the y from the nut: 1 and 2 - 0.3 = 1.7. RopeNut
    // gives the nut's full position.
    EXPECT_EQ(a.neo->Position(), engine::Vec2(1, 1.7f));
    EXPECT_EQ(a.neo->RopeNut(), engine::Vec2(1.2f, 1.7f));
    EXPECT_TRUE(a.zipper->enabled());
    EXPECT_FALSE(a.taget->enabled());
    a.neo->SetNeoSafe();
    EXPECT_EQ(a.neo->Position(), engine::Vec2(1, 2));
    EXPECT_FALSE(a.zipper->enabled());
    EXPECT_TRUE(a.taget->enabled());
}

TEST(RopeNeo, TheTargetMarkerSpinsNinetyDegreesASecond) {
    engine::Time::Reset();
    engine::World world;
    AnchorScene a(world);
    a.neo->SetNeoSafe();
    Frames(world, 60);
    // Sixty frames make one second. One frame turns the marker 1.5 degrees, so the tolerance of
    // 1.6 allows a difference of one frame.
    EXPECT_NEAR(a.taget->transform()->localRotation(), 90.0f, 1.6f);
    EXPECT_EQ(a.zipper->transform()->localRotation(), 0.0f);
}

// One rope setting with the reel angle expected after some frames. A negative rotation is
// clockwise, and only the direction of the rope's end matters, since its length comes from
// distance.
struct ReelCase {
    const char* what;
    engine::Vec2 to;
    float distance;
    int frames;
    float rotation;
};

class RopeNeoReel : public ::testing::TestWithParam<ReelCase> {};

TEST_P(RopeNeoReel, TurnsWithTheRopesLengthAtABoundedPace) {
    const ReelCase c = GetParam();
    // The clock is shared by all tests in the program, so it is reset before the frames are
    // counted.
    engine::Time::Reset();
    engine::World world;
    AnchorScene a(world);
    a.neo->SetNeoDanger();
    a.neo->SetRopeControl(a.rope);
    a.rope->from = {0, 0};
    a.rope->to = c.to;
    a.rope->distance = c.distance;
    Frames(world, c.frames);
    // For length 2 the reel needs three frames, as 3 x 5/6 = 2.5 covers it, and stops at 2 x 50 =
    // 100 degrees. After one frame it has reached 5/6 x 50, about 41.7. Length 0.5 fits into the
    // first frame and stays at 25.
    EXPECT_NEAR(a.zipper->transform()->localRotation(), c.rotation, 1e-3f) << c.what;
}

// 50 units a second at 60 frames: 5/6 of a unit each frame, 50 degrees per unit.
INSTANTIATE_TEST_SUITE_P(
    Cases, RopeNeoReel,
    ::testing::Values(ReelCase{"leaving right turns clockwise", {1, 0}, 2, 3, -100},
                      ReelCase{"leaving left turns anticlockwise", {-1, 0}, 2, 3, 100},
                      ReelCase{"one frame follows at most the pace", {1, 0}, 2, 1, -50.0f * 50.0f / 60.0f},
                      ReelCase{"straight up counts as not leaving right", {0, 1}, 0.5f, 2, 25}),
    [](const auto& info) { return testsupport::ParamName(info.param.what); });

TEST(RopeNeo, TheReelWindsBackWhenTheRopeShortens) {
    engine::Time::Reset();
    engine::World world;
    AnchorScene a(world);
    a.neo->SetNeoDanger();
    a.neo->SetRopeControl(a.rope);
    a.rope->distance = 1;
    // Length 1 takes two frames, 5/6 and then the remaining 1/6, so the reel is at rest after
    // three.
    Frames(world, 3);
    a.rope->distance = 0.25f;
    Frames(world, 3);
    // The reel's position is kept in rope units, not degrees. Winding back 0.75 fits into one
    // frame, and 0.25 x 50 gives 12.5 degrees, negative because the rope leaves to the right.
    EXPECT_NEAR(a.neo->CurrentAngleZipper(), 0.25f, 1e-6f);
    EXPECT_NEAR(a.zipper->transform()->localRotation(), -12.5f, 1e-3f);
}

} // namespace
