#pragma once
// A simulated body: dynamic, kinematic or static; it moves its object and carries the colliders below it.
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine {

namespace detail {
struct BodyBinding;
class PhysicsWorld2D;
} // namespace detail

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
ENGINE_ENUM_NAMES(RigidbodyType2D, {"Dynamic", RigidbodyType2D::Dynamic},
                  {"Kinematic", RigidbodyType2D::Kinematic}, {"Static", RigidbodyType2D::Static})

/// Bit flags; combine with |.
enum class RigidbodyConstraints2D {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
ENGINE_ENUM_NAMES(RigidbodyConstraints2D, {"None", RigidbodyConstraints2D::None},
                  {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
                  {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
                  {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
                  {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
                  {"FreezeAll", RigidbodyConstraints2D::FreezeAll})
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) {
    return static_cast<RigidbodyConstraints2D>(~static_cast<int>(a) & 7);
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class ForceMode2D { Force = 0, Impulse = 1 };
ENGINE_ENUM_NAMES(ForceMode2D, {"Force", ForceMode2D::Force}, {"Impulse", ForceMode2D::Impulse})

class Rigidbody2D : public Component {
public:
    ENGINE_REFLECT(Rigidbody2D);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D value);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D value);
    bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void SetFreezeRotation(bool value);

    /// A body that is not simulated takes no part in contacts or queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    float mass() const { return mass_; }
    void SetMass(float value);
    /// Rotational inertia about the centre of mass, from the colliders' shapes at this mass.
    float inertia() const;
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);

    /// World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 value);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// The body's world position and rotation (degrees) as the simulation sees them.
    Vec2 position() const;
    float rotation() const;

    /// Force: applied over the next step. Impulse: changes the velocity at once (by force / mass).
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// As AddForce, turning; an impulse changes the angular velocity by torque / inertia (radians).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld2D;
    void ApplySettings();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    // Kept while the body is out of the world, so it comes back moving as it left.
    Vec2 velocity_{};
    float angularVelocity_ = 0.0f;
    detail::BodyBinding* binding_ = nullptr;
};

} // namespace engine
