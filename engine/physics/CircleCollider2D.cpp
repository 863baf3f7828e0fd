/*
 * Describes a circle as a single world point with a radius, and reports a radius change only when
 * the value differs.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/detail/ShapeCore.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CircleCollider2D, Collider2D);
void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    t.Field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::SetRadius(float value) {
    if (radius_ == value) return;
    radius_ = value;
    ShapeChanged();
}

void CircleCollider2D::BuildShape(detail::ShapeCore& out) const {
    Vec2 c, ax, ay, s;
    WorldFrame(c, ax, ay, s);
    out.count = 1;
    out.points[0] = c;
    // Radius 0.5 at scale (2, 3) gives 1.5, and a negative radius counts as its absolute value.
    out.radius = std::fabs(radius_) * std::max(s.x, s.y);
}

} // namespace engine
