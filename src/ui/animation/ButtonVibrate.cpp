/*
 * Swings an object's rotation around the angle it had at start, pausing between wiggles. Init
 * orders the ranges and works out four targets on alternating sides. Move waits out the delay,
 * then turns towards the current target; picking the next target also picks its speed. After the
 * fourth swing it returns to the starting angle.
 */
#include "ui/animation/ButtonVibrate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tarnwick::UI::Animation {
ENGINE_REGISTER_COMPONENT(ButtonVibrate, engine::Component);
void ButtonVibrate::Reflect(engine::TypeBuilder<ButtonVibrate>& t) {
    t.Field("angle", &ButtonVibrate::angle)
        .Field("isDelay", &ButtonVibrate::isDelay)
        .Field("isRandomDelay", &ButtonVibrate::isRandomDelay)
        .Field("minDelay", &ButtonVibrate::minDelay)
        .Field("maxDelay", &ButtonVibrate::maxDelay)
        .Field("isRandomVelocity", &ButtonVibrate::isRandomVelocity)
        .Field("minVelocity", &ButtonVibrate::minVelocity)
        .Field("maxVelocity", &ButtonVibrate::maxVelocity)
        .Field("unScaleTime", &ButtonVibrate::unScaleTime);
}

void ButtonVibrate::Init() {
    // Each minimum is settled first, because the maximum is then raised to it or, without
    // randomness, set equal to it.
    minDelay = std::max(0.0f, minDelay);
    maxDelay = isRandomDelay ? std::max(minDelay, maxDelay) : minDelay;
    minVelocity = std::max(0.0f, minVelocity);
    maxVelocity = isRandomVelocity ? std::max(minVelocity, maxVelocity) : minVelocity;
    defaultAngle = transform()->localRotation();
    // From a starting angle of 5 with angle 10, the targets are 15, -5, 15 and -5.
    partAngle = {defaultAngle + angle, defaultAngle - angle, defaultAngle + angle, defaultAngle - angle};
    RadnomDelay();
}

void ButtonVibrate::RadnomDelay() {
    delay = isDelay ? (isRandomDelay ? engine::Random::Range(minDelay, maxDelay) : minDelay) : 0.0f;
    timeDelay = 0.0f;
}

void ButtonVibrate::Move() {
    const float dt = unScaleTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (timeDelay < delay) {
        timeDelay += dt;
        return;
    }
    constexpr int n = 4;
    const float now = transform()->localRotation();
    if (partIndex < 0 || std::fabs(now - tagetAngle) < 0.0001f) {
        velocity = isRandomVelocity ? engine::Random::Range(minVelocity, maxVelocity) : minVelocity;
        // Indexes 0 to 3 are the swings; 4 and 5 both aim at the starting angle, and 5 then passes
        // this test and restarts the cycle with a new delay.
        if (partIndex < 0 || partIndex > n) {
            partIndex = 0;
            tagetAngle = partAngle[0];
            RadnomDelay();
            return;
        }
        ++partIndex;
        tagetAngle = partIndex < n ? partAngle[partIndex] : defaultAngle;
    }
    transform()->SetLocalRotation(engine::Mathf::MoveTowards(now, tagetAngle, dt * velocity));
}
} // namespace Tarnwick::UI::Animation
