#pragma once
// The root of an interface tree: drawn over the world in screen pixels, or placed in the world.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };
ENGINE_ENUM_NAMES(RenderMode, {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                  {"WorldSpace", RenderMode::WorldSpace})

class Canvas : public Component {
public:
    ENGINE_REFLECT(Canvas);

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    /// Higher orders draw later (on top) and receive pointer events first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// Canvas units to screen pixels (screen space only; 1 for world canvases).
    float scaleFactor() const { return scaleFactor_; }

    /// Sizes the root to the screen (screen space) and lays out every rectangle below it.
    void UpdateLayout();
    RectTransform* rectTransform() const;

    /// The screen the interface is laid out for, in pixels.
    static Vec2 ScreenSize();
    /// Fixes the screen size (tests, headless runs without a device); {0, 0} returns to the device's.
    static void SetScreenSizeOverride(Vec2 size);

    void LateUpdate() override { UpdateLayout(); }
    void Awake() override { UpdateLayout(); }

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
};

} // namespace engine::ui
