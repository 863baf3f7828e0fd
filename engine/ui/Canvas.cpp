#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
Vec2 screenOverride{0, 0};
}

ENGINE_REGISTER_COMPONENT(Canvas, engine::Component);
void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode_).Field("sortingOrder", &Canvas::sortingOrder_);
}

Vec2 Canvas::ScreenSize() {
    if (screenOverride.x > 0 && screenOverride.y > 0) return screenOverride;
    if (Graphics* g = Graphics::Current()) return {static_cast<float>(g->width()), static_cast<float>(g->height())};
    return {1080.0f, 1920.0f};
}

void Canvas::SetScreenSizeOverride(Vec2 size) { screenOverride = size; }

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::UpdateLayout() {
    RectTransform* root = rectTransform();
    if (!root) root = gameObject()->AddComponent<RectTransform>();
    if (renderMode_ == RenderMode::ScreenSpaceOverlay) {
        Vec2 screen = ScreenSize();
        auto* scaler = GetComponent<CanvasScaler>();
        scaleFactor_ = scaler ? scaler->ScaleFactor(screen) : 1.0f;
        // Canvas space: screen pixels with y up from the bottom-left corner, scaled by the factor.
        root->SetPivot({0.5f, 0.5f});
        root->SetSizeDelta(screen / scaleFactor_);
        transform()->SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
        transform()->SetLocalRotation(0);
        transform()->SetLocalScale({scaleFactor_, scaleFactor_, 1});
    } else {
        scaleFactor_ = 1.0f;
    }
    root->ApplyLayout();
}

} // namespace engine::ui
