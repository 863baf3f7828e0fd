/*
 * Keeps a rope anchor in one of two roles, with the reel enabled for danger and the target marker
 * for safe. Update turns only the current role's sprite: the marker at a steady rate, the reel by
 * the change in the rope's length. The reel stays still until SetRopeControl has supplied a rope.
 */
#include "game/house/RopeNeo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rope/RopeControl.h"

namespace Tarnwick::Game::House {

ENGINE_REGISTER_COMPONENT(RopeNeo, engine::Component);
void RopeNeo::Reflect(engine::TypeBuilder<RopeNeo>& t) {
    t.Field("ropeZipper", &RopeNeo::ropeZipper)
        .Field("ropeTaget", &RopeNeo::ropeTaget)
        .Field("ropeNut", &RopeNeo::ropeNut)
        .Field("state", &RopeNeo::state)
        .Field("zipperVelocity", &RopeNeo::zipperVelocity)
        .Field("zipperAngleScale", &RopeNeo::zipperAngleScale);
}

void RopeNeo::SetRopeControl(DrawRope::RopeControl* control) { ropeControl = control; }

engine::Vec2 RopeNeo::RopeNut() const {
    return ropeNut ? engine::Vec2(ropeNut->transform()->position()) : engine::Vec2(transform()->position());
}

engine::Vec2 RopeNeo::Position() const {
    engine::Vec2 own = transform()->position();
    if (state == LandState::Safe) return own;
    // An anchor at (2, 3) with its nut at height 5 gives (2, 5).
    return {own.x, RopeNut().y};
}

void RopeNeo::SetNeoDanger() {
    state = LandState::Danger;
    if (ropeZipper) ropeZipper->SetEnabled(true);
    if (ropeTaget) ropeTaget->SetEnabled(false);
}

void RopeNeo::SetNeoSafe() {
    state = LandState::Safe;
    if (ropeZipper) ropeZipper->SetEnabled(false);
    if (ropeTaget) ropeTaget->SetEnabled(true);
}

void RopeNeo::Update() {
    const float dt = engine::Time::deltaTime();
    if (state == LandState::Safe) {
        if (ropeTaget) ropeTaget->transform()->Rotate(_taget_angular_velocity * dt);
        return;
    }
    DrawRope::RopeControl* rope = ropeControl.get();
    if (!rope) return;
    const float distance = rope->RopeDistance();
    if (currentAngleZipper == distance) return;
    // The reel follows the rope's length at a bounded pace, so a long pull winds it visibly.
    const float next = engine::Mathf::MoveTowards(currentAngleZipper, distance, zipperVelocity * dt);
    // Negative when the rope gets shorter, which turns the reel back. At the default 50 units a
    // second, a 0.02 s frame gives at most 1 unit, or 50 degrees at the default scale.
    const float step = next - currentAngleZipper;
    // Stored before the sprite check, so the followed length stays current even without a reel.
    currentAngleZipper = next;
    if (!ropeZipper) return;
    // The first 0.1 of the rope shows which side it leaves from, and that decides the turning
    // direction.
    const bool leavesRight = rope->Item_PointOfRope(0.0f).x < rope->Item_PointOfRope(0.1f).x;
    ropeZipper->transform()->Rotate((leavesRight ? -1.0f : 1.0f) * step * zipperAngleScale);
}

} // namespace Tarnwick::Game::House
