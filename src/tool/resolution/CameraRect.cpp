/*
 * Fits an orthographic camera to the screen's shape and reports the world area it shows. Start and
 * LateUpdate lead to ScaleOrthographicSize, which remembers the screen size it fitted, while the
 * getters read the camera afresh. Awake publishes the static instance that ImageControl::ViewSize
 * looks up.
 */
#include "tool/resolution/CameraRect.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace KTool::FixResolution {

ENGINE_REGISTER_COMPONENT(CameraRect, engine::Component);
void CameraRect::Reflect(engine::TypeBuilder<CameraRect>&) {}

CameraRect::~CameraRect() {
    if (instance.get() == this) instance = nullptr;
}

void CameraRect::OnDestroy() {
    // Cleared only if it still points here, so a departing fitter does not drop one that
    // registered later.
    if (instance.get() == this) instance = nullptr;
}

engine::Camera* CameraRect::Cam() {
    if (!cam) cam = GetComponent<engine::Camera>();
    return cam.get();
}

float CameraRect::OrthographicSize() {
    engine::Camera* c = Cam();
    return c ? c->orthographicSize() : 0.0f;
}

float CameraRect::Width() {
    float h = static_cast<float>(engine::Screen::height());
    if (h <= 0) return 0.0f;
    // A 1080 x 1920 screen at size 5 gives 1080 / (1920 / 10) = 5.625. Without a camera the
    // divisor is infinite and the width 0.
    return static_cast<float>(engine::Screen::width()) / (h / Height());
}

engine::Vec2 CameraRect::Position() {
    engine::Camera* c = Cam();
    return c ? engine::Vec2(c->transform()->position()) : engine::Vec2{};
}

float CameraRect::FittedOrthographicSize(float screenWidth, float screenHeight, float current) {
    if (screenHeight <= 0) return current;
    float aspect = screenWidth / screenHeight;
    if (aspect > 0.5625f) return current;
    // At 1080 x 2400 the aspect is 0.45, so the size becomes 6.25 and the visible width 12.5 *
    // 0.45 = 5.625.
    return 0.5625f / aspect * 5.0f;
}

void CameraRect::Start() { ScaleOrthographicSize(); }

void CameraRect::LateUpdate() {
    if (engine::Screen::width() != fittedWidth || engine::Screen::height() != fittedHeight)
        ScaleOrthographicSize();
}

void CameraRect::ScaleOrthographicSize() {
    engine::Camera* c = Cam();
    if (!c) return;
    // Captured once, since afterwards the camera holds a fitted size; starting from that would
    // keep the view widened when the screen turns wide again.
    if (baseSize < 0.0f) baseSize = c->orthographicSize();
    fittedWidth = engine::Screen::width();
    fittedHeight = engine::Screen::height();
    c->SetOrthographicSize(
        FittedOrthographicSize(static_cast<float>(fittedWidth), static_cast<float>(fittedHeight), baseSize));
}

} // namespace KTool::FixResolution
