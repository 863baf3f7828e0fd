#pragma once
// A skeletal figure on an interface canvas: the same evaluation as SkeletonAnimation, sized in canvas
// units, painted by the canvas like any widget (so canvas groups fade it).
#include <memory>
#include <string>

#include "engine/anim/SkeletonPlayer.h"
#include "engine/core/Registry.h"
#include "engine/ui/Graphic.h"

namespace engine::anim {

class SkeletonGraphic : public ui::Graphic {
public:
    ENGINE_REFLECT(SkeletonGraphic);
    /// Figures do not take pointer hits unless asked to.
    SkeletonGraphic() { raycastTarget_ = false; }

    const std::shared_ptr<SkeletonData>& skeletonData() const { return skeletonData_; }
    void SetSkeletonData(std::shared_ptr<SkeletonData> data);
    bool Initialize(bool overwrite = false);
    bool valid() { return Initialize(); }

    Skeleton* skeleton();
    AnimationState* animationState();
    float AnimationDuration(const std::string& name) const;
    float AnimationDuration(const AnimationReference& animation) const {
        return AnimationDuration(animation.name);
    }

    const std::string& skinName() const { return skin_; }
    bool SetSkin(const std::string& name);
    /// Mirrors the figure (-1 faces left) from the next pose on. Unlike skeleton()->SetScaleX it leaves an
    /// owed pose owed when the facing does not change.
    void SetScaleX(float value);
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float value) { timeScale_ = value; }
    bool unscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool value) { unscaledTime_ = value; }
    /// Canvas units per skeleton unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float value) { pixelsPerUnit_ = value; }

    /// Skeleton space to the object's local canvas units.
    Affine2 localMatrix() const;
    /// Draws at the object's transform, as the canvas does (the canvas lays rectangles out into transforms).
    void Draw(RenderContext& context) { DrawGraphic(context, 1.0f); }
    /// Bounds in the object's local canvas units.
    Rect localBounds() const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

protected:
    void OnDraw(RenderContext& context, const Affine2& model, Color color) override;

private:
    std::shared_ptr<SkeletonData> skeletonData_;
    std::string skin_;
    std::string animation_;
    bool loop_ = true;
    bool flipX_ = false;
    float timeScale_ = 1;
    bool unscaledTime_ = false;
    float pixelsPerUnit_ = 100;
    SkeletonPlayer player_;
};

} // namespace engine::anim
