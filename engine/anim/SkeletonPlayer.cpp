#include "engine/anim/SkeletonPlayer.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"

namespace engine::anim {

bool SkeletonPlayer::Build(const SkeletonSetup& setup, const std::string& owner) {
    Reset();
    if (!setup.data) return false;
    data_ = setup.data;
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    if (!setup.skin.empty() && !skeleton_->SetSkin(setup.skin))
        Log::Error(Str(owner, ": skeleton ", data_->file, " has no skin \"", setup.skin, "\""));
    skeleton_->SetScaleX(setup.flipX ? -1.0f : 1.0f);
    if (!setup.animation.empty()) state_->SetAnimation(0, setup.animation, setup.loop);
    Pose();
    return true;
}

void SkeletonPlayer::Reset() {
    noted_.clear();
    poseNoted_ = worldStale_ = false;
    state_.reset();
    skeleton_.reset();
    data_.reset();
    sprites_.clear();
}

void SkeletonPlayer::Advance(float deltaTime) {
    if (state_) state_->Update(deltaTime);
}

namespace {

/// True when applying `next` writes every part `noted` writes: each noted animation plays on in its track.
/// Animations write absolute values, so the noted pose then leaves no trace.
bool Covers(const std::vector<TrackPose>& next, const std::vector<TrackPose>& noted) {
    for (const TrackPose& n : noted) {
        bool found = false;
        for (const TrackPose& x : next) found = found || (x.track == n.track && x.animation == n.animation);
        if (!found) return false;
    }
    return true;
}

} // namespace

void SkeletonPlayer::Pose() {
    if (!skeleton_) return;
    if (state_->SettledPose(next_)) {
        // A noted pose that the new one does not wholly write over (a track cleared since) still shows.
        if (poseNoted_ && !Covers(next_, noted_)) ApplyNoted();
        std::swap(noted_, next_);
        poseNoted_ = true;
        worldStale_ = true;
        return;
    }
    // An entry starting or mixing starts from the pose the skeleton had, and changes the state.
    ApplyNoted();
    state_->Apply(*skeleton_);
    worldStale_ = true;
}

void SkeletonPlayer::ApplyNoted() const {
    if (!poseNoted_) return;
    poseNoted_ = false;
    for (const TrackPose& p : noted_) p.animation->Apply(*skeleton_, p.time);
}

void SkeletonPlayer::Settle() const {
    if (!skeleton_) return;
    ApplyNoted();
    if (worldStale_) {
        worldStale_ = false;
        skeleton_->UpdateWorldTransform();
    }
}

void SkeletonPlayer::SetScaleX(float value) {
    if (!skeleton_ || skeleton_->scaleX() == value) return;
    Settle();
    skeleton_->SetScaleX(value);
}

Sprite* SkeletonPlayer::SpriteOf(const Attachment& attachment) {
    auto it = sprites_.find(&attachment);
    if (it != sprites_.end()) return it->second.get();
    std::string error;
    auto sprite = Resources::Load<Sprite>(attachment.sprite, &error);
    // Remembered even when missing, so a broken part is reported once, not every frame.
    if (!sprite) Log::Error(Str(data_->file, ": attachment \"", attachment.name, "\": ", error));
    return sprites_.emplace(&attachment, std::move(sprite)).first->second.get();
}

void SkeletonPlayer::Draw(RenderContext& context, const Affine2& model, Color tint) {
    if (!skeleton_) return;
    Settle();
    const auto& slots = skeleton_->slots();
    const auto& bones = skeleton_->bones();
    Color base = tint * skeleton_->color();
    for (const Slot& s : slots) {
        const Attachment* a = s.attachment;
        if (!a) continue;
        Color c = base * s.color * a->color;
        if (c.a <= 0) continue;
        Sprite* sprite = SpriteOf(*a);
        if (!sprite) continue;
        Affine2 m = model * bones[static_cast<size_t>(s.data->bone)].world * a->placement;
        // The renderer picks raster sizes from the drawn size, so move the matrix's scale into it
        // (same geometry): canvases map one skeleton unit to a hundred pixels or more.
        float k = std::max(m.ApplyVector({1, 0}).magnitude(), m.ApplyVector({0, 1}).magnitude());
        if (k <= 1e-6f) continue;
        SpriteDraw params;
        params.size = a->size * k;
        params.color = c;
        context.DrawSprite(*sprite, m * Affine2::TRS({0, 0}, 0, {1 / k, 1 / k}), params);
    }
}

Rect SkeletonPlayer::Bounds(const Affine2& model) const {
    if (!skeleton_) return {};
    Settle();
    std::vector<SkeletonQuad> quads;
    skeleton_->CollectQuads(model, quads);
    if (quads.empty()) return {};
    float inf = std::numeric_limits<float>::infinity();
    float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    for (const auto& q : quads)
        for (Vec2 p : q.corners) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine::anim
