#pragma once
// Scales a screen-space canvas so a layout made for the reference resolution fits any screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine::ui {

class CanvasScaler : public Component {
public:
    ENGINE_REFLECT(CanvasScaler);

    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    /// 0 matches the screen's width, 1 its height, values between blend the two (logarithmically).
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = Mathf::Clamp01(m); }

    /// Canvas units to screen pixels for a screen of this size.
    float ScaleFactor(Vec2 screen) const {
        return ScaleFactorFor(screen, referenceResolution_, matchWidthOrHeight_);
    }
    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);

private:
    Vec2 referenceResolution_{1080.0f, 1920.0f};
    float matchWidthOrHeight_ = 0.0f;
};

} // namespace engine::ui
