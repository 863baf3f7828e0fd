/*
 * Turns anchors, pivot, anchored position and size delta into rectangles, and writes the resulting
 * positions into Transforms. Sizes are worked out on demand from the parent chain, but a position
 * reaches its Transform only through ApplyLayout, which walks down the tree and hands each
 * parent's rectangle to its children. FitContent walks the same tree with children before parents
 * and lets layout groups resize.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(RectTransform, engine::Component);
void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
}

RectTransform* RectTransform::parentRectTransform() const {
    GameObject* p = gameObject()->parentObject();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    if (RectTransform* p = parentRectTransform()) return p->rect();
    return {0, 0, 0, 0};
}

Rect RectTransform::rect() const { return RectIn(parentRect()); }

// The anchors take a share of the parent and sizeDelta_ adds to it. In a parent 400 wide, anchors
// 0 to 1 and a delta of -20 give a width of 380, and a pivot of 0.5 puts x at -190.
Rect RectTransform::RectIn(const Rect& pr) const {
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// Solves RectIn for the size delta: 300 wanted in a parent 400 wide with anchors 0 to 1 stores
// -100. The size holds for the parent's present size; stretched anchors still follow a later
// resize.
void RectTransform::SetSize(Vec2 size) {
    Rect pr = parentRect();
    SetSizeDelta({size.x - pr.width * (anchorMax_.x - anchorMin_.x),
                  size.y - pr.height * (anchorMax_.y - anchorMin_.y)});
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    // The size goes first because the position below reads the new sizeDelta_.
    SetSizeDelta(max - min);
    SetAnchoredPosition({min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y});
}

void RectTransform::Stretch(float inset) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsets({inset, inset}, {-inset, -inset});
}

Vec2 RectTransform::LayoutPosition(Vec2 anchored) const {
    RectTransform* p = parentRectTransform();
    // With no parent rectangle the anchored position has no effect and the Transform's own
    // position stands.
    if (!p) return Vec2(transform()->localPosition());
    return PositionIn(p->rect(), anchored);
}

Vec2 RectTransform::PositionIn(const Rect& pr, Vec2 anchored) const {
    // The anchor reference point: the anchors' box, interpolated by this rectangle's pivot.
    Vec2 anchorBoxMin{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    Vec2 anchorBoxMax{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    Vec2 reference{anchorBoxMin.x + (anchorBoxMax.x - anchorBoxMin.x) * pivot_.x,
                   anchorBoxMin.y + (anchorBoxMax.y - anchorBoxMin.y) * pivot_.y};
    return reference + anchored;
}

void RectTransform::ApplyLayout() {
    RectTransform* parent = parentRectTransform();
    if (!parent) return ApplyLayoutIn(nullptr);
    const Rect pr = parent->rect();
    ApplyLayoutIn(&pr);
}

// A rectangle's size depends on its ancestors' only, and arranging a group moves its own children only,
// so a parent's rectangle taken after its group arranged holds for all of its children.
void RectTransform::ApplyLayoutIn(const Rect* parent) {
    transform()->WatchForLayout();
    if (parent) {
        Vec2 at = PositionIn(*parent, anchoredPosition_);
        Vec3 local = transform()->localPosition();
        if (at.x != local.x || at.y != local.y) transform()->SetLocalPosition({at.x, at.y, local.z});
    }
    if (auto* group = GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange();
    const Rect own = RectIn(parent ? *parent : Rect{0, 0, 0, 0});
    for (Transform* child : transform()->children()) {
        // Watched even without a rectangle: one added later must be laid out.
        child->WatchForLayout();
        // A child without a rectangle ends the walk on its branch, so rectangles below it are not
        // reached from here.
        if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) rt->ApplyLayoutIn(&own);
    }
}

void RectTransform::FitContent() {
    // A nested group needs its fitted size before the group above it measures its content.
    for (Transform* child : transform()->children())
        if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) rt->FitContent();
    if (auto* group = GetComponent<LayoutGroup>(); group && group->enabled()) group->Fit();
}

void RectTransform::GetWorldCorners(Vec2 corners[4]) const {
    Rect r = rect();
    // The matrix holds the position last written by the layout, while rect() reads the current
    // fields, so the two agree only after a layout pass.
    const Affine2& m = transform()->WorldMatrix();
    corners[0] = m.Apply({r.x, r.y});
    corners[1] = m.Apply({r.x, r.y + r.height});
    corners[2] = m.Apply({r.x + r.width, r.y + r.height});
    corners[3] = m.Apply({r.x + r.width, r.y});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    Vec2 local = transform()->InverseTransformPoint(world);
    Rect r = rect();
    // All four edges count as inside, so a point on an edge shared by two rectangles lies in both.
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

} // namespace engine::ui
