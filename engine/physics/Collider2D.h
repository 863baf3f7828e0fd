#pragma once
// Base of the 2D colliders: solid or trigger, offset, material, world bounds and the body it moves with.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine {

class Rigidbody2D;
namespace detail {
struct ShapeCore;
struct ColliderBinding;
class PhysicsWorld2D;
} // namespace detail

/// A world-space axis-aligned box.
struct Bounds2D {
    Vec2 center;
    Vec2 extents;

    Vec2 min() const { return center - extents; }
    Vec2 max() const { return center + extents; }
    Vec2 size() const { return extents * 2.0f; }
    bool Contains(Vec2 p) const;
    bool Intersects(const Bounds2D& other) const;
};

class Collider2D : public Component {
public:
    ENGINE_REFLECT(Collider2D);
    Collider2D();
    ~Collider2D() override;

    /// Triggers report overlaps and never push bodies.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    /// Centre of the shape in the object's local units.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 value);
    float friction() const { return friction_; }
    void SetFriction(float value);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float value);

    /// The body this collider moves with: the nearest Rigidbody2D on this object or a parent, or null.
    Rigidbody2D* attachedRigidbody() const;
    /// World box around the shape at the object's current pose.
    Bounds2D bounds() const;
    bool OverlapPoint(Vec2 point) const;
    /// The point of the shape nearest to point (point itself when inside).
    Vec2 ClosestPoint(Vec2 point) const;
    /// Whether the two overlapped or touched at the last physics step.
    bool IsTouching(const Collider2D* other) const;

    /// The exact shape in world units at the object's current pose.
    void GetWorldShape(detail::ShapeCore& out) const { BuildShape(out); }
    /// Unique for the program's run; orders contacts and hits deterministically.
    uint32_t serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void BuildShape(detail::ShapeCore& out) const = 0;
    /// Size, radius or direction changed: the physics world rebuilds the shape at its next look.
    void ShapeChanged();
    /// Centre of the shape in the world, the object's world axes and its absolute world scale.
    void WorldFrame(Vec2& centre, Vec2& axisX, Vec2& axisY, Vec2& scale) const;

private:
    friend class detail::PhysicsWorld2D;

    bool isTrigger_ = false;
    Vec2 offset_{};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    uint32_t serial_ = 0;
    detail::ColliderBinding* binding_ = nullptr;
};

} // namespace engine
