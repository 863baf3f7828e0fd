#pragma once
// One row of a canvas's aspect table: a screen ratio (width / height) and the canvas scaler's
// width-or-height match to use near it.
#include <string>

#include "engine/core/Registry.h"

namespace KTool::FixResolution {

class ResolutionFactor {
public:
    ENGINE_REFLECT(ResolutionFactor);
    ResolutionFactor() = default;
    ResolutionFactor(std::string name, float screenRatio, float match)
        : name(std::move(name)), screenRatio(screenRatio), match(match) {}

    const std::string& Name() const { return name; }
    float ScreenRatio() const { return screenRatio; }
    /// 0 matches the screen's width, 1 its height.
    float Match() const { return match; }

    std::string name;
    float screenRatio = 0.5625f;
    float match = 0.0f;
};

} // namespace KTool::FixResolution
