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
    state_.reset();
    skeleton_.reset();
    data_.reset();
    sprites_.clear();
}

void SkeletonPlayer::Advance(float deltaTime) {
    if (state_) state_->Update(deltaTime);
}

void SkeletonPlayer::Pose() {
    if (!skeleton_) return;
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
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
        Affine2 m = model * bones[static_cast<size_t>(s.data->bone)].world *
                    Affine2::TRS(a->offset, a->rotation, {1, 1});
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
