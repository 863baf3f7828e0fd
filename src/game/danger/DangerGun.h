#pragma once
// A gun that fires a bullet every delay. Spent bullets of every gun share one list that outlives levels.
#include <memory>
#include <vector>

#include "game/danger/DangerObject.h"

namespace Tarnwick::Game::Danger {

class DangerGunBullet;

class DangerGun : public DangerObject {
public:
    ENGINE_REFLECT(DangerGun);
    /// The most bullets the shared list keeps.
    static constexpr int trashMax = 15;

    /// Fires one bullet and returns it; none when a destroyed bullet was drawn from the list.
    DangerGunBullet* Trashs_Remove();
    /// Takes a spent bullet back into the shared list, or destroys it when the list is full.
    static void Trashs_Add(DangerGunBullet* bullet);
    /// Bullets waiting in the shared list (destroyed ones included until drawn).
    static size_t Trashs_Count() { return trashs ? trashs->size() : 0; }
    /// Forgets the shared list (a test starting afresh).
    static void Trashs_Clear() { trashs.reset(); }

    float DelayTime() const { return delayTime; }

    void Awake() override;
    void Update() override;

    engine::Ref<DangerGunBullet> prefabBullet;
    /// Seconds between shots.
    float delay = 1.0f;
    /// Seconds to the first shot.
    float start = 0.0f;
    std::shared_ptr<engine::AudioClip> clipShot;

private:
    float delayTime = 0.0f;
    static inline std::unique_ptr<std::vector<engine::Ref<DangerGunBullet>>> trashs;
};

} // namespace Tarnwick::Game::Danger
