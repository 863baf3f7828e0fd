/*
 * Scrolls by changing the content's anchored position, from drags, the wheel and a per-frame
 * glide. CalculateOffset gives the move that would bring the content back within the viewport, and
 * the movement type decides whether it is ignored, applied at once or approached as a spring.
 * While dragging_ is set, OnDrag positions the content and LateUpdate only estimates velocity_
 * from its movement; once the drag ends, LateUpdate uses that velocity to glide or spring back.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(ScrollRect, engine::Component);
void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content_)
        .Field("viewport", &ScrollRect::viewport_)
        .Field("horizontal", &ScrollRect::horizontal_)
        .Field("vertical", &ScrollRect::vertical_)
        .Field("movementType", &ScrollRect::movementType_)
        .Field("elasticity", &ScrollRect::elasticity_)
        .Field("inertia", &ScrollRect::inertia_)
        .Field("decelerationRate", &ScrollRect::decelerationRate_)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity_);
}

namespace {

// How far an overshoot shows while the finger pulls: less and less as it grows.
float RubberDelta(float overStretching, float viewSize) {
    // Also keeps the division below from meeting a zero size. The result approaches viewSize but
    // never reaches it: a pull of 100 in a view of 100 shows 1 - 1 / 1.55 of it, about 35.5.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}

// Moves towards the target as a critically damped spring. The velocity is both read and updated,
// so the caller must keep it between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame cannot make
    // the spring blow up.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target: it then stops exactly there with zero
    // velocity. The division needs a dt above zero, which LateUpdate checks.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

} // namespace

RectTransform* ScrollRect::viewport() const {
    return viewport_ ? viewport_.get() : GetComponent<RectTransform>();
}

Rect ScrollRect::ViewRect() const {
    RectTransform* v = viewport();
    return v ? v->rect() : Rect{};
}

ScrollRect::Bounds ScrollRect::ContentBounds(Vec2 contentPosition) const {
    RectTransform* c = content_.get();
    if (!c) return {};
    // Computed from the layout rather than the transform, which only catches up at the next layout pass.
    Vec2 at = c->LayoutPosition(contentPosition);
    Rect r = c->rect();
    Vec3 s = c->transform()->localScale();
    // Comparable with ViewRect because the content is a direct child of the viewport. Scale is
    // counted, rotation is not.
    return {{at.x + r.x * s.x, at.y + r.y * s.y}, {at.x + r.xMax() * s.x, at.y + r.yMax() * s.y}};
}

Vec2 ScrollRect::CalculateOffset(Vec2 contentPosition) const {
    Vec2 offset;
    if (movementType_ == MovementType::Unrestricted || !content_) return offset;
    Bounds b = ContentBounds(contentPosition);
    Rect view = ViewRect();
    Vec2 pivot = content_->pivot();
    // Works on one axis. For a view from 0 to 100, content from -30 to 50 and pivot 1, the excess
    // of 20 widens the content to -50 to 50, and the result of 50 moves it to 20 to 100, against
    // the upper edge.
    auto axis = [](float min, float max, float viewMin, float viewMax, float pivot) {
        float excess = (viewMax - viewMin) - (max - min);
        // Content smaller than the view rests against the side its pivot names.
        if (excess > 0) {
            min -= excess * pivot;
            max += excess * (1 - pivot);
        }
        // The content is now at least as long as the view, so a gap can be open at one end only.
        if (min > viewMin) return viewMin - min;
        if (max < viewMax) return viewMax - max;
        return 0.0f;
    };
    if (horizontal_) offset.x = axis(b.min.x, b.max.x, view.xMin(), view.xMax(), pivot.x);
    if (vertical_) offset.y = axis(b.min.y, b.max.y, view.yMin(), view.yMax(), pivot.y);
    return offset;
}

Vec2 ScrollRect::Overshoot() const {
    return content_ ? CalculateOffset(content_->anchoredPosition()) : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 p) {
    if (!content_) return;
    Vec2 cur = content_->anchoredPosition();
    // An axis that does not scroll keeps its place, whatever the caller worked out for it.
    if (!horizontal_) p.x = cur.x;
    if (!vertical_) p.y = cur.y;
    content_->SetAnchoredPosition(p);
}

float ScrollRect::verticalNormalizedPosition() const {
    if (!content_) return 0;
    Bounds b = ContentBounds(content_->anchoredPosition());
    Rect view = ViewRect();
    float hidden = (b.max.y - b.min.y) - view.height;
    if (hidden <= 0) return 1;
    // With 300 of content in a view of 100, 200 is hidden: a bottom edge 200 below the view's
    // gives 1, level edges give 0.
    return Mathf::Clamp01((view.yMin() - b.min.y) / hidden);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    if (!content_) return;
    Vec2 p = content_->anchoredPosition();
    Bounds b = ContentBounds(p);
    Rect view = ViewRect();
    float hidden = (b.max.y - b.min.y) - view.height;
    if (hidden <= 0) return;
    // The inverse of the getter: find where the bottom edge must be, then shift the content by the
    // difference.
    float wantMin = view.yMin() - Mathf::Clamp01(v) * hidden;
    content_->SetAnchoredPosition({p.x, p.y + (wantMin - b.min.y)});
}

// Ends a running glide, so its velocity does not blend into the one measured during the new drag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* v = viewport();
    // From where the finger went down, so the content follows it exactly despite the drag threshold.
    if (!content_ || !v || !ScreenPointToLocalPoint(*v, data.pressPosition, &pointerStart_)) return;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* v = viewport();
    Vec2 local;
    if (!dragging_ || !content_ || !v || !ScreenPointToLocalPoint(*v, data.position, &local)) return;
    // Measured from the start of the drag, not from the previous event, so damped positions do not
    // feed into later ones.
    Vec2 p = contentStart_ + (local - pointerStart_);
    Vec2 offset = CalculateOffset(p);
    // Puts the content back at the edge first; the elastic case then gives part of the overshoot
    // back. The offset points inwards, so subtracting moves outwards.
    p += offset;
    if (movementType_ == MovementType::Elastic) {
        Rect view = ViewRect();
        if (offset.x != 0) p.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) p.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content_) return;
    Vec2 d = data.scrollDelta;
    // Wheel up shows what lies above: the content moves down.
    d.y = -d.y;
    if (vertical_ && !horizontal_) {
        // With a single open axis the larger wheel movement drives it, so a sideways wheel also
        // scrolls a column.
        if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
        d.x = 0;
    } else if (horizontal_ && !vertical_) {
        if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
        d.y = 0;
    }
    Vec2 p = content_->anchoredPosition() + d * scrollSensitivity_;
    // An elastic overshoot is left for LateUpdate to pull back.
    if (movementType_ == MovementType::Clamped) p += CalculateOffset(p);
    SetContentPosition(p);
}

void ScrollRect::LateUpdate() {
    if (!content_) return;
    // Unscaled time keeps the view moving while game time is slowed or stopped.
    float dt = Time::unscaledDeltaTime();
    Vec2 p = content_->anchoredPosition();
    if (dt > 0 && !dragging_) {
        Vec2 offset = CalculateOffset(p);
        if (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0) {
            float* pos[2] = {&p.x, &p.y};
            float* vel[2] = {&velocity_.x, &velocity_.y};
            const float off[2] = {offset.x, offset.y};
            const bool on[2] = {horizontal_, vertical_};
            for (int a = 0; a < 2; ++a) {
                if (!on[a]) {
                    *vel[a] = 0;
                    continue;
                }
                if (movementType_ == MovementType::Elastic && off[a] != 0) {
                    *pos[a] = SmoothDamp(*pos[a], *pos[a] + off[a], *vel[a], elasticity_, dt);
                    if (std::fabs(*vel[a]) < 1) *vel[a] = 0;
                } else if (inertia_) {
                    *vel[a] *= std::pow(decelerationRate_, dt);
                    // The decay alone would never reach zero, so less than one unit per second
                    // counts as stopped.
                    if (std::fabs(*vel[a]) < 1) *vel[a] = 0;
                    *pos[a] += *vel[a] * dt;
                } else {
                    *vel[a] = 0;
                }
            }
            if (movementType_ == MovementType::Clamped) {
                // Reaching an edge ends the glide on that axis only.
                Vec2 back = CalculateOffset(p);
                p += back;
                if (back.x != 0) velocity_.x = 0;
                if (back.y != 0) velocity_.y = 0;
            }
            SetContentPosition(p);
        }
    }
    p = content_->anchoredPosition();
    if (dragging_ && inertia_ && dt > 0 && havePrevious_) {
        Vec2 now = (p - previousPosition_) / dt;
        // Smooths the estimate: a frame of 0.02 s moves it a fifth of the way, and one of 0.1 s or
        // more replaces it. Holding still before letting go therefore fades the fling.
        velocity_ = velocity_ + (now - velocity_) * Mathf::Clamp01(dt * 10);
    }
    // Stored outside drags too, so the first frame of a drag has a recent position to compare
    // with.
    previousPosition_ = p;
    havePrevious_ = true;
}

} // namespace engine::ui
