#pragma once
// Static spikes: deadly wherever their box collider reaches.
#include "game/danger/DangerObject.h"

namespace engine {
class BoxCollider2D;
}

namespace Tarnwick::Game::Danger {

class DangerThorn : public DangerObject {
public:
    ENGINE_REFLECT(DangerThorn);
    engine::SpriteRenderer* Render() const;
    engine::BoxCollider2D* Collider() const;
};

} // namespace Tarnwick::Game::Danger
