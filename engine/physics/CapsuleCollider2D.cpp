/*
 * Reduces a capsule to one or two world points with a radius around them. The setters store a
 * changed value first, then report it through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include "engine/physics/detail/ShapeCore.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider2D, Collider2D);
void CapsuleCollider2D::Reflect(TypeBuilder<CapsuleCollider2D>& t) {
    t.Field("size", &CapsuleCollider2D::size_).Field("direction", &CapsuleCollider2D::direction_);
}

void CapsuleCollider2D::SetSize(Vec2 value) {
    if (size_ == value) return;
    size_ = value;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D value) {
    if (direction_ == value) return;
    direction_ = value;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShape(detail::ShapeCore& out) const {
    Vec2 c, ax, ay, s;
    WorldFrame(c, ax, ay, s);
    float w = std::fabs(size_.x) * s.x, h = std::fabs(size_.y) * s.y;
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    // A capsule shorter than it is wide along its direction is a circle.
    float r = (vertical ? w : h) * 0.5f;
    // Distance from the centre to each end point: size 0.5 by 1, vertical, at scale 1 gives r 0.25
    // and half 0.25. Size 2 by 1 gives r 1 and 0.5 - 1, clamped to 0.
    float half = std::max(0.0f, (vertical ? h : w) * 0.5f - r);
    Vec2 along = (vertical ? ay : ax) * half;
    out.radius = r;
    if (half <= 0.0f) {
        out.count = 1;
        out.points[0] = c;
        return;
    }
    out.count = 2;
    out.points[0] = c - along;
    out.points[1] = c + along;
}

} // namespace engine
