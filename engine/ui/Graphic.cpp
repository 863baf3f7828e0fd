/*
 * Turns a widget's colour, tint and group alpha into the final colour for OnDraw, and passes it on
 * with the object's world matrix. Hits and pixel scale come from the same object's rectangle and
 * transform.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Graphic, engine::Component);
void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

float Graphic::PixelScale() const {
    const Affine2& m = transform()->WorldMatrix();
    // The longer axis decides: a scale of (2, 1) gives 2, so detail chosen from it suffices in
    // both directions.
    float model = std::max(m.ApplyVector({1, 0}).magnitude(), m.ApplyVector({0, 1}).magnitude());
    Canvas* c = canvas();
    return model * (c ? c->SpacePixelsPerUnit() : 1.0f);
}

void Graphic::DrawGraphic(RenderContext& context, float alpha) {
    Color c = color_ * tint_;
    c.a *= alpha;
    // A fully transparent graphic never reaches OnDraw.
    if (c.a <= 0.0f) return;
    OnDraw(context, transform()->WorldMatrix(), c);
}

bool Graphic::Raycast(Vec2 world) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(world);
}

} // namespace engine::ui
