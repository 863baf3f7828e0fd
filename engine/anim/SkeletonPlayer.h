#pragma once
// What both skeletal components share: the posed skeleton, its animation state, and drawing its parts.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"

namespace engine {
class RenderContext;
class Sprite;
} // namespace engine

namespace engine::anim {

/// How a skeletal component starts: its authored fields.
struct SkeletonSetup {
    std::shared_ptr<SkeletonData> data;
    std::string skin;
    std::string animation;
    bool loop = true;
    bool flipX = false;
};

class SkeletonPlayer {
public:
    /// Builds a fresh skeleton and state (setup pose, skin, first animation); false without data.
    bool Build(const SkeletonSetup& setup, const std::string& owner);
    bool valid() const { return skeleton_ != nullptr; }
    void Reset();

    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }
    const std::shared_ptr<SkeletonData>& data() const { return data_; }

    /// Advances the tracks (their callbacks run here).
    void Advance(float deltaTime);
    /// Poses the skeleton from the tracks and recomputes the bones' matrices.
    void Pose();
    /// Draws every visible attachment, mapped by model from skeleton space into the context's space.
    void Draw(RenderContext& context, const Affine2& model, Color tint);
    /// Axis-aligned bounds of the visible attachments under model.
    Rect Bounds(const Affine2& model) const;

private:
    Sprite* SpriteOf(const Attachment& attachment);

    std::shared_ptr<SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::unordered_map<const Attachment*, std::shared_ptr<Sprite>> sprites_;
};

} // namespace engine::anim
