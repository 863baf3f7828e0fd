#pragma once
// A skeletal figure in the world: plays its animation state every frame and draws its SVG parts sorted
// like any other renderer.
#include <memory>
#include <string>

#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/Renderer2D.h"

namespace engine::anim {

class SkeletonAnimation : public Renderer2D {
public:
    ENGINE_REFLECT(SkeletonAnimation);

    const std::shared_ptr<SkeletonData>& skeletonData() const { return skeletonData_; }
    /// Replaces the figure and rebuilds it from the authored skin and animation.
    void SetSkeletonData(std::shared_ptr<SkeletonData> data);
    /// (Re)builds the skeleton and state from the authored fields; without overwrite an existing build stays.
    bool Initialize(bool overwrite = false);
    bool valid() { return Initialize(); }

    /// The posed skeleton (built on first use), or null without data.
    Skeleton* skeleton();
    /// Tracks and callbacks, or null without data.
    AnimationState* animationState();
    /// Seconds of an animation of this figure; 0 when it has none of that name.
    float AnimationDuration(const std::string& name) const;
    float AnimationDuration(const AnimationReference& animation) const {
        return AnimationDuration(animation.name);
    }

    const std::string& skinName() const { return skin_; }
    /// Switches the skin; false when the figure has none of that name.
    bool SetSkin(const std::string& name);
    /// Mirrors the figure (-1 faces left) from the next pose on. Unlike skeleton()->SetScaleX it leaves an
    /// owed pose owed when the facing does not change.
    void SetScaleX(float value);
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float value) { timeScale_ = value; }
    /// Plays on unscaled time (keeps moving while the game is paused).
    bool unscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool value) { unscaledTime_ = value; }
    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }

    void Awake() override { Initialize(); }
    void Update() override;
    void LateUpdate() override;
    void Draw(RenderContext& context) override;
    Rect bounds() const override;

private:
    std::shared_ptr<SkeletonData> skeletonData_;
    std::string skin_;
    std::string animation_;
    bool loop_ = true;
    bool flipX_ = false;
    float timeScale_ = 1;
    bool unscaledTime_ = false;
    Color color_;
    SkeletonPlayer player_;
};

} // namespace engine::anim
