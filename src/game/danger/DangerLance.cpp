/*
 * Runs a lance through rest, thrust, hold and retreat, picked in Update from two countdowns and a
 * flag. A delayTime above zero means rest; after that isActive sends the lance out, or holds it
 * while delayHideTime is above zero, and a clear isActive brings it back. The tip's local x is the
 * stored reach, so SetDistance both draws the lance and records its progress.
 */
#include "game/danger/DangerLance.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(DangerLance, DangerObject);
void DangerLance::Reflect(engine::TypeBuilder<DangerLance>& t) {
    t.Field("renderLande_stick", &DangerLance::renderLande_stick)
        .Field("renderLande_arch", &DangerLance::renderLande_arch)
        .Field("barrierLayers", &DangerLance::barrierLayers)
        .Field("timeDelay", &DangerLance::timeDelay)
        .Field("startTimeDelay", &DangerLance::startTimeDelay)
        .Field("velocity", &DangerLance::velocity)
        .Field("maxDistance", &DangerLance::maxDistance)
        .Field("delayHide", &DangerLance::delayHide)
        .Field("clipLance", &DangerLance::clipLance);
}

engine::BoxCollider2D* DangerLance::BoxCollider() {
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider2D>();
    return boxCollider.get();
}

float DangerLance::Distance() const {
    return renderLande_arch ? renderLande_arch->transform()->localPosition().x : 0.0f;
}

void DangerLance::SetDistance(float distance) {
    if (renderLande_arch) {
        engine::Transform* tip = renderLande_arch->transform();
        engine::Vec3 p = tip->localPosition();
        tip->SetLocalPosition({distance, p.y, p.z});
    }
    // The shaft ends 0.1 past the tip's position: at distance 2 it is 2.1 long.
    if (renderLande_stick) renderLande_stick->SetSize({distance + 0.1f, renderLande_stick->size().y});
    // The box keeps its size and begins at the tip. A box 1 wide at distance 2 gets its centre at
    // 2.5 and covers 2 to 3.
    if (engine::BoxCollider2D* box = BoxCollider())
        box->SetOffset({box->size().x * 0.5f + distance, box->offset().y});
}

void DangerLance::Awake() {
    // With a start delay of 0 and the tip at 0, the first Update takes the retreat branch and
    // loads timeDelay, so the first thrust still waits for a full rest.
    delayTime = startTimeDelay;
    BoxCollider();
}

void DangerLance::StartThrust() {
    isActive = true;
    delayHideTime = 0.0f;
    PlaySound(clipLance, 0.6f);
}

void DangerLance::Update() {
    if (!IsRunning()) return;
    const float dt = engine::Time::deltaTime();
    if (delayTime > 0.0f) {
        delayTime -= dt;
        if (delayTime <= 0.0f) StartThrust();
        return;
    }
    if (isActive) {
        if (delayHideTime > 0.0f) {
            delayHideTime -= dt;
            if (delayHideTime <= 0.0f) isActive = false;
        } else {
            // The clamp lands exactly on maxDistance, which the test below needs: from 9.95, at
            // velocity 5 and a 0.02 second frame, 10.05 becomes 10.
            SetDistance(std::min(Distance() + velocity * dt, maxDistance));
            if (Distance() >= maxDistance) {
                delayHideTime = delayHide;
                // Without a hold the lance would sit at full reach for good.
                if (delayHideTime <= 0.0f) isActive = false;
            }
        }
    } else {
        SetDistance(std::max(0.0f, Distance() - velocity * dt));
        if (Distance() <= 0.0f) {
            delayTime = timeDelay;
            // Without a rest the countdown never runs, so thrust again at once.
            if (delayTime <= 0.0f) StartThrust();
        }
    }
}

void DangerLance::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Contacts during the retreat or the rest are ignored; a new one during the hold loads the
    // full delayHide again.
    if (!isActive) return;
    engine::GameObject* other = collision.gameObject();
    if (other && LayerIn(other->layer(), barrierLayers)) delayHideTime = delayHide;
}

} // namespace Tarnwick::Game::Danger
