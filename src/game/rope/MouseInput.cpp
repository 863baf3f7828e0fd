/*
 * Turns pointer events into movement of the rope's handle. The events only set a target, limited
 * to the play area and snapped to the rope's goal; Move, run from Update, walks the handle toward
 * it, stops it at barriers and passes the new position to the rope. On release the handle is put
 * back on the nut, because the rope may not have reached it.
 */
#include "game/rope/MouseInput.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/rope/Rope.h"
#include "game/rope/RopeCast.h"
#include "game/rope/RopeControl.h"

namespace DrawRope {

using engine::Vec2;

ENGINE_REGISTER_COMPONENT(MouseInput, engine::Component);
void MouseInput::Reflect(engine::TypeBuilder<MouseInput>& t) {
    t.Field("ropeControl", &MouseInput::ropeControl).Field("rope", &MouseInput::rope);
}

void MouseInput::Bind(RopeControl* ropeControl_, Rope* rope_) {
    ropeControl = ropeControl_;
    rope = rope_;
}

void MouseInput::OnEnable() {
    // The pointer reaches the handle's collider through the world's event system.
    engine::ui::EventSystem::current();
}

Vec2 MouseInput::Position() const { return Vec2(transform()->position()); }

void MouseInput::SetPosition(Vec2 point) {
    engine::Vec3 p = transform()->position();
    transform()->SetPosition({point.x, point.y, p.z});
}

void MouseInput::ToDefault() {
    // The target is reset along with the flags, so nothing left over from an earlier drag can pull
    // the handle.
    isDrag = isLockMove = isLockInput = false;
    transform()->SetPosition({0, 0, 0});
    taget = Position();
}

void MouseInput::Startup(Vec2 startPoint) {
    isDrag = isLockMove = isLockInput = false;
    SetPosition(startPoint);
    taget = Position();
}

void MouseInput::SetRadius() {
    if (!ropeControl) return;
    if (auto* circle = GetComponent<engine::CircleCollider2D>())
        circle->SetRadius(ropeControl->NutRadius() * 3.0f);
}

void MouseInput::OnPointerDown(engine::ui::PointerEventData& data) { PointerDrag(data.position); }
void MouseInput::OnDrag(engine::ui::PointerEventData& data) { PointerDrag(data.position); }
void MouseInput::OnPointerUp(engine::ui::PointerEventData&) { PointerUp(); }

void MouseInput::PointerDrag(Vec2 screenPosition) {
    // The two locks differ: isLockInput only freezes the target, so a drag in progress still
    // travels to it, while isLockMove also halts Move.
    if (isLockInput || isLockMove) return;
    // The nut is recoloured only on the first event of a drag, whether that is a press or a drag
    // event.
    if (!isDrag && rope) rope->Nut_SetSelect(true);
    isDrag = true;
    SetTaget(screenPosition);
}

void MouseInput::PointerUp() {
    // Locks do not apply: a release always ends the drag.
    isDrag = false;
    if (!rope) return;
    rope->Nut_SetSelect(false);
    // The rope may stop short of the handle (length limit): the next grab starts at its visible end.
    SetPosition(rope->Nut_GetPosition());
    taget = Position();
}

void MouseInput::SetTaget(Vec2 screenPosition) {
    if (!ropeControl) return;
    const float radius = ropeControl->NutRadius();
    taget = ScreenToWorldPoint(screenPosition, radius);
    Vec2 end = ropeControl->EndPoint();
    // The snap is measured from the limited point, not the raw finger position. With a nut radius
    // of 0.2, a target within 0.6 of the end becomes exactly the end, which Rope::CheckComplete
    // relies on.
    if (Vec2::Distance(taget, end) < radius * _snap_radii) taget = end;
}

Vec2 MouseInput::ScreenToWorldPoint(Vec2 screenPosition, float radius) const {
    engine::Camera* cam = ropeControl ? ropeControl->Cam() : nullptr;
    // Without a camera the screen position is returned unconverted and unlimited.
    if (!cam) return screenPosition;
    Vec2 w(cam->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0}));
    // V and W are the visible height and width in world units. An orthographic size of 5 on a 1080
    // by 1920 screen gives V = 10 and W = 5.625; a TopArea of 192 then takes a band of 1 unit off
    // the top.
    const float V = 2.0f * cam->orthographicSize();
    const float W =
        static_cast<float>(engine::Screen::width()) / (static_cast<float>(engine::Screen::height()) / V);
    const Vec2 c(cam->transform()->position());
    const float band = V * ropeControl->TopArea() / 1920.0f;
    auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    return {clamp(w.x, c.x - W / 2 + radius, c.x + W / 2 - radius),
            clamp(w.y, c.y - V / 2 + radius, c.y + V / 2 - radius - band)};
}

void MouseInput::Move() {
    if (!isDrag || isLockMove || !ropeControl) return;
    const Vec2 start = Position();
    // The step is capped by speed times frame time: velocity 20 over 0.02 seconds allows 0.4
    // units, and a nearer target is reached without overshooting.
    Vec2 next =
        Vec2::MoveTowards(start, taget, ropeControl->MouseInputVelocity() * engine::Time::deltaTime());
    next = CircleCast(start, next, ropeControl->NutRadius(), ropeControl->BarrierMask());
    SetPosition(next);
    // A handle pressed against a barrier does not move, and then the rope is spared a new sweep.
    if (Vec2::Distance(next, start) > 0.00001f && rope) rope->Update_EndPoint(next);
}

Vec2 MouseInput::CircleCast(Vec2 startPoint, Vec2 endPoint, float radius, int layerMask) const {
    // Equal points have no direction; going on would divide by a distance of about zero.
    if (RopeCast::Equal(startPoint, endPoint)) return endPoint;
    Vec2 d = endPoint - startPoint;
    float distance = d.magnitude();
    static thread_local std::vector<engine::RaycastHit2D> hits;
    // The first listed hit with a positive fraction decides the stop, so the order of hits
    // matters. The result is the circle's centre: contact at x = 1 with normal (-1, 0) and radius
    // 0.2 stops it at x = 0.8.
    engine::Physics2D::CircleCastAll(startPoint, radius, d / distance, distance, layerMask, hits);
    for (const engine::RaycastHit2D& hit : hits)
        // A barrier the handle already touches must not hold it: it has to be able to move away.
        if (hit.collider && hit.fraction > 0) return hit.point + hit.normal.normalized() * radius;
    return endPoint;
}

} // namespace DrawRope
