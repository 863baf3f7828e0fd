/*
 * Brings a flame to life by deriving its picture, scale and tilt from one running time. OnEnable
 * records the resting pose and picks a random phase, Update advances the clock, and both end in
 * Apply, which works from the resting pose so that changes don't build up.
 */
#include "game/house/FlameAnimator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarnwick::Game::House {

ENGINE_REGISTER_COMPONENT(FlameAnimator, engine::Component);
void FlameAnimator::Reflect(engine::TypeBuilder<FlameAnimator>& t) {
    t.Field("frames", &FlameAnimator::frames)
        .Field("framesPerSecond", &FlameAnimator::framesPerSecond)
        .Field("flicker", &FlameAnimator::flicker)
        .Field("sway", &FlameAnimator::sway);
}

void FlameAnimator::OnEnable() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    // Recorded once, because Apply overwrites scale and rotation; enabling again would otherwise
    // take a swaying pose as the resting one.
    if (!haveBase) {
        baseScale = transform()->localScale();
        baseRotation = transform()->localRotation();
        haveBase = true;
    }
    // Each fire starts somewhere else in its cycle.
    phase = engine::Random::Range(0.0f, 10.0f);
    clock = 0.0f;
    Apply();
}

void FlameAnimator::Update() {
    clock += engine::Time::deltaTime();
    Apply();
}

void FlameAnimator::Apply() {
    const float t = clock + phase;
    if (!frames.empty() && framesPerSecond > 0) {
        // The time is never negative, so neither is the index: at 2.57 s, 10 pictures a second and
        // 4 pictures, 25 modulo 4 shows picture 1.
        frame = static_cast<int>(std::floor(t * framesPerSecond)) % static_cast<int>(frames.size());
        if (spriteRenderer && frames[static_cast<size_t>(frame)])
            spriteRenderer->SetSprite(frames[static_cast<size_t>(frame)]);
    }
    // Two unrelated waves read as a living flame rather than a pulse.
    const float breathe = 0.6f * std::sin(t * 7.3f) + 0.4f * std::sin(t * 12.9f + 1.7f);
    // The wave weights add up to 1, so breathe stays within -1 and 1. With flicker 0.08 the height
    // varies by up to 8% and the width by up to 3.2% the other way, narrowing the flame as it
    // rises.
    transform()->SetLocalScale({baseScale.x * (1.0f - 0.4f * flicker * breathe),
                                baseScale.y * (1.0f + flicker * breathe), baseScale.z});
    transform()->SetLocalRotation(baseRotation + sway * std::sin(t * 4.1f + 0.5f));
}

} // namespace Tarnwick::Game::House
