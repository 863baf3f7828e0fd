/*
 * Fires a ball each time timeActive passes timeDelay, counting only while IsRunning holds. Update
 * gets the ball from CreateBoom, which prefers a spent one from trashBoom to a new copy, and
 * launches it with Init. The ball later comes back through DestroyBoom, which switches it off and
 * stores it under the cannon.
 */
#include "game/danger/DangerCannon.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/danger/DangerCannonBoom.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(DangerCannon, DangerObject);
void DangerCannon::Reflect(engine::TypeBuilder<DangerCannon>& t) {
    t.Field("prefabBoom", &DangerCannon::prefabBoom)
        .Field("timeDelay", &DangerCannon::timeDelay)
        .Field("startTimeDelay", &DangerCannon::startTimeDelay)
        .Field("boomTimeLife", &DangerCannon::boomTimeLife)
        .Field("boomForce", &DangerCannon::boomForce)
        .Field("boomMinTorque", &DangerCannon::boomMinTorque)
        .Field("boomMaxTorque", &DangerCannon::boomMaxTorque)
        .Field("clipFire", &DangerCannon::clipFire);
}

// A head start on the first delay: 0.4 against a timeDelay of 1.0 brings the first shot after
// about 0.6 seconds.
void DangerCannon::Awake() { timeActive = startTimeDelay; }

DangerCannonBoom* DangerCannon::CreateBoom() {
    if (!prefabBoom) return nullptr;
    DangerCannonBoom* boom = nullptr;
    while (!boom && !trashBoom.empty()) {
        boom = trashBoom.front().get(); // a pooled ball destroyed from outside reads null: skip it
        trashBoom.erase(trashBoom.begin());
    }
    if (!boom) boom = engine::Instantiate(prefabBoom.get());
    engine::Transform* t = boom->transform();
    const engine::Transform* from = prefabBoom->transform();
    // Leaves the cannon for the cannon's own parent, so the ball's flight is not tied to the
    // cannon's transform.
    t->SetParent(transform()->parent());
    t->SetPosition(from->position());
    t->SetRotation(from->rotation());
    boom->gameObject()->SetActive(true);
    return boom;
}

void DangerCannon::DestroyBoom(DangerCannonBoom* boom) {
    if (!boom) return;
    // The pool stops at 10 waiting balls; one more is destroyed.
    if (static_cast<int>(trashBoom.size()) > _pool_max - 1) {
        engine::Destroy(boom->gameObject());
        return;
    }
    boom->gameObject()->SetActive(false);
    boom->transform()->SetParent(transform());
    trashBoom.emplace_back(boom);
}

void DangerCannon::Update() {
    if (!IsRunning()) return;
    timeActive += engine::Time::deltaTime();
    if (timeActive <= timeDelay) return;
    // Reset before the ball is made, so without a template the cannon just waits out another
    // delay, with no sound.
    timeActive = 0.0f;
    if (DangerCannonBoom* boom = CreateBoom()) {
        boom->Init(boomTimeLife, boomForce, boomMinTorque, boomMaxTorque);
        PlaySound(clipFire, 0.7f);
    }
}

} // namespace Tarnwick::Game::Danger
