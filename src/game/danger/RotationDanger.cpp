/*
 * Moves the hazard round a full circle by stepping an angle that starts at startRotation and wraps
 * instead of reversing. Update uses that one angle both for the place on the circle and for the
 * hazard's own rotation, which keeps it facing outward.
 */
#include "game/danger/RotationDanger.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/danger/DangerObject.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(RotationDanger, engine::Component);
void RotationDanger::Reflect(engine::TypeBuilder<RotationDanger>& t) {
    t.Field("danger", &RotationDanger::danger)
        .Field("radius", &RotationDanger::radius)
        .Field("startRotation", &RotationDanger::startRotation)
        .Field("rotation", &RotationDanger::rotation)
        .Field("unit", &RotationDanger::unit);
}

engine::Vec2 RotationDanger::GetPoint(float angle) const {
    // The zero offset holds the hazard at the pivot, while Update still turns it.
    if (radius == 0.0f) return {};
    const float r = angle * engine::Mathf::Deg2Rad;
    return {std::cos(r) * radius * unit, std::sin(r) * radius * unit};
}

void RotationDanger::Awake() { currentRotation = startRotation; }

void RotationDanger::Update() {
    if (!danger) {
        engine::Destroy(gameObject());
        return;
    }
    if (!DangerObject::IsRunning()) return;
    currentRotation += rotation * engine::Time::deltaTime();
    // One turn is added or taken off per frame, so a step must stay within 360 degrees: 370
    // becomes 10 and -5 becomes 355.
    if (currentRotation < 0.0f) currentRotation += 360.0f;
    if (currentRotation > 360.0f) currentRotation -= 360.0f;
    const engine::Vec2 p = GetPoint(currentRotation);
    engine::Transform* t = danger->transform();
    t->SetLocalPosition({p.x, p.y, t->localPosition().z});
    t->SetRotation(currentRotation);
}

} // namespace Tarnwick::Game::Danger
