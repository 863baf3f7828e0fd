/*
 * Moves an arrow through three states: held while isMove is false, flying once SetMove is called,
 * and stuck while delayDestroy counts down. Update flies it until its range is spent, and
 * OnTriggerEnter2D makes it stick in a barrier. Both ways end in DestroyArow, which returns it to
 * its bow, or destroys it if it has none.
 */
#include "game/danger/DangerBowArow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/danger/DangerBow.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(DangerBowArow, DangerObject);
void DangerBowArow::Reflect(engine::TypeBuilder<DangerBowArow>& t) {
    t.Field("dangerBow", &DangerBowArow::dangerBow)
        .Field("barrierLayers", &DangerBowArow::barrierLayers)
        .Field("velocity", &DangerBowArow::velocity)
        .Field("maxDistance", &DangerBowArow::maxDistance)
        .Field("timeDelayDestroy", &DangerBowArow::timeDelayDestroy);
}

void DangerBowArow::Init(const std::vector<std::string>& layers, float speed, float range, float stickTime) {
    barrierLayers = layers;
    velocity = speed;
    maxDistance = range;
    timeDelayDestroy = stickTime;
    startPosition = transform()->position();
}

void DangerBowArow::DestroyArow() {
    // The same object may be nocked again, so both states are cleared here; a leftover isMove
    // would send it off before its release.
    isMove = false;
    delayDestroy = 0.0f;
    if (dangerBow) {
        dangerBow->DestroyArow(this);
    } else {
        engine::Destroy(gameObject());
    }
}

void DangerBowArow::Update() {
    if (!isMove) return;
    const float dt = engine::Time::deltaTime();
    // A stuck arrow only counts down; returning here keeps it from moving on.
    if (delayDestroy > 0.0f) {
        delayDestroy -= dt;
        if (delayDestroy <= 0.0f) DestroyArow();
        return;
    }
    // The range is tested before the step, so an arrow can pass it by up to one step: at speed 5
    // and 0.02 seconds a frame, that is 0.1.
    if (engine::Vec3::Distance(startPosition, transform()->position()) > maxDistance) {
        DestroyArow();
        return;
    }
    const engine::Vec2 step = transform()->right() * (velocity * dt);
    transform()->Translate({step.x, step.y, 0.0f});
}

void DangerBowArow::OnTriggerEnter2D(engine::Collider2D* other) {
    // Held arrows ignore barriers, and a stuck one ignores further contacts, so its countdown is
    // not restarted.
    if (!isMove || delayDestroy > 0.0f || !other) return;
    engine::GameObject* object = other->gameObject();
    if (object->GetComponent<DangerBowArow>()) return;
    if (!LayerIn(object->layer(), barrierLayers)) return;
    delayDestroy = timeDelayDestroy;
    // A zero stick time would leave the arrow flying on through the barrier.
    if (delayDestroy <= 0.0f) DestroyArow();
}

} // namespace Tarnwick::Game::Danger
