#pragma once
// Draws the frame: clears to the main camera's colour, then every active renderer in sorting order,
// world space through the camera first and screen space after.
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Renderer2D;

class RenderSystem : public System {
public:
    void Render() override;
    /// Off: frames are not drawn at all (headless runs that only need the game's logic).
    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    /// The renderers of this world that would be drawn now, in drawing order.
    static std::vector<Renderer2D*> DrawList(World& world);
    /// The same, of some renderers only (a cheaper list when only canvases matter).
    static std::vector<Renderer2D*> DrawList(World& world, const std::vector<Renderer2D*>& from);
    /// Counters of the last frame drawn.
    const RenderContext::Stats& lastStats() const { return stats_; }
    int lastRendererCount() const { return renderers_; }

private:
    RenderContext::Stats stats_;
    int renderers_ = 0;
    bool drawing_ = true;
};

} // namespace engine
