/*
 * Drives the rope's handle by pointer calls and simulated frames, and checks where its target is
 * clamped, how it travels and stops, and what the two locks hold back. Each test first starts the
 * control, which places the handle; then Screen() turns world points into the pixels that
 * PointerDrag and SetTaget take, and Frames lets the handle travel. The last test goes through
 * engine::Input instead, so that the event system has to find the handle under the pointer. The
 * expected values are built from NutRadius and MouseInputVelocity, so they follow those settings.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rope/RopeCastResult.h"
#include "src/game/rope/RopeFixture.h"

namespace {

using engine::Vec2;

class RopeHandle : public ropetest::RopeWorld {
protected:
    // The rope starts one unit below the nut and has no length limit (-1). The default end at y =
    // -20 is far outside the 10-unit view, so a target cannot snap onto it by accident.
    void Start(Vec2 nut, Vec2 end = {0, -20}) { control->Startup({nut.x, nut.y - 1}, end, nut, nullptr, -1); }
    float radius() const { return control->NutRadius(); }
};

TEST_F(RopeHandle, TargetsStayInsideTheViewAndBelowTheTopBand) {
    Start({0, 0});
    const float r = radius();
    // A 540 × 960 screen showing 10 units of height is 10 * 540 / 960 = 5.625 units wide, and the
    // band at the top takes about 1.04 units.
    const float halfW = 5.625f / 2, band = 10.0f * 200 / 1920;
    struct Case {
        const char* what;
        Vec2 screen; // pixels, y from the bottom
        Vec2 world;
    };
    // One unit is 96 pixels and (270, 480) is the centre. The last case aims 10 pixels below the
    // highest allowed target, so it must come back unclamped, 10 / 96 of a unit lower.
    for (const Case& c : {
             Case{"centre", {270, 480}, {0, 0}},
             Case{"below and left of the screen", {-100, -100}, {-halfW + r, -5 + r}},
             Case{"beyond the top right", {700, 1100}, {halfW - r, 5 - r - band}},
             Case{"inside the top band", {270, 955}, {0, 5 - r - band}},
             Case{"just under the band's reach",
                  {270, 480 + 96 * (5 - r - band) - 10},
                  {0, 5 - r - band - 10 / 96.0f}},
         }) {
        handle->SetTaget(c.screen);
        EXPECT_NEAR(handle->Taget().x, c.world.x, 1e-4f) << c.what;
        EXPECT_NEAR(handle->Taget().y, c.world.y, 1e-4f) << c.what;
    }
    // The area follows the camera.
    cam->transform()->SetPosition({1, 2, -10});
    handle->SetTaget({-100, 2000});
    EXPECT_NEAR(handle->Taget().x, 1 - halfW + r, 1e-4f);
    EXPECT_NEAR(handle->Taget().y, 2 + 5 - r - band, 1e-4f);
    // Without any camera the screen point is taken as it is.
    cam->SetEnabled(false);
    EXPECT_EQ(handle->ScreenToWorldPoint({12, 34}, r), Vec2(12, 34));
}

TEST_F(RopeHandle, SnapsOntoTheEndPointFromWithinThreeRadii) {
    const Vec2 end{1, 1};
    Start({-1, -1}, end);
    const float r = radius();
    // 1.4 radii is well inside the snap range and must give the anchor itself. The second point,
    // 3.1 radii below, is just outside it and must stay where the pointer is.
    handle->SetTaget(Screen({end.x + 1.4f * r, end.y}));
    EXPECT_EQ(handle->Taget(), end) << "exactly on the anchor";
    handle->SetTaget(Screen({end.x, end.y - 3.1f * r}));
    EXPECT_NE(handle->Taget(), end);
    EXPECT_NEAR(handle->Taget().y, end.y - 3.1f * r, 1e-4f);
}

TEST_F(RopeHandle, MovesAtItsSpeedAndStopsAgainstABarrier) {
    Box({0, 0}, {1, 1}); // left face at x = -0.5
    Start({-2, 0});
    // The target lies beyond the far face of the box, so the handle would have to pass through the
    // barrier to reach it.
    handle->PointerDrag(Screen({0.8f, 0}));
    EXPECT_TRUE(handle->IsDrag());
    Frames(1);
    EXPECT_NEAR(handle->Position().x, -2 + control->MouseInputVelocity() / 60, 1e-4f);
    Frames(20);
    // The handle's circle touches the face when its centre is one radius away from it. The near
    // check alone would also accept a centre slightly too far right, hence the second, one-sided
    // check.
    const float stop = -0.5f - radius();
    EXPECT_NEAR(handle->Position().x, stop, 1e-3f);
    EXPECT_LE(handle->Position().x, stop) << "never inside the barrier";
    // The rope stores its points rounded to three decimals, so the raw handle position would not
    // compare equal.
    EXPECT_EQ(rope->Items().back()->EndPoint(), DrawRope::RopeCastResult::Round(handle->Position()));
}

TEST_F(RopeHandle, CanMoveAwayFromABarrierItTouches) {
    Box({0, 0}, {1, 1});
    struct Case {
        const char* what;
        float gap;
    };
    // The gap is measured from the right face at x = 0.5. With -0.01 the circle already overlaps
    // the box, and a move that leads outwards must still be let through.
    for (const Case& c : {Case{"touching", 0.0f}, Case{"slightly inside", -0.01f}}) {
        control->ToDefault();
        Start({0.5f + radius() + c.gap, 0});
        const Vec2 before = handle->Position();
        handle->PointerDrag(Screen({2, 0.5f}));
        // Three frames are 0.05 s, so gaining more than 0.5 units needs a handle speed above 10
        // units per second.
        Frames(3);
        EXPECT_GT(handle->Position().x, before.x + 0.5f) << c.what;
        EXPECT_GT(handle->Position().y, before.y) << c.what;
        handle->PointerUp();
    }
}

TEST_F(RopeHandle, ThePauseLockFreezesTheHandleAndAReleaseStillEndsTheDrag) {
    control->Startup({0, -2}, {0, -20}, {0, -1}, nullptr, 3); // the rope stops 3 from the anchor
    handle->PointerDrag(Screen({0, 2}));
    Frames(20);
    ASSERT_GT(handle->Position().y, 1.5f) << "the handle runs ahead of the limited rope";
    EXPECT_NEAR(rope->Distance(), 3, 1e-4f);
    // The move lock stops the handle even though a drag is active, and a new pointer position does
    // not shift it.
    control->SetRopeLockMove(true);
    const Vec2 frozen = handle->Position();
    handle->PointerDrag(Screen({2, -3}));
    Frames(5);
    EXPECT_EQ(handle->Position(), frozen) << "paused";
    handle->PointerUp();
    EXPECT_FALSE(handle->IsDrag());
    EXPECT_FALSE(control->RopeDrag());
    // The rope starts at y = -2 and may be 3 long, so its visible end is at y = 1. The release
    // puts the handle back there from beyond y = 1.5.
    EXPECT_EQ(handle->Position(), rope->Nut_GetPosition()) << "back on the rope's visible end";
    EXPECT_EQ(handle->Taget(), handle->Position());
    EXPECT_NEAR(handle->Position().y, 1, 1e-4f);
    // Still paused: no new drag.
    handle->PointerDrag(Screen({0, 0}));
    EXPECT_FALSE(handle->IsDrag());
}

TEST_F(RopeHandle, TheInputLockRefusesNewDragsButLetsTheHandleFinishItsWay) {
    Start({0, -2});
    handle->PointerDrag(Screen({0, 1}));
    control->SetRopeLockInput(true);
    // This drag is ignored because of the lock, so the handle keeps its earlier target (0, 1) and
    // x stays at 0.
    handle->PointerDrag(Screen({2, -3}));
    Frames(30);
    EXPECT_NEAR(handle->Position().x, 0, 1e-4f);
    EXPECT_NEAR(handle->Position().y, 1, 1e-3f);
    handle->PointerUp();
    handle->PointerDrag(Screen({2, -3}));
    EXPECT_FALSE(handle->IsDrag()) << "rescue running: the rope cannot be grabbed";
    control->SetRopeLockInput(false);
    handle->PointerDrag(Screen({2, -3}));
    EXPECT_TRUE(handle->IsDrag());
}

TEST_F(RopeHandle, ToDefaultAndStartupClearTheFlags) {
    Start({1, 1});
    handle->PointerDrag(Screen({0, 0}));
    control->SetRopeLockInput(true);
    control->SetRopeLockMove(true);
    control->ToDefault();
    EXPECT_FALSE(handle->IsDrag());
    EXPECT_FALSE(handle->IsLockInput());
    EXPECT_FALSE(handle->IsLockMove());
    EXPECT_EQ(handle->Position(), Vec2(0, 0));
    EXPECT_EQ(handle->Taget(), Vec2(0, 0));
    // Startup sets only x and y; a depth of 3 would be lost if it wrote the whole position.
    handle->transform()->SetPosition({0, 0, 3});
    Start({1.5f, -1});
    EXPECT_EQ(handle->Position(), Vec2(1.5f, -1));
    EXPECT_EQ(handle->transform()->position().z, 3) << "depth kept";
    EXPECT_EQ(handle->Taget(), Vec2(1.5f, -1));
    handle->SetRadius();
    // The collider that catches the pointer is three times as wide as the radius used against
    // barriers.
    EXPECT_FLOAT_EQ(handle->GetComponent<engine::CircleCollider2D>()->radius(), 3 * radius());
}

TEST_F(RopeHandle, ThePointerReachesTheHandleThroughTheEventSystem) {
    Start({0, -2});
    Frames(1); // the event system starts listening
    auto* nut = rope->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    // A press away from the handle is not the rope's.
    engine::Input::PointerDown(Screen({2, 3}));
    Frames(1);
    engine::Input::PointerMove(Screen({1.5f, 2}));
    Frames(1);
    EXPECT_FALSE(handle->IsDrag());
    engine::Input::PointerUp(Screen({1.5f, 2}));
    Frames(1);

    engine::Input::PointerDown(Screen({0.1f, -2}));
    Frames(1);
    EXPECT_TRUE(handle->IsDrag()) << "a press counts as a drag";
    EXPECT_TRUE(control->RopeDrag());
    EXPECT_EQ(nut->color(), control->NutSelectColor());
    // Ten moves of 0.3 take the pointer from y = -2 to y = 1; the frames after the loop let the
    // handle catch up.
    for (int i = 1; i <= 10; ++i) {
        engine::Input::PointerMove(Screen({0.1f, -2 + 0.3f * i}));
        Frames(1);
    }
    Frames(10);
    EXPECT_NEAR(handle->Position().y, 1, 1e-3f);
    EXPECT_NEAR(rope->Items().back()->EndPoint().y, 1, 1e-3f) << "the rope followed";
    engine::Input::PointerUp(Screen({0.1f, 1}));
    Frames(1);
    EXPECT_FALSE(handle->IsDrag());
    EXPECT_EQ(nut->color(), control->NutDefaultColor());
    EXPECT_EQ(handle->Position(), rope->Nut_GetPosition());
}

} // namespace
