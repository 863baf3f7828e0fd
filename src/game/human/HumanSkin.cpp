/*
 * Animates and turns a person's figure. Init moves it to its offset and looks up the skeleton,
 * which the animation methods then drive on track 0. Without a skeleton those methods do nothing,
 * and turning falls back on the object's scale.
 */
#include "game/human/HumanSkin.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace Tarnwick::Game::Human {

ENGINE_REGISTER_COMPONENT(HumanSkin, engine::Component);
void HumanSkin::Reflect(engine::TypeBuilder<HumanSkin>& t) {
    t.Field("anim_idle", &HumanSkin::anim_idle)
        .Field("anim_move", &HumanSkin::anim_move)
        .Field("clipJump", &HumanSkin::clipJump)
        .Field("clipRescue", &HumanSkin::clipRescue)
        .Field("clipDie", &HumanSkin::clipDie)
        .Field("offset", &HumanSkin::offset);
}

const std::string& HumanSkin::SkinName() const { return gameObject()->name(); }

void HumanSkin::Init() {
    engine::Vec3 local = transform()->localPosition();
    // Only x and y come from the offset; the local z is kept.
    transform()->SetLocalPosition({offset.x, offset.y, local.z});
    skeAnim = GetComponent<engine::anim::SkeletonAnimation>();
}

void HumanSkin::SetAnimNone() {
    if (!skeAnim) return;
    if (auto* state = skeAnim->animationState()) state->ClearTrack(0);
}

// Idle and move share track 0, so starting one replaces the other.
void HumanSkin::SetAnimIdle() {
    if (!skeAnim || !anim_idle) return;
    if (auto* state = skeAnim->animationState()) state->SetAnimation(0, anim_idle, true);
}

void HumanSkin::SetAnimMove() {
    if (!skeAnim || !anim_move) return;
    if (auto* state = skeAnim->animationState()) state->SetAnimation(0, anim_move, true);
}

// Going from 2 to 5 gives a facing of 1, from 5 to 2 gives -1.
void HumanSkin::SetTaget(float currentX, float tagetX) {
    if (currentX == tagetX) return;
    const float facing = currentX < tagetX ? 1.0f : -1.0f;
    if (!skeAnim) {
        transform()->SetLocalScale({facing, 1.0f, 1.0f});
        return;
    }
    skeAnim->SetScaleX(facing);
}

} // namespace Tarnwick::Game::Human
