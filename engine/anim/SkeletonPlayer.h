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

    /// The skeleton as the last Pose left it (a pose still owed is worked out first).
    Skeleton* skeleton() const {
        Settle();
        return skeleton_.get();
    }
    AnimationState* state() const { return state_.get(); }
    const std::shared_ptr<SkeletonData>& data() const { return data_; }

    /// Advances the tracks (their callbacks run here).
    void Advance(float deltaTime);
    /// Poses the skeleton from the tracks and recomputes the bones' matrices. A pose that only samples
    /// animations already in place is noted and worked out when something reads the skeleton, so a
    /// figure nobody looks at (a headless run) costs its state's bookkeeping only.
    void Pose();
    /// Mirrors the figure from the next pose on; bones read before it keep the matrices they had.
    void SetScaleX(float value);
    /// Draws every visible attachment, mapped by model from skeleton space into the context's space.
    void Draw(RenderContext& context, const Affine2& model, Color tint);
    /// Axis-aligned bounds of the visible attachments under model.
    Rect Bounds(const Affine2& model) const;

private:
    Sprite* SpriteOf(const Attachment& attachment);
    /// Applies the noted pose, if any, to the skeleton's local values.
    void ApplyNoted() const;
    /// Brings the skeleton to the pose the last Pose asked for, matrices included.
    void Settle() const;

    std::shared_ptr<SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::unordered_map<const Attachment*, std::shared_ptr<Sprite>> sprites_;
    // The owed pose: worked out on reading, so mutable behind the const readers.
    mutable std::vector<TrackPose> noted_;
    std::vector<TrackPose> next_;
    mutable bool poseNoted_ = false;
    mutable bool worldStale_ = false;
};

} // namespace engine::anim
