/*
 * Swings the hazard to and fro by stepping an angle and turning it into a place on a circle. Awake
 * sets the starting angle, and Update reverses rotation at the limits, then poses the hazard and
 * the optional rope from the same angle so that they stay in line.
 */
#include "game/danger/PendulumDanger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/danger/DangerObject.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(PendulumDanger, engine::Component);
void PendulumDanger::Reflect(engine::TypeBuilder<PendulumDanger>& t) {
    t.Field("rope", &PendulumDanger::rope)
        .Field("danger", &PendulumDanger::danger)
        .Field("radius", &PendulumDanger::radius)
        .Field("startRotation", &PendulumDanger::startRotation)
        .Field("minRotation", &PendulumDanger::minRotation)
        .Field("maxRotation", &PendulumDanger::maxRotation)
        .Field("rotation", &PendulumDanger::rotation)
        .Field("unit", &PendulumDanger::unit);
}

// With radius 20 and unit 0.1, angle 0 gives (2, 0) and angle -90 gives (0, -2), straight below
// the pivot.
engine::Vec2 PendulumDanger::GetPoint(float angle) const {
    if (radius == 0.0f) return {};
    const float r = angle * engine::Mathf::Deg2Rad;
    return {std::cos(r) * radius * unit, std::sin(r) * radius * unit};
}

void PendulumDanger::Awake() { currentRotation = startRotation; }

void PendulumDanger::Update() {
    if (!danger) {
        engine::Destroy(gameObject());
        return;
    }
    if (radius == 0.0f || !DangerObject::IsRunning()) return;
    currentRotation += rotation * engine::Time::deltaTime();
    if (currentRotation < minRotation || currentRotation > maxRotation) {
        // The angle is put back on the limit before turning, so the next step leads inward; left
        // outside, a shorter step could reverse it again. With a maximum of 45, 45.8 becomes 45.
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires.
        currentRotation = std::clamp(currentRotation, minRotation, std::max(minRotation, maxRotation));
        rotation = -rotation;
    }
    const engine::Vec2 p = GetPoint(currentRotation);
    engine::Transform* t = danger->transform();
    t->SetLocalPosition({p.x, p.y, t->localPosition().z});
    t->SetRotation(currentRotation);
    if (rope) {
        engine::Transform* string = rope->transform();
        string->SetRotation(currentRotation);
        // Half the hazard's offset puts the rope midway to the pivot: a hazard at (0, -2) gives
        // (0, -1).
        string->SetLocalPosition({p.x * 0.5f, p.y * 0.5f, transform()->position().z});
    }
}

} // namespace Tarnwick::Game::Danger
