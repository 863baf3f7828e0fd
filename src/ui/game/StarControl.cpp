/*
 * Drives a star through one routine that swells it, swaps its sprite at the peak, settles it and
 * then pulses until it is switched off. SetActive and SetDeactive both stop the routine held in
 * running before doing anything else to the star, so two animations never fight over the same
 * scale. The isActive flag keeps the pulse loop going.
 */
#include "ui/game/StarControl.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "tool/sound/SoundManager.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(StarControl, engine::Component);
void StarControl::Reflect(engine::TypeBuilder<StarControl>& t) {
    t.Field("particleStar", &StarControl::particleStar)
        .Field("clipStar1", &StarControl::clipStar1)
        .Field("clipStar2", &StarControl::clipStar2)
        .Field("clipStar3", &StarControl::clipStar3)
        .Field("spriteStarActive", &StarControl::spriteStarActive)
        .Field("spriteStarDeactive", &StarControl::spriteStarDeactive);
}

namespace {
/// Moves each scale component straight towards the target; true once there.
bool ScaleTowards(engine::Transform* t, engine::Vec3 target, float step) {
    const engine::Vec3 s = t->localScale();
    // Only x and y move by step, while z takes the target value at once. MoveTowards never
    // overshoots, so the last step lands on the target and the distance test can pass.
    const engine::Vec3 next{engine::Mathf::MoveTowards(s.x, target.x, step),
                            engine::Mathf::MoveTowards(s.y, target.y, step), target.z};
    t->SetLocalScale(next);
    return engine::Vec3::Distance(next, target) < 0.00001f;
}
} // namespace

engine::ui::Image* StarControl::ThisImage() {
    if (!thisImage) thisImage = GetComponent<engine::ui::Image>();
    return thisImage.get();
}

void StarControl::SetActive(int soundIndex) {
    isActive = true;
    // A repeated call starts the animation over from the scale the star has at that moment, not
    // from 1.
    if (running.IsRunning()) StopRoutine(running);
    running = StartRoutine(ActiveAnimation(soundIndex));
}

void StarControl::SetDeactive() {
    isActive = false;
    // The routine has to stop before the scale is reset, or its next frame would move the star
    // away from 1 again.
    if (running.IsRunning()) StopRoutine(running);
    if (auto* image = ThisImage(); image && spriteStarDeactive) image->SetSprite(spriteStarDeactive);
    transform()->SetLocalScale({1, 1, 1});
    if (particleStar) particleStar->Stop();
}

void StarControl::PlaySound(int soundIndex) const {
    // Points at the member rather than copying the shared pointer. An index outside 1 to 3 gives
    // null and the star stays silent.
    const std::shared_ptr<engine::AudioClip>* clip = soundIndex == 1   ? &clipStar1
                                                     : soundIndex == 2 ? &clipStar2
                                                     : soundIndex == 3 ? &clipStar3
                                                                       : nullptr;
    if (!clip) return;
    if (auto* sound = KTool::Sound::SoundManager::Instance()) sound->PlaySound(*clip, 1.0f);
}

engine::Routine StarControl::ActiveAnimation(int soundIndex) {
    engine::Transform* t = transform();
    // At 4 units a second, growing from 1 to 1.8 takes about 0.2 seconds, and so does shrinking
    // back below.
    while (!ScaleTowards(t, {1.8f, 1.8f, 1.0f}, 4.0f * engine::Time::deltaTime()))
        co_await engine::EndOfFrame();
    if (auto* image = ThisImage(); image && spriteStarActive) image->SetSprite(spriteStarActive);
    PlaySound(soundIndex);
    if (particleStar) particleStar->Play();
    while (!ScaleTowards(t, {1.0f, 1.0f, 1.0f}, 4.0f * engine::Time::deltaTime()))
        co_await engine::EndOfFrame();
    static const engine::Vec3 pulse[] = {{1, 1, 1},       {1.2f, 1.2f, 1}, {0.9f, 0.9f, 1},
                                         {1.1f, 1.1f, 1}, {0.8f, 0.8f, 1}, {1, 1, 1}};
    // The first pass aims at scale 1, where the star already is, so it succeeds even at speed 0
    // and draws the first real speed. From there, 1 to 1.2 takes 0.2 to 0.4 seconds, and each
    // reached target draws a new speed.
    int target = 0;
    float speed = 0.0f;
    while (isActive) {
        if (ScaleTowards(t, pulse[target], speed * engine::Time::deltaTime())) {
            target = (target + 1) % 6;
            speed = engine::Random::Range(0.5f, 1.0f);
        }
        co_await engine::EndOfFrame();
    }
}
} // namespace Tarnwick::UI::Game
