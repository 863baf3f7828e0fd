/*
 * Puts a skeletal figure on a canvas by handing its authored fields to a SkeletonPlayer and
 * scaling the result to canvas units. Accessors build the player on demand through Initialize, so
 * they work before Awake. Each frame Update advances the tracks and LateUpdate poses from them;
 * drawing and bounds then read that pose through the same matrix.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::anim {

ENGINE_REGISTER_COMPONENT(SkeletonGraphic, engine::ui::Graphic);
void SkeletonGraphic::Reflect(TypeBuilder<SkeletonGraphic>& t) {
    t.Field("skeletonData", &SkeletonGraphic::skeletonData_)
        .Field("skin", &SkeletonGraphic::skin_)
        .Field("animation", &SkeletonGraphic::animation_)
        .Field("loop", &SkeletonGraphic::loop_)
        .Field("flipX", &SkeletonGraphic::flipX_)
        .Field("timeScale", &SkeletonGraphic::timeScale_)
        .Field("unscaledTime", &SkeletonGraphic::unscaledTime_)
        .Field("pixelsPerUnit", &SkeletonGraphic::pixelsPerUnit_);
}

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<SkeletonData> data) {
    skeletonData_ = std::move(data);
    Initialize(true);
}

// Keeps the current build only while it was made from the data now held, so data assigned through
// the reflected field also triggers a rebuild. Without data, Build clears the player and returns
// false.
bool SkeletonGraphic::Initialize(bool overwrite) {
    if (player_.valid() && !overwrite && player_.data() == skeletonData_) return true;
    return player_.Build({skeletonData_, skin_, animation_, loop_, flipX_}, name());
}

Skeleton* SkeletonGraphic::skeleton() { return Initialize() ? player_.skeleton() : nullptr; }

AnimationState* SkeletonGraphic::animationState() { return Initialize() ? player_.state() : nullptr; }

float SkeletonGraphic::AnimationDuration(const std::string& name) const {
    const Animation* a = skeletonData_ ? skeletonData_->FindAnimation(name) : nullptr;
    return a ? a->duration : 0.0f;
}

// The name is stored only after the switch succeeds, so a later rebuild starts with a skin the
// figure has.
bool SkeletonGraphic::SetSkin(const std::string& name) {
    Skeleton* s = skeleton();
    if (!s || !s->SetSkin(name)) return false;
    skin_ = name;
    return true;
}

void SkeletonGraphic::SetScaleX(float value) {
    if (Initialize()) player_.SetScaleX(value);
}

// With 100 pixels per unit, skeleton point (1, 2) lands at (100, 200).
Affine2 SkeletonGraphic::localMatrix() const {
    return Affine2::TRS({0, 0}, 0, {pixelsPerUnit_, pixelsPerUnit_});
}

void SkeletonGraphic::OnDraw(RenderContext& context, const Affine2& model, Color color) {
    player_.Draw(context, model * localMatrix(), color);
}

Rect SkeletonGraphic::localBounds() const { return player_.Bounds(localMatrix()); }

void SkeletonGraphic::Awake() {
    Graphic::Awake();
    Initialize();
}

void SkeletonGraphic::Update() {
    if (!Initialize()) return;
    // A frame of 0.02 s at time scale 0.5 advances the tracks by 0.01 s.
    player_.Advance((unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale_);
}

void SkeletonGraphic::LateUpdate() { player_.Pose(); }

} // namespace engine::anim
