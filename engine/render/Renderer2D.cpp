#include "engine/render/Renderer2D.h"

#include "engine/core/LiveList.h"

namespace engine {
namespace {

// Never freed: cached templates may destroy renderers during static destruction.
LiveList<Renderer2D>& Registered() {
    static auto* all = new LiveList<Renderer2D>();
    return *all;
}

unsigned long nextSerial = 1;

} // namespace

ENGINE_REGISTER_COMPONENT(Renderer2D, engine::Component);
void Renderer2D::Reflect(TypeBuilder<Renderer2D>& t) {
    t.Field("sortingLayer", &Renderer2D::sortingLayer_).Field("sortingOrder", &Renderer2D::sortingOrder_);
}

// Registered for its whole life rather than while enabled: subclasses then need not remember
// to call up from OnEnable, and the draw list checks activity itself.
Renderer2D::Renderer2D() : serial_(nextSerial++) { Registered().Join(this, &slot_); }

Renderer2D::~Renderer2D() { Registered().Leave(slot_); }

const std::vector<Renderer2D*>& Renderer2D::All() { return Registered().items(); }

} // namespace engine
