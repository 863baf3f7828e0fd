#pragma once
// A cannon ball: flies under physics, explodes on a person or when its life runs out, and kills
// while it explodes.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/danger/DangerObject.h"

namespace engine {
class Rigidbody2D;
}

namespace Tarnwick::Game::Danger {

class DangerCannon;

class DangerCannonBoom : public DangerObject {
public:
    ENGINE_REFLECT(DangerCannonBoom);

    /// Launches the ball: a fresh life, the flying picture, an impulse and a random spin.
    void Init(float timeLife, engine::Vec2 force, float minTorque, float maxTorque);
    /// Hands the ball back to its cannon.
    void DestroyBoom();
    void OnHit_Human() override;

    bool IsExplosion() const { return isExplosion; }
    float TimeLife() const { return timeLife; }
    engine::SpriteRenderer* Render();
    engine::Rigidbody2D* Rigid2D();

    void Update() override;

    engine::Ref<DangerCannon> dangerCannon;
    std::shared_ptr<engine::Sprite> spriteDefault;
    std::vector<std::shared_ptr<engine::Sprite>> explosionSprites;
    /// Seconds per explosion picture.
    float velocitySprite = 0.1f;
    std::shared_ptr<engine::AudioClip> clipExplosion;

private:
    bool isExplosion = false;
    float timeLife = 1.0f;
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::Rigidbody2D> rigid2D;
};

} // namespace Tarnwick::Game::Danger
