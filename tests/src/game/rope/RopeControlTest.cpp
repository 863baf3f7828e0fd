/*
 * Checks what the rope controller keeps itself and what it passes on: the barrier mask, the length
 * limit, the camera, the start-up order and the two locks. Most tests use the full rope from the
 * fixture and compare the controller's answers with the handle's. The last one builds a controller
 * without rope or handle, where its own values and a straight line have to do.
 */
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "src/game/rope/RopeFixture.h"

namespace {

using engine::Vec2;

class RopeController : public ropetest::RopeWorld {};

TEST_F(RopeController, TheBarrierMaskIsComputedOnceFromTheLayerNames) {
    EXPECT_EQ(control->BarrierMask(), static_cast<int>(engine::LayerMask::GetMask({"Barrier", "Block"})));
    control->SetBarrierLayers({"Danger"});
    EXPECT_EQ(control->BarrierMask(), static_cast<int>(engine::LayerMask::GetMask({"Barrier", "Block"})))
        << "names changed after the first use do not count";
    // -1 marks the mask as not yet computed, so the next read builds it from the current names.
    // Changing the layer names alone has no effect once the mask has been read.
    control->SetBarrierMask(-1);
    EXPECT_EQ(control->BarrierMask(), static_cast<int>(engine::LayerMask::GetMask({"Danger"})));
}

TEST_F(RopeController, ALimitOfZeroOrLessMeansNone) {
    struct Case {
        float stored, read;
    };
    // 0 and -5 both read back as -1, the one value for "no limit"; even a small positive limit
    // such as 0.5 is kept.
    for (const Case& c : {Case{0, -1}, Case{-5, -1}, Case{20, 20}, Case{0.5f, 0.5f}}) {
        control->Startup({0, 0}, {1, 1}, {0, 1}, nullptr, c.stored);
        EXPECT_EQ(control->LimitDistance(), c.read) << c.stored;
    }
}

TEST_F(RopeController, ToDefaultLeavesNoLimitForTheNextLevel) {
    control->Startup({0, 0}, {1, 1}, {0, 1}, nullptr, 20);
    EXPECT_EQ(control->LimitDistance(), 20);
    control->ToDefault();
    EXPECT_EQ(control->LimitDistance(), -1);
    EXPECT_EQ(control->RopeDistance(), 0);
    EXPECT_FALSE(control->RopeComplete());
    EXPECT_EQ(handle->Position(), Vec2(0, 0));
    control->Startup({0, 0}, {1, 1}, {0, 1}, nullptr, -1);
    EXPECT_EQ(control->LimitDistance(), -1);
}

TEST_F(RopeController, UsesTheMainCameraWhenGivenNone) {
    control->Startup({0, 0}, {1, 1}, {0, 1}, nullptr, -1);
    EXPECT_EQ(control->Cam(), cam);
    auto* other = world.CreateGameObject("Play Camera")->AddComponent<engine::Camera>();
    cam->SetEnabled(false);
    cam->SetEnabled(true); // the main camera again
    // The main camera is enabled here, so getting the other one back shows that a camera passed in
    // takes precedence.
    control->Startup({0, 0}, {1, 1}, {0, 1}, other, -1);
    EXPECT_EQ(control->Cam(), other);
}

TEST_F(RopeController, StartupPlacesTheHandleBeforeTheRope) {
    control->Startup({-1, -3}, {1.5f, 2}, {-1, -2.5f}, nullptr, -1);
    EXPECT_EQ(control->StartPoint(), Vec2(-1, -3));
    EXPECT_EQ(control->EndPoint(), Vec2(1.5f, 2));
    EXPECT_EQ(handle->Position(), Vec2(-1, -2.5f));
    // The rope already reaches from the start at y = -3 to the handle at y = -2.5, without a frame
    // being run. This works only if the handle is placed first, as the rope's end is taken from
    // it.
    EXPECT_NEAR(control->RopeDistance(), 0.5f, 1e-6f);
    EXPECT_EQ(control->RopeNutPosition(), Vec2(-1, -2.5f));
    EXPECT_EQ(control->Item_PointOfRope(0.25f), Vec2(-1, -2.75f));
}

TEST_F(RopeController, ExposesTheHandleAndRopeState) {
    control->Startup({0, -2}, {0, 1}, {0, -1}, nullptr, -1);
    EXPECT_FALSE(control->RopeDrag());
    handle->PointerDrag(Screen({0, 1}));
    EXPECT_TRUE(control->RopeDrag());
    control->SetRopeLockInput(true);
    EXPECT_TRUE(handle->IsLockInput());
    EXPECT_TRUE(control->RopeLockInput());
    control->SetRopeLockMove(true);
    EXPECT_TRUE(handle->IsLockMove());
    EXPECT_TRUE(control->RopeLockMove());
    // The lock has to be lifted before the frames run, or the handle would not move. It then has
    // ten frames for the 2 units up to the anchor.
    control->SetRopeLockMove(false);
    Frames(10);
    EXPECT_TRUE(control->RopeComplete()) << "the handle reached the anchor";
    EXPECT_EQ(control->RopeNutPosition(), Vec2(0, 1));
    EXPECT_NEAR(control->RopeDistance(), 3, 1e-5f);
}

TEST(RopeControllerAlone, WithoutRopeOrHandleItStillAnswers) {
    engine::World world;
    auto* control = world.CreateGameObject("Rope")->AddComponent<DrawRope::RopeControl>();
    control->Startup({0, 0}, {4, 0}, {0, 1}, nullptr, -1);
    control->SetRopeLockMove(true);
    EXPECT_TRUE(control->RopeLockMove());
    control->SetRopeLockInput(true);
    EXPECT_TRUE(control->RopeLockInput());
    EXPECT_EQ(control->RopeDistance(), 0);
    EXPECT_FALSE(control->RopeComplete());
    // Without a rope the point is measured along the straight line from start to end: 1 unit from
    // (0, 0) towards (4, 0).
    EXPECT_EQ(control->Item_PointOfRope(1), Vec2(1, 0));
    control->ToDefault();
    EXPECT_FALSE(control->RopeLockMove());
}

} // namespace
