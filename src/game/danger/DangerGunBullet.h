#pragma once
// A bullet flying along its own x axis; it bursts on a barrier or a person, and its burst is harmless.
#include <memory>
#include <string>
#include <vector>

#include "game/danger/DangerObject.h"

namespace engine {
class BoxCollider2D;
}

namespace Tarnwick::Game::Danger {

class DangerGunBullet : public DangerObject {
public:
    ENGINE_REFLECT(DangerGunBullet);

    /// Readies the bullet for flight: deadly, collider on, the flying picture.
    void ResetBullet();
    void OnHit_Human() override;

    /// Exploding means the collider is off.
    bool IsExplosion();
    void SetIsExplosion(bool value);
    bool IsDestroyed() const { return isDestroyed; }
    engine::SpriteRenderer* Render();
    engine::BoxCollider2D* BoxCollider();

    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnDestroy() override { isDestroyed = true; }

    std::vector<std::string> barrierLayers;
    std::shared_ptr<engine::Sprite> spriteBullet;
    std::vector<std::shared_ptr<engine::Sprite>> explosions;
    float velocityMove = 1.0f;
    /// Seconds per explosion picture.
    float velocityExplosion = 0.1f;
    std::shared_ptr<engine::AudioClip> clipExplosion;

private:
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    bool isDestroyed = false;
};

} // namespace Tarnwick::Game::Danger
