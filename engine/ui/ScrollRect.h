#pragma once
// A scroll view: drags and the mouse wheel move its content inside a clipping viewport, with the edges
// held hard (clamped) or pulled back after an overshoot (elastic), and a glide after a fling.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };
ENGINE_ENUM_NAMES(MovementType, {"Unrestricted", MovementType::Unrestricted},
                  {"Elastic", MovementType::Elastic}, {"Clamped", MovementType::Clamped})

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ENGINE_REFLECT(ScrollRect);

    /// The moving rectangle; a direct child of the viewport.
    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* rt) { content_ = rt; }
    /// The visible window (this object's rectangle when unset).
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt) { viewport_ = rt; }
    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }
    void SetAxes(bool horizontal, bool vertical) { horizontal_ = horizontal, vertical_ = vertical; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }
    /// Keep gliding after a fling, slowing by decelerationRate per second.
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    /// Canvas units moved per wheel notch.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }

    /// 1 shows the top of the content, 0 its bottom (when it is taller than the viewport).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    /// How far the content lies outside the viewport's edges (0 when it rests within them).
    Vec2 Overshoot() const;

    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

private:
    struct Bounds {
        Vec2 min, max;
    };
    Bounds ContentBounds(Vec2 contentPosition) const;
    Rect ViewRect() const;
    /// The move that brings content at this position back within the viewport.
    Vec2 CalculateOffset(Vec2 contentPosition) const;
    void SetContentPosition(Vec2 p);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 60.0f;

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 previousPosition_;
    bool havePrevious_ = false;
};

} // namespace engine::ui
