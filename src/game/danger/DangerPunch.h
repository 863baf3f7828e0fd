#pragma once
// A fist on an arm that punches out along the object's local x axis and comes back, over and over.
// A barrier turns it back at once; other punches pass through unless barrierPunch is off.
#include <memory>
#include <string>
#include <vector>

#include "game/danger/DangerObject.h"

namespace engine {
class BoxCollider2D;
}

namespace Tarnwick::Game::Danger {

class DangerPunch : public DangerObject {
public:
    ENGINE_REFLECT(DangerPunch);

    float Distance() const { return distance; }
    /// Stores the extension and lays out fist, arm and collider for it.
    void SetDistance(float value);
    bool IsAction() const { return isAction; }
    float DelayTime() const { return delayTime; }
    /// Keeps authored values in range and shows the current extension.
    void OnValidate();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    engine::Ref<engine::SpriteRenderer> spritePunch;
    engine::Ref<engine::SpriteRenderer> spriteRope;
    bool barrierPunch = true;
    std::vector<std::string> barrierLayers;
    float velocity = 5.0f;
    float timeDelay = 1.0f;
    float maxDistance = 10.0f;
    float startTimeDelay = 0.0f;
    std::shared_ptr<engine::AudioClip> clipPunch;

private:
    engine::BoxCollider2D* BoxCollider();
    void ApplyGeometry();
    void StartPunch();

    engine::Ref<engine::BoxCollider2D> boxCollider;
    float delayTime = 0.0f;
    float distance = 0.0f;
    bool isAction = false;
};

} // namespace Tarnwick::Game::Danger
