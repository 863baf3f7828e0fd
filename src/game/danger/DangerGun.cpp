/*
 * Fires bullets on a countdown and recycles them through one static list shared by the guns.
 * Update calls Trashs_Remove when delayTime has run out; that draws a waiting bullet or copies the
 * template, then places, resets and activates it. Trashs_Add takes spent bullets back. Both create
 * the list if needed, so either may be called first, also after Trashs_Clear.
 */
#include "game/danger/DangerGun.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/danger/DangerGunBullet.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(DangerGun, DangerObject);
void DangerGun::Reflect(engine::TypeBuilder<DangerGun>& t) {
    t.Field("prefabBullet", &DangerGun::prefabBullet)
        .Field("delay", &DangerGun::delay)
        .Field("start", &DangerGun::start)
        .Field("clipShot", &DangerGun::clipShot);
}

// The first wait is held between 0 and delay: a start of 3 with a delay of 1 waits 1 second. The
// inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
void DangerGun::Awake() { delayTime = std::clamp(start, 0.0f, std::max(0.0f, delay)); }

void DangerGun::Update() {
    if (!IsRunning()) return;
    // Counting and firing fall in separate frames: with a delay of 1 and frames of 0.25, four
    // frames count down and the fifth shoots.
    if (delayTime <= 0.0f) {
        delayTime = delay;
        Trashs_Remove();
    } else {
        delayTime -= engine::Time::deltaTime();
    }
}

DangerGunBullet* DangerGun::Trashs_Remove() {
    if (!trashs) trashs = std::make_unique<std::vector<engine::Ref<DangerGunBullet>>>();
    DangerGunBullet* bullet = nullptr;
    if (!trashs->empty()) {
        bullet = trashs->front().get();
        // Removed before the check below, so a destroyed bullet is drawn once and does not block
        // the list.
        trashs->erase(trashs->begin());
        // A bullet of an unloaded level: it costs this shot.
        if (!bullet || bullet->IsDestroyed() || bullet->IsDestroying()) return nullptr;
    } else {
        if (!prefabBullet) return nullptr;
        bullet = engine::Instantiate(prefabBullet.get(), transform()->parent());
    }
    bullet->transform()->SetPosition(transform()->position());
    bullet->transform()->SetRotation(transform()->rotation());
    // Reset while a pooled bullet is still inactive, so it does not wake with the state of its
    // last flight.
    bullet->ResetBullet();
    bullet->gameObject()->SetActive(true);
    PlaySound(clipShot, 0.6f);
    return bullet;
}

void DangerGun::Trashs_Add(DangerGunBullet* bullet) {
    if (!bullet || bullet->IsDestroyed() || bullet->IsDestroying()) return;
    if (!trashs) trashs = std::make_unique<std::vector<engine::Ref<DangerGunBullet>>>();
    // With 15 bullets waiting, whichever guns they came from, the next is destroyed.
    if (static_cast<int>(trashs->size()) >= trashMax) {
        engine::Destroy(bullet->gameObject());
        return;
    }
    bullet->gameObject()->SetActive(false);
    trashs->emplace_back(bullet);
}

} // namespace Tarnwick::Game::Danger
