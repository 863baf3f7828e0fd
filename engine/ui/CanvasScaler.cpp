#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(CanvasScaler, engine::Component);
void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("referenceResolution", &CanvasScaler::referenceResolution_)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_);
}

float CanvasScaler::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    // Blending in log space keeps 0.5 halfway between "fit width" and "fit height" on any aspect.
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    return std::pow(2.0f, logW + (logH - logW) * Mathf::Clamp01(match));
}

} // namespace engine::ui
