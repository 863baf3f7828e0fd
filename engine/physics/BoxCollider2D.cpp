/*
 * Turns a box collider's size into the four corners of its shape in the world, and reports size
 * changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/detail/ShapeCore.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider2D, Collider2D);
void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) { t.Field("size", &BoxCollider2D::size_); }

void BoxCollider2D::SetSize(Vec2 value) {
    if (size_ == value) return;
    size_ = value;
    ShapeChanged();
}

void BoxCollider2D::BuildShape(detail::ShapeCore& out) const {
    Vec2 c, ax, ay, s;
    WorldFrame(c, ax, ay, s);
    // Half extents: a width of 4 at scale 2 gives 4 * 2 * 0.5 = 4 along ax. fabs makes a negative
    // size count as positive, which keeps the corner order.
    Vec2 hx = ax * (std::fabs(size_.x) * s.x * 0.5f);
    Vec2 hy = ay * (std::fabs(size_.y) * s.y * 0.5f);
    out.count = 4;
    out.radius = 0.0f;
    out.points[0] = c - hx - hy;
    out.points[1] = c + hx - hy;
    out.points[2] = c + hx + hy;
    out.points[3] = c - hx + hy;
}

} // namespace engine
