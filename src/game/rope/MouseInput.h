#pragma once
// The rope's draggable end: takes the pointer on its collider, follows the finger at a fixed speed inside
// the play area, stops against barriers and tells the rope every time it moved.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/EventHandlers.h"

namespace DrawRope {

class Rope;
class RopeControl;

class MouseInput : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IDragHandler,
                   public engine::ui::IPointerUpHandler {
public:
    ENGINE_REFLECT(MouseInput);
    /// A target closer to the rope's end than this many handle radii jumps onto the end.
    static constexpr float _snap_radii = 3.0f;

    bool IsDrag() const { return isDrag; }
    bool IsLockMove() const { return isLockMove; }
    void SetIsLockMove(bool value) { isLockMove = value; }
    bool IsLockInput() const { return isLockInput; }
    void SetIsLockInput(bool value) { isLockInput = value; }
    /// The handle's world position.
    engine::Vec2 Position() const;
    engine::Vec2 Taget() const { return taget; }

    void ToDefault();
    void Startup(engine::Vec2 startPoint);
    /// Sizes the handle's collider to three nut radii (set-up aid).
    void SetRadius();
    /// The movement from start toward end, stopped where a circle of radius first meets a barrier it
    /// was not already touching.
    engine::Vec2 CircleCast(engine::Vec2 startPoint, engine::Vec2 endPoint, float radius,
                            int layerMask) const;
    /// A screen point as a world point inside the play area, radius clear of its edges and the top band.
    engine::Vec2 ScreenToWorldPoint(engine::Vec2 screenPosition, float radius) const;
    void SetTaget(engine::Vec2 screenPosition);
    /// One frame's movement toward the target.
    void Move();

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    /// The same, by screen position (the event system's handlers call these).
    void PointerDrag(engine::Vec2 screenPosition);
    void PointerUp();

    void Bind(RopeControl* ropeControl, Rope* rope);
    void OnEnable() override;
    void Update() override { Move(); }

protected:
    void SetPosition(engine::Vec2 point);

    engine::Ref<RopeControl> ropeControl;
    engine::Ref<Rope> rope;
    bool isDrag = false;
    bool isLockMove = false;
    bool isLockInput = false;
    engine::Vec2 taget;
};

} // namespace DrawRope
