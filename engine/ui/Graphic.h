#pragma once
// Base of every drawn widget: a colour, whether it takes pointer hits, the canvas it paints on, and a
// draw hook the canvas calls in hierarchy order.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/render/RenderContext.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    ENGINE_REFLECT(Graphic);

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    /// Whether pointer events can hit this graphic (and so the widgets above it in the hierarchy).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    /// A multiplier for transitions (pressed, disabled), kept apart from the authored colour.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    /// The nearest canvas at or above this object.
    Canvas* canvas() const;
    /// Device pixels per unit of this object's local space, as the canvas shows it now.
    float PixelScale() const;

    /// Paints with the canvas groups' alpha above it; called by the canvas.
    void DrawGraphic(RenderContext& context, float alpha);
    /// Whether a point of the canvas's space hits this graphic (its rectangle by default).
    virtual bool Raycast(Vec2 world) const;

    void Awake() override;

protected:
    virtual void OnDraw(RenderContext& context, const Affine2& model, Color color) = 0;

    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Color tint_ = Color::white();
};

} // namespace engine::ui
