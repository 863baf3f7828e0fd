/*
 * Keeps the scaler's match in step with the shape of the screen. Awake applies it once, then
 * Update compares the camera's pixel size with the last size seen and calls SetWindowAspectRatio
 * only when they differ. That call turns the size into width / height, finds the closest row with
 * ChooseFactor and passes the row's match on. The factors must be in ascending order of ratio,
 * because the search stops at the first larger one.
 */
#include "tool/resolution/FixResolutionCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace KTool::FixResolution {

void ResolutionFactor::Reflect(engine::TypeBuilder<ResolutionFactor>& t) {
    t.Field("name", &ResolutionFactor::name)
        .Field("screenRatio", &ResolutionFactor::screenRatio)
        .Field("match", &ResolutionFactor::match);
}

ENGINE_REGISTER_COMPONENT(FixResolutionCanvas, engine::Component);
void FixResolutionCanvas::Reflect(engine::TypeBuilder<FixResolutionCanvas>& t) {
    t.Field("factors", &FixResolutionCanvas::factors);
}

FixResolutionCanvas::~FixResolutionCanvas() {
    // Only the registered object clears the pointer, so one going away late does not unregister
    // its successor.
    if (instance.get() == this) instance = nullptr;
}

void FixResolutionCanvas::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// With rows 0.5, 0.75 and 1.0, a ratio of 0.5625 stops at 0.75: below is 0.0625 and above 0.1875,
// so row 0 wins. A ratio of 0.625 is 0.125 from both and takes row 1. A ratio of 2.0 passes every
// row and takes row 2.
int FixResolutionCanvas::ChooseFactor(const std::vector<ResolutionFactor>& table, float ratio) {
    if (table.empty()) return -1;
    for (size_t i = 0; i < table.size(); ++i) {
        float r = table[i].screenRatio;
        if (ratio == r) return static_cast<int>(i);
        if (r > ratio) {
            if (i == 0) return 0;
            float below = ratio - table[i - 1].screenRatio;
            float above = r - ratio;
            return above <= below ? static_cast<int>(i) : static_cast<int>(i) - 1;
        }
    }
    return static_cast<int>(table.size()) - 1;
}

engine::ui::CanvasScaler* FixResolutionCanvas::ThisCanvasScaler() {
    // Looked up on first use and kept; while none is found, each call searches again.
    if (!thisCanvasScaler) thisCanvasScaler = GetComponent<engine::ui::CanvasScaler>();
    return thisCanvasScaler.get();
}

engine::Vec2 FixResolutionCanvas::CameraPixelSize() {
    if (engine::Camera* cam = engine::Camera::main())
        return {static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

void FixResolutionCanvas::Awake() {
    instance = this;
    Init();
}

void FixResolutionCanvas::Init() {
    isInit = true;
    if (!factors.empty()) SetWindowAspectRatio();
}

void FixResolutionCanvas::Update() {
    if (factors.empty()) return;
    engine::Vec2 size = CameraPixelSize();
    // Exact comparison works here because both sides are whole pixel counts turned into floats.
    if (size.x != currentScreenSize.x || size.y != currentScreenSize.y) SetWindowAspectRatio();
}

void FixResolutionCanvas::SetWindowAspectRatio() {
    // Stored before the checks below, so Update does not come back every frame for a size that
    // could not be applied.
    currentScreenSize = CameraPixelSize();
    // Guards the division against a screen without height.
    if (currentScreenSize.y <= 0) return;
    float ratio = currentScreenSize.x / currentScreenSize.y;
    indexFactor = ChooseFactor(factors, ratio);
    if (indexFactor < 0) return;
    if (engine::ui::CanvasScaler* scaler = ThisCanvasScaler())
        scaler->SetMatchWidthOrHeight(factors[static_cast<size_t>(indexFactor)].match);
}

} // namespace KTool::FixResolution
