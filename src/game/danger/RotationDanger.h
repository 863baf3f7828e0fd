#pragma once
// Carries a hazard round a circle about this object, turning it to face outward.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace Tarnwick::Game::Danger {

class DangerObject;

class RotationDanger : public engine::Component {
public:
    ENGINE_REFLECT(RotationDanger);

    /// The hazard's place at an angle (degrees from the pivot's +x), in the pivot's local units.
    engine::Vec2 GetPoint(float angle) const;
    float CurrentRotation() const { return currentRotation; }

    void Awake() override;
    void Update() override;

    engine::Ref<DangerObject> danger;
    /// Distance from the pivot in units of `unit`; with 0 the hazard turns in place.
    float radius = 0.0f;
    float startRotation = 0.0f;
    /// Degrees per second; the sign gives the direction.
    float rotation = 0.0f;
    float unit = 0.1f;

private:
    float currentRotation = 0.0f;
};

} // namespace Tarnwick::Game::Danger
