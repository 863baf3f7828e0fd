#pragma once
// A lance that thrusts out along the object's local x axis, holds, pulls back and rests, over and over.
// Its deadly box rides with the tip; a barrier stops the thrust where it is.
#include <memory>
#include <string>
#include <vector>

#include "game/danger/DangerObject.h"

namespace engine {
class BoxCollider2D;
}

namespace Tarnwick::Game::Danger {

class DangerLance : public DangerObject {
public:
    ENGINE_REFLECT(DangerLance);

    /// The tip's local x: how far the lance is out.
    float Distance() const;
    /// Moves the tip, stretches the shaft to it and carries the collider along.
    void SetDistance(float distance);
    bool IsActive() const { return isActive; }
    float DelayTime() const { return delayTime; }
    float DelayHideTime() const { return delayHideTime; }

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    engine::Ref<engine::SpriteRenderer> renderLande_stick;
    engine::Ref<engine::SpriteRenderer> renderLande_arch;
    std::vector<std::string> barrierLayers;
    float timeDelay = 1.0f;
    float startTimeDelay = 0.0f;
    float velocity = 5.0f;
    float maxDistance = 10.0f;
    float delayHide = 0.5f;
    std::shared_ptr<engine::AudioClip> clipLance;

private:
    engine::BoxCollider2D* BoxCollider();
    void StartThrust();

    float delayTime = 0.0f;
    float delayHideTime = 0.0f;
    bool isActive = false;
    engine::Ref<engine::BoxCollider2D> boxCollider;
};

} // namespace Tarnwick::Game::Danger
