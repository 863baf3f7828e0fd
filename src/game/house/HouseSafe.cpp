/*
 * Drives the vehicle that carries people off: it idles, opens its door, then flies towards a far
 * point with a looping engine sound. Position and facing come from the picture object when there
 * is one, otherwise from the component's own object. MoveAnimation runs the sequence as a routine
 * and keeps the sound in soundItem, which StopSound stops and clears. MoveStop goes straight to
 * the end position.
 */
#include "game/house/HouseSafe.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tool/sound/SoundItem.h"
#include "tool/sound/SoundManager.h"

namespace Tarnwick::Game::House {

ENGINE_REGISTER_COMPONENT(HouseSafe, engine::Component);
void HouseSafe::Reflect(engine::TypeBuilder<HouseSafe>& t) {
    t.Field("skeAnim", &HouseSafe::skeAnim)
        .Field("idleAnim", &HouseSafe::idleAnim)
        .Field("openDoorAnim", &HouseSafe::openDoorAnim)
        .Field("idleOpenDoorAnim", &HouseSafe::idleOpenDoorAnim)
        .Field("goAnim", &HouseSafe::goAnim)
        .Field("clipMove", &HouseSafe::clipMove)
        .Field("idleLayer", &HouseSafe::idleLayer)
        .Field("goLayer", &HouseSafe::goLayer);
}

engine::Renderer2D* HouseSafe::MeshRenderer() const {
    return skeAnim ? skeAnim->gameObject()->GetComponent<engine::Renderer2D>() : nullptr;
}

KTool::Sound::SoundItem* HouseSafe::GetSoundItem() const { return soundItem.get(); }

engine::Vec3 HouseSafe::Position() const {
    return skeAnim ? skeAnim->transform()->position() : transform()->position();
}

void HouseSafe::SetPosition(engine::Vec3 position) {
    if (skeAnim)
        skeAnim->transform()->SetPosition(position);
    else
        transform()->SetPosition(position);
}

bool HouseSafe::FlipX() const {
    const engine::Transform* picture = skeAnim ? skeAnim->transform() : transform();
    return picture->localScale().x < 0.0f;
}

float HouseSafe::TimeOpenDoorAnim() const {
    // An opening of 0.5 s and an open idle of 1 s give 0.5 + 1 + 1 = 2.5 s; with no skeleton the
    // result is just the extra second.
    const float openDoor = skeAnim ? skeAnim->AnimationDuration(openDoorAnim) : 0.0f;
    const float idleOpenDoor = skeAnim ? skeAnim->AnimationDuration(idleOpenDoorAnim) : 0.0f;
    return openDoor + idleOpenDoor + 1.0f;
}

engine::Vec3 HouseSafe::TagetPosition() const {
    // The scene is flat: depth stays where the vehicle is.
    return {FlipX() ? -1000.0f : 1000.0f, 1000.0f, Position().z};
}

void HouseSafe::Init() { SetAnim_Idle(); }

void HouseSafe::SetAnim_Idle() {
    // The layer is set before the animation checks, so it changes even when no idle animation is
    // assigned.
    if (engine::Renderer2D* renderer = MeshRenderer(); renderer && !idleLayer.empty())
        renderer->SetSortingLayerName(idleLayer);
    if (!skeAnim || !idleAnim) return;
    if (auto* state = skeAnim->animationState()) state->SetAnimation(0, idleAnim, true);
}

void HouseSafe::SetAnim_OpenDoor() {
    if (!skeAnim || !openDoorAnim) return;
    if (auto* state = skeAnim->animationState()) {
        state->SetAnimation(0, openDoorAnim, false);
        // The opening's length is passed as the delay, so the open idle takes over as the door
        // finishes opening.
        if (idleOpenDoorAnim)
            state->AddAnimation(0, idleOpenDoorAnim, true, skeAnim->AnimationDuration(openDoorAnim));
    }
}

void HouseSafe::SetAnim_Go() {
    if (engine::Renderer2D* renderer = MeshRenderer(); renderer && !goLayer.empty())
        renderer->SetSortingLayerName(goLayer);
    if (!skeAnim || !goAnim) return;
    if (auto* state = skeAnim->animationState()) state->SetAnimation(0, goAnim, true);
}

void HouseSafe::StopSound() {
    if (soundItem) soundItem->Stop();
    soundItem = nullptr;
}

engine::Routine HouseSafe::MoveAnimation() {
    SetAnim_OpenDoor();
    if (auto* sound = KTool::Sound::SoundManager::Instance()) {
        soundItem = sound->PlaySound(clipMove, 1.0f);
        // Looped because it must last through the door wait and into the flight, whatever the
        // clip's length.
        if (soundItem) soundItem->SetIsLoop(true);
    }
    co_await engine::Seconds(TimeOpenDoorAnim());
    // Resumed after Update: take off at the end of this frame so every frame moves one step.
    co_await engine::EndOfFrame();

    // Counted down only in flight, so the door wait does not use it up: at 5 units a second the
    // sound ends after about 12.5 units.
    float soundTime = _sound_time;
    SetAnim_Go();
    // Read once, so a change of facing in mid-flight does not alter the course.
    const engine::Vec3 target = TagetPosition();
    while (true) {
        const engine::Vec3 at = Position();
        const engine::Vec2 d{target.x - at.x, target.y - at.y};
        // The limit is on the squared distance, so the flight ends within 0.00001 units of the
        // target.
        if (d.sqrMagnitude() < 1e-10f) break;
        const float dt = engine::Time::deltaTime();
        if (soundItem) {
            soundTime -= dt;
            if (soundTime <= 0.0f) StopSound();
        }
        const engine::Vec2 next = engine::Vec2::MoveTowards(at, target, _move_velocity * dt);
        SetPosition({next.x, next.y, at.z});
        co_await engine::EndOfFrame();
    }
    StopSound();
}

void HouseSafe::MoveTo() {
    if (isActiveAndEnabled()) StartRoutine(MoveAnimation());
}

void HouseSafe::MoveStop() {
    // A running MoveAnimation is not cancelled here; it finds no distance left at its next check
    // and ends.
    SetPosition(TagetPosition());
    StopSound();
}

} // namespace Tarnwick::Game::House
