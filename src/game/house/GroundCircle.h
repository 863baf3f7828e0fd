#pragma once
// A round surface people stand on, bounded by the circle collider on the same object.
#include "game/house/Ground.h"

namespace engine {
class CircleCollider2D;
}

namespace Tarnwick::Game {

class GroundCircle : public Ground {
public:
    ENGINE_REFLECT(GroundCircle);

    float MaxY() override;
    float MinY() override;
    float MaxX() override;
    float MinX() override;

    /// The circle collider on this object, looked up on first use.
    engine::CircleCollider2D* CircleCollider();

private:
    engine::Ref<engine::CircleCollider2D> circleCollider;
};

} // namespace Tarnwick::Game
