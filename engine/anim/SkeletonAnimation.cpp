/*
 * Connects a skeleton player to the component life cycle: the serialized fields describe what to
 * build, and player_ does the playing, posing and drawing. The player is built on first use, from
 * Update or an accessor, and again when the data pointer changes. Time advances in Update and the
 * pose follows in LateUpdate.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::anim {

ENGINE_REGISTER_COMPONENT(SkeletonAnimation, engine::Renderer2D);
void SkeletonAnimation::Reflect(TypeBuilder<SkeletonAnimation>& t) {
    t.Field("skeletonData", &SkeletonAnimation::skeletonData_)
        .Field("skin", &SkeletonAnimation::skin_)
        .Field("animation", &SkeletonAnimation::animation_)
        .Field("loop", &SkeletonAnimation::loop_)
        .Field("flipX", &SkeletonAnimation::flipX_)
        .Field("timeScale", &SkeletonAnimation::timeScale_)
        .Field("unscaledTime", &SkeletonAnimation::unscaledTime_)
        .Field("color", &SkeletonAnimation::color_);
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<SkeletonData> data) {
    skeletonData_ = std::move(data);
    // Forced, so even setting the same data again builds anew.
    Initialize(true);
}

bool SkeletonAnimation::Initialize(bool overwrite) {
    // Only the data pointer is compared; a change to the skin, animation, loop or flip field does
    // not cause a rebuild. While the player is not valid, each call tries to build again.
    if (player_.valid() && !overwrite && player_.data() == skeletonData_) return true;
    return player_.Build({skeletonData_, skin_, animation_, loop_, flipX_}, name());
}

Skeleton* SkeletonAnimation::skeleton() { return Initialize() ? player_.skeleton() : nullptr; }

AnimationState* SkeletonAnimation::animationState() { return Initialize() ? player_.state() : nullptr; }

float SkeletonAnimation::AnimationDuration(const std::string& name) const {
    // Reads the data directly, so asking for a duration builds nothing.
    const Animation* a = skeletonData_ ? skeletonData_->FindAnimation(name) : nullptr;
    return a ? a->duration : 0.0f;
}

bool SkeletonAnimation::SetSkin(const std::string& name) {
    Skeleton* s = skeleton();
    if (!s || !s->SetSkin(name)) return false;
    // Stored only after success, so a later build starts with a skin that was found.
    skin_ = name;
    return true;
}

void SkeletonAnimation::SetScaleX(float value) {
    // No field keeps this value; a rebuild is given flipX_ instead.
    if (Initialize()) player_.SetScaleX(value);
}

void SkeletonAnimation::Update() {
    if (!Initialize()) return;
    // A frame of 0.02 s at time scale 0.5 advances by 0.01.
    player_.Advance((unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale_);
}

// Posed late so that animations set by other components' Update show in this frame.
void SkeletonAnimation::LateUpdate() { player_.Pose(); }

void SkeletonAnimation::Draw(RenderContext& context) {
    player_.Draw(context, transform()->WorldMatrix(), color_);
}

Rect SkeletonAnimation::bounds() const { return player_.Bounds(transform()->WorldMatrix()); }

} // namespace engine::anim
