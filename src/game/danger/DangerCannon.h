#pragma once
// A cannon that lobs a physical ball after each delay; spent balls come back to a small pool of its own.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/danger/DangerObject.h"

namespace Tarnwick::Game::Danger {

class DangerCannonBoom;

class DangerCannon : public DangerObject {
public:
    ENGINE_REFLECT(DangerCannon);
    static constexpr int _pool_max = 10;

    /// A ball from the pool (or a new copy of the template), at the template's place, active.
    DangerCannonBoom* CreateBoom();
    /// Takes a spent ball back into the pool, or destroys it when the pool is full.
    void DestroyBoom(DangerCannonBoom* boom);

    float TimeActive() const { return timeActive; }
    size_t TrashCount() const { return trashBoom.size(); }

    void Awake() override;
    void Update() override;

    engine::Ref<DangerCannonBoom> prefabBoom;
    float timeDelay = 1.0f;
    float startTimeDelay = 0.0f;
    float boomTimeLife = 5.0f;
    /// Launch impulse in world axes; it does not turn with the cannon.
    engine::Vec2 boomForce{1.0f, 1.0f};
    float boomMinTorque = 5.0f;
    float boomMaxTorque = 10.0f;
    std::shared_ptr<engine::AudioClip> clipFire;

private:
    float timeActive = 0.0f;
    std::vector<engine::Ref<DangerCannonBoom>> trashBoom;
};

} // namespace Tarnwick::Game::Danger
