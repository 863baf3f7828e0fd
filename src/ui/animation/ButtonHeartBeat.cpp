/*
 * Pulses an object's scale through the partScale list and back to the scale it had at start,
 * pausing between beats. Init settles the ranges and records the resting scale. Move then runs
 * each frame, first counting off the delay, then stepping towards the current target; reaching a
 * target picks the next one and its speed.
 */
#include "ui/animation/ButtonHeartBeat.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tarnwick::UI::Animation {
ENGINE_REGISTER_COMPONENT(ButtonHeartBeat, engine::Component);
void ButtonHeartBeat::Reflect(engine::TypeBuilder<ButtonHeartBeat>& t) {
    t.Field("partScale", &ButtonHeartBeat::partScale)
        .Field("isDelay", &ButtonHeartBeat::isDelay)
        .Field("isRandomDelay", &ButtonHeartBeat::isRandomDelay)
        .Field("minDelay", &ButtonHeartBeat::minDelay)
        .Field("maxDelay", &ButtonHeartBeat::maxDelay)
        .Field("isRandomVelocity", &ButtonHeartBeat::isRandomVelocity)
        .Field("minVelocity", &ButtonHeartBeat::minVelocity)
        .Field("maxVelocity", &ButtonHeartBeat::maxVelocity)
        .Field("unScaleTime", &ButtonHeartBeat::unScaleTime);
}

void ButtonHeartBeat::Validate() {
    // At a speed of 0 no target would be reached and the beat would stall, hence the floor.
    minVelocity = std::max(0.01f, minVelocity);
    maxVelocity = isRandomVelocity ? std::max(minVelocity, maxVelocity) : minVelocity;
    if (isDelay) {
        minDelay = std::max(0.0f, minDelay);
        maxDelay = isRandomDelay ? std::max(minDelay, maxDelay) : minDelay;
    } else {
        minDelay = maxDelay = 0.0f;
    }
}

void ButtonHeartBeat::Init() {
    Validate();
    defaultScale = transform()->localScale();
    RadnomDelay();
}

void ButtonHeartBeat::RadnomDelay() {
    delay = isDelay ? (isRandomDelay ? engine::Random::Range(minDelay, maxDelay) : minDelay) : 0.0f;
    timeDelay = 0.0f;
}

void ButtonHeartBeat::Move() {
    if (partScale.empty()) return;
    const float dt = unScaleTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (timeDelay < delay) {
        timeDelay += dt;
        return;
    }
    const int n = static_cast<int>(partScale.size());
    engine::Vec3 scale = transform()->localScale();
    if (partIndex < 0 || engine::Vec3::Distance(scale, tagetScale) < 0.00001f) {
        velocity = isRandomVelocity ? engine::Random::Range(minVelocity, maxVelocity) : minVelocity;
        // With two parts the index goes 0, 1, then 2 for the resting scale. It passes through 3,
        // still aimed at the resting scale, and the next pass restarts at 0 with a fresh delay.
        if (partIndex < 0 || partIndex > n) {
            partIndex = 0;
            tagetScale = {partScale[0], partScale[0], 1.0f};
            RadnomDelay();
            return;
        }
        ++partIndex;
        tagetScale =
            partIndex < n ? engine::Vec3{partScale[partIndex], partScale[partIndex], 1.0f} : defaultScale;
    }
    const engine::Vec3 d = tagetScale - scale;
    const float len = d.magnitude(), step = dt * velocity;
    // Landing on the target when the remaining distance fits in the step prevents overshoot, and a
    // distance of 0 never reaches the division.
    transform()->SetLocalScale(len <= step || len == 0.0f ? tagetScale : scale + d * (step / len));
}
} // namespace Tarnwick::UI::Animation
