#pragma once
// An arrow: held still in its bow, then flying along its own x axis until a barrier or its range stops it.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/danger/DangerObject.h"

namespace Tarnwick::Game::Danger {

class DangerBow;

class DangerBowArow : public DangerObject {
public:
    ENGINE_REFLECT(DangerBowArow);

    /// Readies the arrow at its present place.
    void Init(const std::vector<std::string>& barrierLayers, float velocity, float maxDistance,
              float timeDelayDestroy);
    void SetMove() { isMove = true; }
    /// Stops the arrow and hands it back to its bow.
    void DestroyArow();

    bool IsMove() const { return isMove; }
    float DelayDestroy() const { return delayDestroy; }
    engine::Vec3 StartPosition() const { return startPosition; }

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    engine::Ref<DangerBow> dangerBow;
    std::vector<std::string> barrierLayers;
    float velocity = 0.0f;
    float maxDistance = 10.0f;
    float timeDelayDestroy = 0.0f;

private:
    bool isMove = false;
    float delayDestroy = 0.0f;
    engine::Vec3 startPosition{};
};

} // namespace Tarnwick::Game::Danger
