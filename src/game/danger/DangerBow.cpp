/*
 * Runs a bow's cycle of rest, nock and release on one timer, timeActive, which moves only while
 * IsRunning holds. Update calls Nock, which takes an arrow from CreateArow and readies it, and
 * later Release, which sets it flying. A spent arrow returns through DestroyArow to wait,
 * inactive, in trashArow for a later shot.
 */
#include "game/danger/DangerBow.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/danger/DangerBowArow.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(DangerBow, DangerObject);
void DangerBow::Reflect(engine::TypeBuilder<DangerBow>& t) {
    t.Field("prefabArow", &DangerBow::prefabArow)
        .Field("renderBow", &DangerBow::renderBow)
        .Field("spriteBow_Default", &DangerBow::spriteBow_Default)
        .Field("spriteBow_Action", &DangerBow::spriteBow_Action)
        .Field("timeDelayFire", &DangerBow::timeDelayFire)
        .Field("timeDelay", &DangerBow::timeDelay)
        .Field("startTimeDelay", &DangerBow::startTimeDelay)
        .Field("barrierLayers", &DangerBow::barrierLayers)
        .Field("arowVelocity", &DangerBow::arowVelocity)
        .Field("arowDistance", &DangerBow::arowDistance)
        .Field("arowDelayDestroy", &DangerBow::arowDelayDestroy)
        .Field("clipShot", &DangerBow::clipShot);
}

// The start value is a head start on the first rest: with 0.4 here and a timeDelay of 1.0, the
// first arrow is nocked after about 0.6 seconds.
void DangerBow::Awake() { timeActive = startTimeDelay; }

DangerBowArow* DangerBow::CreateArow() {
    if (!prefabArow) return nullptr;
    DangerBowArow* arow = nullptr;
    while (!arow && !trashArow.empty()) {
        arow = trashArow.front().get(); // a pooled arrow destroyed from outside reads null: skip it
        trashArow.erase(trashArow.begin());
    }
    if (!arow) arow = engine::Instantiate(prefabArow.get());
    engine::Transform* t = arow->transform();
    const engine::Transform* from = prefabArow->transform();
    // A pooled arrow hangs under the bow. Moving it to the bow's own parent makes it a sibling, so
    // it no longer follows the bow's transform in flight.
    t->SetParent(transform()->parent());
    t->SetPosition(from->position());
    t->SetRotation(from->rotation());
    arow->gameObject()->SetActive(true);
    return arow;
}

void DangerBow::DestroyArow(DangerBowArow* arow) {
    if (!arow) return;
    // With 10 arrows waiting, the next one is destroyed instead of stored.
    if (static_cast<int>(trashArow.size()) > _pool_max - 1) {
        engine::Destroy(arow->gameObject());
        return;
    }
    arow->gameObject()->SetActive(false);
    arow->transform()->SetParent(transform());
    trashArow.emplace_back(arow);
}

void DangerBow::Nock() {
    if (renderBow) renderBow->SetSprite(spriteBow_Action);
    currentArow = CreateArow();
    // Init records the arrow's present position as the start of its range, so it has to follow the
    // placing in CreateArow.
    if (currentArow) currentArow->Init(barrierLayers, arowVelocity, arowDistance, arowDelayDestroy);
}

void DangerBow::Release() {
    if (!currentArow) return;
    currentArow->SetMove();
    currentArow = nullptr;
    PlaySound(clipShot, 0.7f);
}

void DangerBow::Update() {
    if (!IsRunning()) return;
    timeActive += engine::Time::deltaTime();
    if (timeActive <= timeDelay) return;
    // With a timeDelay of 1.0 and a timeDelayFire of 0.1, the arrow is held from just past 1.0 up
    // to 1.1 and released from 1.1 on. The check on currentArow keeps later frames in this window
    // from nocking again.
    if (timeActive < timeDelay + timeDelayFire) {
        if (!currentArow) Nock();
        return;
    }
    if (renderBow) renderBow->SetSprite(spriteBow_Default);
    timeActive = 0.0f;
    // With no nocking time the window above never opens: nock and shoot in one go.
    if (!currentArow && timeDelayFire <= 0.0f) Nock();
    Release();
}

} // namespace Tarnwick::Game::Danger
