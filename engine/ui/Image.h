#pragma once
// A picture on a canvas: a sprite (or plain colour) stretched, nine-sliced, tiled or partly filled
// (bars and radial timers), optionally keeping the sprite's aspect.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
ENGINE_ENUM_NAMES(ImageType, {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced},
                  {"Tiled", ImageType::Tiled}, {"Filled", ImageType::Filled})

enum class FillMethod { Horizontal, Vertical, Radial360 };
ENGINE_ENUM_NAMES(FillMethod, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                  {"Radial360", FillMethod::Radial360})

class Image : public Graphic {
public:
    ENGINE_REFLECT(Image);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    /// 0 shows nothing, 1 the whole picture.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float a) { fillAmount_ = Mathf::Clamp01(a); }
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool c) { fillClockwise_ = c; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool p) { preserveAspect_ = p; }
    /// Sliced borders and tiles: source pixels per canvas unit, on top of the sprite's own density.
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float m) { pixelsPerUnitMultiplier_ = m > 0 ? m : 1.0f; }

    /// Sizes the rectangle to the sprite's own size in canvas units.
    void SetNativeSize();
    /// The part of the rectangle drawn into (smaller than it when preserving aspect), in local units.
    Rect DrawnRect() const;

protected:
    void OnDraw(RenderContext& context, const Affine2& model, Color color) override;

private:
    float UnitsPerPixel() const;
    void DrawFilled(RenderContext& context, const Affine2& model, Color color, Rect r);

    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float pixelsPerUnitMultiplier_ = 1.0f;
};

} // namespace engine::ui
