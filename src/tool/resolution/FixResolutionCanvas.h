#pragma once
// Beside a canvas scaler: picks from a table of aspect ratios how the scaler balances the screen's
// width against its height, and picks again whenever the screen's size changes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/ui/CanvasScaler.h"
#include "tool/resolution/ResolutionFactor.h"

namespace KTool::FixResolution {

class FixResolutionCanvas : public engine::Component {
public:
    ENGINE_REFLECT(FixResolutionCanvas);
    ~FixResolutionCanvas() override;

    static FixResolutionCanvas* Instance() { return instance; }

    /// The entry for a screen ratio in a table sorted by ratio: an exact ratio takes its entry;
    /// between two entries the nearer (the later when both are as near); beyond either end the end's.
    /// -1 for an empty table.
    static int ChooseFactor(const std::vector<ResolutionFactor>& table, float ratio);

    engine::ui::CanvasScaler* ThisCanvasScaler();
    /// Reads the main camera's pixel size and applies the matching factor.
    void SetWindowAspectRatio();
    int IndexFactor() const { return indexFactor; }
    engine::Vec2 CurrentScreenSize() const { return currentScreenSize; }
    std::vector<ResolutionFactor>& Factors() { return factors; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Init();
    static engine::Vec2 CameraPixelSize();

    static inline engine::Ref<FixResolutionCanvas> instance;
    std::vector<ResolutionFactor> factors;
    bool isInit = false;
    int indexFactor = -1;
    engine::Ref<engine::ui::CanvasScaler> thisCanvasScaler;
    engine::Vec2 currentScreenSize{0, 0};
};

} // namespace KTool::FixResolution
