#pragma once
// A layout rectangle: anchors in the parent's rectangle, a pivot, an anchored position and a size delta.
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/LayoutEpoch.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    ENGINE_REFLECT(RectTransform);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v) { Change(anchorMin_, v); }
    void SetAnchorMax(Vec2 v) { Change(anchorMax_, v); }
    void SetAnchors(Vec2 min, Vec2 max) { Change(anchorMin_, min), Change(anchorMax_, max); }
    void SetPivot(Vec2 v) { Change(pivot_, v); }
    void SetAnchoredPosition(Vec2 v) { Change(anchoredPosition_, v); }
    void SetSizeDelta(Vec2 v) { Change(sizeDelta_, v); }
    /// Sets the size along the rectangle's own axes, whatever the anchors.
    void SetSize(Vec2 size);
    /// Edges relative to the anchors: the lower-left and upper-right corners' offsets.
    Vec2 offsetMin() const {
        return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
    }
    Vec2 offsetMax() const {
        return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
                anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
    }
    void SetOffsets(Vec2 min, Vec2 max);
    /// Fills the parent's rectangle, inset by the given margin on every side.
    void Stretch(float inset = 0.0f);

    /// The rectangle in its own local units, relative to the pivot.
    Rect rect() const;
    Vec2 size() const { return {rect().width, rect().height}; }
    /// The parent's rectangle (the root of a canvas uses its own size delta as its size).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    /// The local position the layout gives this rectangle's pivot for an anchored position.
    Vec2 LayoutPosition(Vec2 anchoredPosition) const;
    /// Writes the layout into the object's Transform (local position) for this whole subtree; layout
    /// groups place their children first.
    void ApplyLayout();
    /// Sizes rectangles whose layout group fits its content, deepest first.
    void FitContent();
    /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec2 corners[4]) const;
    /// Whether a world point lies inside the rectangle (rotation and scale included).
    bool ContainsWorldPoint(Vec2 world) const;

private:
    /// Every write of a field goes through here, so layouts know when they must be worked out again.
    static void Change(Vec2& field, Vec2 value) {
        if (std::memcmp(&field, &value, sizeof value) == 0) return;
        field = value;
        LayoutEpoch::Bump();
    }
    /// The rectangle and the pivot's place for a given parent rectangle (the parent's rect()).
    Rect RectIn(const Rect& parent) const;
    Vec2 PositionIn(const Rect& parent, Vec2 anchoredPosition) const;
    /// ApplyLayout with the parent's rectangle worked out once for all its children (null: no parent).
    void ApplyLayoutIn(const Rect* parent);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100.0f, 100.0f};
};

} // namespace engine::ui
