/*
 * Keeps a body's settings and passes them to the physics world while the component is bound to it.
 * Enabling adds the body; disabling or destroying removes it through binding_. Velocity and pose
 * are read from the Box2D body when there is one, otherwise from the stored velocities or the
 * transform. Angles are degrees here and radians in Box2D, so they are converted on the way in and
 * out.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/detail/PhysicsWorld2D.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody2D, engine::Component);
void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType_)
        .Field("constraints", &Rigidbody2D::constraints_)
        .Field("simulated", &Rigidbody2D::simulated_)
        .Field("gravityScale", &Rigidbody2D::gravityScale_)
        .Field("mass", &Rigidbody2D::mass_)
        .Field("drag", &Rigidbody2D::drag_)
        .Field("angularDrag", &Rigidbody2D::angularDrag_);
}

namespace {
// Null when unbound and also when the binding holds no body, so callers need one test for both.
b2Body* BodyOf(const detail::BodyBinding* b) { return b ? b->body : nullptr; }

// Zeroes the frozen axes: (3, 4) with FreezePositionX becomes (0, 4).
Vec2 Unfrozen(Vec2 v, RigidbodyConstraints2D c) {
    if (HasFlag(c, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(c, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    return v;
}
} // namespace

Rigidbody2D::~Rigidbody2D() {
    if (binding_) binding_->system->RemoveBody(this);
}

void Rigidbody2D::OnEnable() { detail::RequirePhysics().AddBody(this); }

void Rigidbody2D::OnDisable() {
    if (binding_) binding_->system->RemoveBody(this);
}

// Setters store their field before calling this, since no value is passed along.
void Rigidbody2D::ApplySettings() {
    if (binding_) binding_->system->ApplyBodySettings(*binding_);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D value) {
    bodyType_ = value;
    ApplySettings();
}
void Rigidbody2D::SetConstraints(RigidbodyConstraints2D value) {
    constraints_ = value;
    ApplySettings();
}
void Rigidbody2D::SetSimulated(bool value) {
    simulated_ = value;
    ApplySettings();
}
void Rigidbody2D::SetGravityScale(float value) {
    gravityScale_ = value;
    ApplySettings();
}
void Rigidbody2D::SetMass(float value) {
    mass_ = value;
    ApplySettings();
}
void Rigidbody2D::SetDrag(float value) {
    drag_ = value;
    ApplySettings();
}
void Rigidbody2D::SetAngularDrag(float value) {
    angularDrag_ = value;
    ApplySettings();
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    // Clearing keeps the other flags: FreezeAll (7) & ~4 leaves 3, which is FreezePosition.
    SetConstraints(value ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                         : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

float Rigidbody2D::inertia() const {
    b2Body* b = BodyOf(binding_);
    return b ? b->GetInertia() : 0.0f;
}

Vec2 Rigidbody2D::velocity() const {
    b2Body* b = BodyOf(binding_);
    return b ? Vec2{b->GetLinearVelocity().x, b->GetLinearVelocity().y} : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 value) {
    // Stored before the checks below, so an unbound body remembers the value and velocity()
    // returns it.
    velocity_ = Unfrozen(value, constraints_);
    b2Body* b = BodyOf(binding_);
    if (!b || b->GetType() == b2_staticBody) return;
    // Box2D moves kinematic bodies by their velocity, so passing it on would set this one moving.
    if (b->GetType() == b2_kinematicBody && bodyType_ == RigidbodyType2D::Dynamic) return; // frozen in place
    b->SetLinearVelocity({velocity_.x, velocity_.y});
    // SetLinearVelocity wakes a body only for a non-zero velocity; this covers zero too.
    detail::PhysicsWorld2D::SetAwake(*binding_, true);
}

float Rigidbody2D::angularVelocity() const {
    b2Body* b = BodyOf(binding_);
    return b ? b->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = freezeRotation() ? 0.0f : degreesPerSecond;
    b2Body* b = BodyOf(binding_);
    if (!b || b->GetType() == b2_staticBody) return;
    // The same held-in-place case as in SetVelocity: a kinematic body would start turning.
    if (b->GetType() == b2_kinematicBody && bodyType_ == RigidbodyType2D::Dynamic) return;
    b->SetAngularVelocity(angularVelocity_ * Mathf::Deg2Rad);
    detail::PhysicsWorld2D::SetAwake(*binding_, true);
}

Vec2 Rigidbody2D::position() const {
    b2Body* b = BodyOf(binding_);
    return b ? Vec2{b->GetPosition().x, b->GetPosition().y} : Vec2(transform()->position());
}

float Rigidbody2D::rotation() const {
    b2Body* b = BodyOf(binding_);
    return b ? b->GetAngle() * Mathf::Rad2Deg : transform()->rotation();
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* b = BodyOf(binding_);
    // Unlike SetVelocity, nothing is remembered here, so a force on an unbound body has no later
    // effect.
    if (!b || b->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        b->ApplyLinearImpulseToCenter({force.x, force.y}, true);
        // The impulse acts on both axes, so a frozen one is cleared afterwards: (4, 6) on a
        // resting body of mass 2 gives (2, 3), and FreezePositionX leaves (0, 3).
        Vec2 v = Unfrozen({b->GetLinearVelocity().x, b->GetLinearVelocity().y}, constraints_);
        b->SetLinearVelocity({v.x, v.y});
    } else {
        b->ApplyForceToCenter({force.x, force.y}, true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = BodyOf(binding_);
    if (!b || b->GetType() != b2_dynamicBody) return;
    // The true argument wakes a sleeping body, which would otherwise ignore the torque.
    if (mode == ForceMode2D::Impulse)
        b->ApplyAngularImpulse(torque, true);
    else
        b->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const {
    b2Body* b = BodyOf(binding_);
    // An unbound body counts as not awake.
    return b && b->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (binding_) detail::PhysicsWorld2D::SetAwake(*binding_, true);
}

void Rigidbody2D::Sleep() {
    if (binding_) detail::PhysicsWorld2D::SetAwake(*binding_, false);
}

} // namespace engine
