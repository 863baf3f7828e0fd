#pragma once
// Swings a hazard on a string between two angles about this object, its pivot.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine {
class SpriteRenderer;
}

namespace Tarnwick::Game::Danger {

class DangerObject;

class PendulumDanger : public engine::Component {
public:
    ENGINE_REFLECT(PendulumDanger);

    /// The hazard's place at an angle (degrees from the pivot's +x), in the pivot's local units.
    engine::Vec2 GetPoint(float angle) const;
    float CurrentRotation() const { return currentRotation; }

    void Awake() override;
    void Update() override;

    engine::Ref<engine::SpriteRenderer> rope;
    engine::Ref<DangerObject> danger;
    /// Distance from the pivot in units of `unit`; 0 switches the pendulum off.
    float radius = 0.0f;
    float startRotation = 0.0f;
    float minRotation = 0.0f;
    float maxRotation = 0.0f;
    /// Degrees per second; the sign gives the direction.
    float rotation = 0.0f;
    float unit = 0.1f;

private:
    float currentRotation = 0.0f;
};

} // namespace Tarnwick::Game::Danger
