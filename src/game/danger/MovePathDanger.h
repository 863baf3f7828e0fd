#pragma once
// Drives a hazard round a closed path of markers, spinning it as it goes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine {
class SpriteRenderer;
}

namespace Tarnwick::Game::Danger {

class DangerObject;

class MovePathDanger : public engine::Component {
public:
    ENGINE_REFLECT(MovePathDanger);

    /// Length of the closed loop (the last marker joins back to the first).
    float TotalDistance() const;
    /// The point a distance along the loop from the first marker.
    engine::Vec2 Path_GetPoint(float distance) const;
    float MoveDistance() const { return moveDistance; }

    void Awake() override;
    void Update() override;

    std::vector<engine::Ref<engine::SpriteRenderer>> points;
    engine::Ref<DangerObject> danger;
    /// Fraction of the loop at which the hazard starts.
    float startPoint = 0.5f;
    /// Units per second, forward only.
    float velocity = 0.0f;
    /// Spin of the hazard, degrees per second.
    float rotation = 0.0f;

private:
    engine::Vec2 Point(size_t index) const;

    float totalDistance = 0.0f;
    float moveDistance = 0.0f;
};

} // namespace Tarnwick::Game::Danger
