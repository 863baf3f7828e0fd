#pragma once
// Base of everything drawn: a sorting layer and order, a drawing space, and Draw(RenderContext&).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SortingLayer.h"

namespace engine {

class Renderer2D : public Component {
public:
    ENGINE_REFLECT(Renderer2D);
    Renderer2D();
    ~Renderer2D() override;

    SortingLayer sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(SortingLayer layer) { sortingLayer_ = layer; }
    const std::string& sortingLayerName() const { return sortingLayer_.name(); }
    void SetSortingLayerName(const std::string& name) { sortingLayer_ = SortingLayer::Named(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// World renderers are drawn through the main camera; screen renderers in pixels, after them.
    virtual RenderSpace space() const { return RenderSpace::World; }
    /// Draws this renderer; called once a frame while it is active and enabled.
    virtual void Draw(RenderContext& context) = 0;
    /// Axis-aligned bounds in the renderer's space; empty when it has nothing to draw.
    virtual Rect bounds() const { return {}; }

    /// Every renderer alive, in no particular order (the draw list filters and sorts them).
    static const std::vector<Renderer2D*>& All();
    /// Creation order, the last tie-break of sorting.
    unsigned long serial() const { return serial_; }

private:
    SortingLayer sortingLayer_ = SortingLayer::Default();
    int sortingOrder_ = 0;
    unsigned long serial_ = 0;
    size_t slot_ = 0;
};

} // namespace engine
