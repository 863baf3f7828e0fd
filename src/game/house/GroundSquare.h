#pragma once
// A flat surface people stand on, bounded by the box collider on the same object.
#include "game/house/Ground.h"

namespace engine {
class BoxCollider2D;
}

namespace Tarnwick::Game {

class GroundSquare : public Ground {
public:
    ENGINE_REFLECT(GroundSquare);

    float MaxY() override;
    float MinY() override;
    float MaxX() override;
    float MinX() override;

    /// The box collider on this object, looked up on first use.
    engine::BoxCollider2D* BoxCollider();

private:
    engine::Ref<engine::BoxCollider2D> boxCollider;
};

} // namespace Tarnwick::Game
