/*
 * Drives a fist through rest, strike and return, with distance as the stored extension. During the
 * rest delayTime counts up to timeDelay; after that isAction chooses the direction, out when set
 * and back when clear. Update changes the extension through SetDistance, which has ApplyGeometry
 * lay out fist, arm and collider to match. OnTriggerEnter2D turns a strike back just by clearing
 * isAction.
 */
#include "game/danger/DangerPunch.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(DangerPunch, DangerObject);
void DangerPunch::Reflect(engine::TypeBuilder<DangerPunch>& t) {
    t.Field("spritePunch", &DangerPunch::spritePunch)
        .Field("spriteRope", &DangerPunch::spriteRope)
        .Field("barrierPunch", &DangerPunch::barrierPunch)
        .Field("barrierLayers", &DangerPunch::barrierLayers)
        .Field("velocity", &DangerPunch::velocity)
        .Field("timeDelay", &DangerPunch::timeDelay)
        .Field("maxDistance", &DangerPunch::maxDistance)
        .Field("startTimeDelay", &DangerPunch::startTimeDelay)
        .Field("clipPunch", &DangerPunch::clipPunch);
}

engine::BoxCollider2D* DangerPunch::BoxCollider() {
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider2D>();
    return boxCollider.get();
}

void DangerPunch::SetDistance(float value) {
    distance = value;
    ApplyGeometry();
}

void DangerPunch::ApplyGeometry() {
    // Stays zero without a fist or its picture; the collider then keeps its size and is centred on
    // distance itself.
    engine::Vec2 s{};
    if (spritePunch) {
        engine::Transform* fist = spritePunch->transform();
        if (const auto& sprite = spritePunch->sprite()) {
            const engine::Rect r = sprite->rect();
            // Pixels become units and then take the fist's scale: 64 pixels at 32 per unit and
            // scale 1.5 make 3 units.
            s = {r.width / sprite->pixelsPerUnit() * fist->localScale().x,
                 r.height / sprite->pixelsPerUnit() * fist->localScale().y};
        }
        engine::Vec3 p = fist->localPosition();
        // The fist's near edge sits at distance. A fist 2 wide at distance 3 has its middle at 4,
        // so the arm is 4 long and centred at 2.
        fist->SetLocalPosition({s.x * 0.5f + distance, 0.0f, p.z});
        if (spriteRope) {
            // The arm spans from the base to the middle of the fist.
            const float fistX = fist->localPosition().x;
            engine::Transform* arm = spriteRope->transform();
            arm->SetLocalPosition({fistX * 0.5f, 0.0f, arm->localPosition().z});
            spriteRope->SetSize({fistX, spriteRope->size().y});
        }
    }
    if (engine::BoxCollider2D* box = BoxCollider()) {
        if (s.x > 0.0f && s.y > 0.0f) box->SetSize(s);
        box->SetOffset({s.x * 0.5f + distance, 0.0f});
    }
}

void DangerPunch::OnValidate() {
    velocity = std::max(0.0f, velocity);
    timeDelay = std::max(0.0f, timeDelay);
    maxDistance = std::max(0.0f, maxDistance);
    // Must follow the timeDelay line: a negative timeDelay would put the upper bound below the
    // lower one.
    startTimeDelay = std::clamp(startTimeDelay, 0.0f, timeDelay);
    ApplyGeometry();
}

void DangerPunch::Awake() {
    // Level files are held to the authoring limits when they load.
    OnValidate();
    // The start delay is time already rested, not time to wait: 0.4 with a timeDelay of 1 leaves
    // 0.6 seconds before the first strike.
    delayTime = startTimeDelay;
    // A full start delay skips the countdown in Update, which would have called StartPunch, so the
    // flag is set here; this first strike makes no sound.
    if (startTimeDelay >= timeDelay) isAction = true;
}

void DangerPunch::StartPunch() {
    isAction = true;
    PlaySound(clipPunch, 0.6f);
}

void DangerPunch::Update() {
    // No controller check: the pause popup stops the clock, and so the punch.
    const float dt = engine::Time::deltaTime();
    if (delayTime < timeDelay) {
        delayTime += dt;
        if (delayTime >= timeDelay) StartPunch();
        return;
    }
    if (isAction) {
        SetDistance(std::min(distance + velocity * dt, maxDistance));
        if (distance >= maxDistance) isAction = false;
    } else {
        SetDistance(std::max(0.0f, distance - velocity * dt));
        if (distance <= 0.0f) {
            delayTime = 0.0f;
            // Without a rest the countdown above never runs, so punch again at once.
            if (timeDelay <= 0.0f) StartPunch();
        }
    }
}

void DangerPunch::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* object = other->gameObject();
    // With barrierPunch on, another punch is let through even if its layer is among the barriers.
    if (barrierPunch && object->GetComponent<DangerPunch>()) return;
    if (LayerIn(object->layer(), barrierLayers)) isAction = false;
}

} // namespace Tarnwick::Game::Danger
