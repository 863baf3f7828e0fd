#pragma once
// Slides a hazard back and forth between two markers, spinning it as it goes.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine {
class SpriteRenderer;
}

namespace Tarnwick::Game::Danger {

class DangerObject;

class MoveDanger : public engine::Component {
public:
    ENGINE_REFLECT(MoveDanger);

    float Distance() const { return distance; }
    float MoveDistance() const { return moveDistance; }

    void Awake() override;
    void Update() override;

    engine::Ref<engine::SpriteRenderer> pointA;
    engine::Ref<engine::SpriteRenderer> pointB;
    engine::Ref<DangerObject> danger;
    /// Fraction of the way from A to B at which the hazard starts.
    float startPoint = 0.5f;
    /// Units per second; positive heads for B first.
    float velocity = 0.0f;
    /// Spin of the hazard, degrees per second.
    float rotation = 0.0f;

private:
    float distance = 0.0f;
    float moveDistance = 0.0f;
};

} // namespace Tarnwick::Game::Danger
