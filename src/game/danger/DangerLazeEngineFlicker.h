#pragma once
// A laser emitter that switches its beam on and off on a fixed cycle; while off a short stub at its mouth
// stays deadly.
#include <memory>
#include <string>
#include <vector>

#include "game/danger/DangerObject.h"
#include "game/danger/LazeBeam.h"

namespace engine {
class BoxCollider2D;
}

namespace Tarnwick::Game::Danger {

class DangerLazeEngineFlicker : public DangerObject {
public:
    ENGINE_REFLECT(DangerLazeEngineFlicker);

    /// Drives the emitter for its whole life: on, off, and the pictures, every frame but in pause.
    engine::Routine UpdateLaze();
    /// Measures the beam against the layers of barrierMask and resizes it.
    void Laze_UpdateDistance(int barrierMask);
    /// Shrinks the beam to its off-state stub.
    void Laze_UpdateDistance();
    /// Keeps the start of the cycle within one cycle.
    void OnValidate();
    engine::BoxCollider2D* BoxCollider() const { return boxCollider.get(); }
    /// Whether the beam is on at this point of the cycle.
    bool IsLazeOn() const { return cycleTime <= timeLazeActive; }

    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Ref<engine::SpriteRenderer> renderLaze;
    engine::Ref<engine::SpriteRenderer> renderLazeOutlineTop;
    engine::Ref<engine::SpriteRenderer> renderLazeOutlineBot;
    std::vector<std::shared_ptr<engine::Sprite>> imgLazes;
    std::vector<std::string> barrierLayers;
    float timeLazeActive = 1.0f;
    float timeLazeDeactive = 1.0f;
    float startTimeLaze = 0.0f;
    std::shared_ptr<engine::AudioClip> clipZap;

private:
    LazeBeam Parts() const;

    engine::Ref<engine::BoxCollider2D> boxCollider;
    float cycleTime = 0.0f;
};

} // namespace Tarnwick::Game::Danger
