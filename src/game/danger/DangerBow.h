#pragma once
// A bow that nocks an arrow after each rest, holds it a moment (already deadly) and lets it fly.
// Spent arrows come back to a small pool of its own.
#include <memory>
#include <string>
#include <vector>

#include "game/danger/DangerObject.h"

namespace Tarnwick::Game::Danger {

class DangerBowArow;

class DangerBow : public DangerObject {
public:
    ENGINE_REFLECT(DangerBow);
    static constexpr int _pool_max = 10;

    /// An arrow from the pool (or a new copy of the template), at the template's place, active.
    DangerBowArow* CreateArow();
    /// Takes a spent arrow back into the pool, or destroys it when the pool is full.
    void DestroyArow(DangerBowArow* arow);

    DangerBowArow* CurrentArow() const { return currentArow.get(); }
    float TimeActive() const { return timeActive; }
    size_t TrashCount() const { return trashArow.size(); }

    void Awake() override;
    void Update() override;

    engine::Ref<DangerBowArow> prefabArow;
    engine::Ref<engine::SpriteRenderer> renderBow;
    std::shared_ptr<engine::Sprite> spriteBow_Default;
    std::shared_ptr<engine::Sprite> spriteBow_Action;
    float timeDelayFire = 0.1f;
    float timeDelay = 1.0f;
    float startTimeDelay = 0.0f;
    std::vector<std::string> barrierLayers;
    float arowVelocity = 5.0f;
    float arowDistance = 10.0f;
    float arowDelayDestroy = 0.1f;
    std::shared_ptr<engine::AudioClip> clipShot;

private:
    void Nock();
    void Release();

    float timeActive = 0.0f;
    engine::Ref<DangerBowArow> currentArow;
    std::vector<engine::Ref<DangerBowArow>> trashArow;
};

} // namespace Tarnwick::Game::Danger
