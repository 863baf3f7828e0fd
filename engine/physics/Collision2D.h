#pragma once
// What a solid contact callback receives: the colliders, bodies, contact points and relative velocity.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vec2 point;
    /// Points away from the other collider, into this one's side.
    Vec2 normal;
    /// Negative when the shapes overlap.
    float separation = 0.0f;
};

struct Collision2D {
    /// The other object's collider.
    Collider2D* collider = nullptr;
    /// The collider of the object receiving the callback.
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    /// Velocity of the other body relative to this one.
    Vec2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// The other collider's object (null when it is gone).
    GameObject* gameObject() const;
    Transform* transform() const;
};

} // namespace engine
