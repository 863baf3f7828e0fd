/*
 * Stretches a sprite so that it exactly covers what the camera shows. Start and Update both run
 * ScaleBackground, which gets the view from ViewSize, compares it and the current sprite with the
 * pair remembered from the last pass, and rescales only on a difference.
 */
#include "tool/background/ImageControl.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tool/resolution/CameraRect.h"

namespace KTool::Background {

ENGINE_REGISTER_COMPONENT(ImageControl, engine::Component);
void ImageControl::Reflect(engine::TypeBuilder<ImageControl>& t) {
    t.Field("bgRender", &ImageControl::bgRender).Field("spritePlatform", &ImageControl::spritePlatform);
}

engine::Vec2 ImageControl::ViewSize() {
    if (auto* fitter = KTool::FixResolution::CameraRect::Instance())
        if (fitter->Cam()) return {fitter->Width(), fitter->Height()};
    // A scene without the camera fitter still gets a fitted picture.
    if (engine::Camera* cam = engine::Camera::main()) {
        engine::Rect r = cam->worldRect();
        return {r.width, r.height};
    }
    return {0, 0};
}

void ImageControl::ScaleBackground() {
    engine::SpriteRenderer* renderer = bgRender.get();
    if (!renderer) return;
    const std::shared_ptr<engine::Sprite>& sprite = renderer->sprite();
    engine::Vec2 view = ViewSize();
    if (sprite == currentBackground && view == currentScreenSize) return;
    currentBackground = sprite;
    currentScreenSize = view;
    // The pair is stored before this test, so BackgroundSize stays current even without a sprite.
    if (!sprite) return;
    engine::Vec2 size = sprite->size();
    if (size.x <= 0 || size.y <= 0) return;
    // Each axis scales on its own: a 10 x 5 sprite in a 5 x 10 view gets (0.5, 2).
    renderer->transform()->SetLocalScale({view.x / size.x, view.y / size.y, transform()->localScale().z});
}

} // namespace KTool::Background
