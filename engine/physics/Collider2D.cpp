/*
 * Holds what the collider kinds share: their settings, their link to the physics world and the
 * queries on a single shape. Enabling hands the collider to the world; disabling or destroying
 * takes it out through binding_. While binding_ is null, setters only store the value and
 * IsTouching is false. The shape queries build a fresh shape from the current transform on each
 * call, so they need no binding.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsWorld2D.h"
#include "engine/physics/detail/ShapeCore.h"

namespace engine {

namespace {
// The first collider gets 1, and serials follow the order of construction.
uint32_t NextSerial() {
    static uint32_t next = 0;
    return ++next;
}
} // namespace

ENGINE_REGISTER_COMPONENT(Collider2D, engine::Component);
void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Field("isTrigger", &Collider2D::isTrigger_)
        .Field("offset", &Collider2D::offset_)
        .Field("friction", &Collider2D::friction_)
        .Field("bounciness", &Collider2D::bounciness_);
}

bool Bounds2D::Contains(Vec2 p) const {
    Vec2 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

// Edges count: boxes spanning x 0 to 1 and x 1 to 2 intersect when their y ranges meet.
bool Bounds2D::Intersects(const Bounds2D& o) const {
    Vec2 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && c.x <= b.x && a.y <= d.y && c.y <= b.y;
}

Collider2D::Collider2D() : serial_(NextSerial()) {}

Collider2D::~Collider2D() {
    if (binding_) binding_->system->RemoveCollider(this);
}

void Collider2D::OnEnable() { detail::RequirePhysics().AddCollider(this); }

void Collider2D::OnDisable() {
    if (binding_) binding_->system->RemoveCollider(this);
}

void Collider2D::ShapeChanged() {
    if (binding_) binding_->system->MarkRebuild(*binding_);
}

void Collider2D::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 value) {
    if (offset_ == value) return;
    offset_ = value;
    ShapeChanged();
}

void Collider2D::SetFriction(float value) {
    friction_ = value;
    ShapeChanged();
}

void Collider2D::SetBounciness(float value) {
    bounciness_ = value;
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A bound collider uses the owner recorded in its binding, even when that is null; only an
    // unbound one searches, starting at its own object.
    if (binding_) return binding_->owner ? binding_->owner->rb : nullptr;
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

void Collider2D::WorldFrame(Vec2& centre, Vec2& axisX, Vec2& axisY, Vec2& scale) const {
    Transform* t = transform();
    centre = t->TransformPoint(offset_);
    float r = t->rotation() * Mathf::Deg2Rad;
    axisX = {std::cos(r), std::sin(r)};
    // axisX turned a quarter counter-clockwise: at 90 degrees axisX is (0, 1) and axisY is (-1,
    // 0).
    axisY = {-axisX.y, axisX.x};
    Vec3 s = t->lossyScale();
    scale = {std::fabs(s.x), std::fabs(s.y)};
}

Bounds2D Collider2D::bounds() const {
    detail::ShapeCore s;
    BuildShape(s);
    Vec2 lo, hi;
    s.Bounds(lo, hi);
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    detail::ShapeCore s;
    BuildShape(s);
    // A point at distance exactly 0 does not count as overlapping.
    return detail::SignedDistance(s, point) < 0.0f;
}

Vec2 Collider2D::ClosestPoint(Vec2 point) const {
    detail::ShapeCore s;
    BuildShape(s);
    return detail::ClosestPoint(s, point);
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return binding_ && binding_->system->IsTouching(this, other);
}

} // namespace engine
