#pragma once
// A mine: waits for a person's touch, then explodes once (deadly while it does) and is gone.
#include <memory>
#include <vector>

#include "game/danger/DangerObject.h"

namespace Tarnwick::Game::Danger {

class DangerMine : public DangerObject {
public:
    ENGINE_REFLECT(DangerMine);

    void OnHit_Human() override;
    bool IsExplosion() const { return isExplosion; }
    engine::SpriteRenderer* Render();

    std::vector<std::shared_ptr<engine::Sprite>> explosions;
    /// Seconds per explosion picture.
    float velocity = 0.1f;
    std::shared_ptr<engine::AudioClip> clipExplosion;

private:
    bool isExplosion = false;
    engine::Ref<engine::SpriteRenderer> render;
};

} // namespace Tarnwick::Game::Danger
