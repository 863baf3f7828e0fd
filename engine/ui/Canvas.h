#pragma once
// The root of an interface tree: drawn over the world in screen pixels, or placed in the world with a
// sorting layer and order like any renderer. It lays out its rectangles and paints its widgets in
// hierarchy order; a canvas nested inside another draws its part separately with its own order.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer2D.h"

namespace engine::ui {

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };
ENGINE_ENUM_NAMES(RenderMode, {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                  {"WorldSpace", RenderMode::WorldSpace})

class Canvas : public Renderer2D {
public:
    ENGINE_REFLECT(Canvas);
    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// Every canvas alive, in no particular order (the event system lays out and searches only these).
    static const std::vector<Renderer2D*>& All();

    /// The root canvas's mode decides for nested ones.
    RenderMode renderMode() const;
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    /// Canvas units to screen pixels (screen space only; 1 for world canvases).
    float scaleFactor() const;

    /// Sizes the root to the screen (screen space) and lays out every rectangle below it (unless nothing
    /// it reads has changed since a pass that changed nothing).
    void UpdateLayout();
    /// Checks every layout that would be skipped by working it out anyway; one that changes something is
    /// reported by its canvas's name (null: skip them again).
    static void ReportStaleLayouts(std::function<void(const std::string&)> report);
    /// Layout passes worked out so far because something had changed (for tests).
    static long NeededLayoutPasses();
    RectTransform* rectTransform() const;
    /// The canvas this one is nested in, or null for a root canvas.
    Canvas* parentCanvas() const;
    Canvas* rootCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }

    /// The screen the interface is laid out for, in pixels.
    static Vec2 ScreenSize();
    /// A screen point (pixels, y from the bottom) in the space this canvas's transforms live in:
    /// screen pixels for overlays, the world through the main camera for world canvases.
    bool ScreenToWorld(Vec2 screen, Vec2* world) const;
    Vec2 WorldToScreen(Vec2 world) const;
    /// Device pixels per unit of the canvas's own space (1 for overlays).
    float SpacePixelsPerUnit() const;

    /// The topmost raycast target under a point of the canvas's space, or null.
    Graphic* Raycast(Vec2 world) const;

    RenderSpace space() const override;
    void Draw(RenderContext& context) override;
    Rect bounds() const override;

    void Awake() override;
    void LateUpdate() override { UpdateLayout(); }

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    float scaleFactor_ = 1.0f;
    size_t slot_ = 0;
    /// LayoutEpoch after the last pass that changed nothing (0: none such yet).
    unsigned long laidOutAt_ = 0;
};

/// A screen point in a rectangle's local units (relative to its pivot); false when no camera can see it.
bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2* local);
/// A rectangle's screen bounds in pixels, y from the bottom.
Rect ScreenRectOf(const RectTransform& rect);

} // namespace engine::ui
