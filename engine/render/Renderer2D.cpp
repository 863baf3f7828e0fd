#include "engine/render/Renderer2D.h"

namespace engine {
namespace {

// Never freed: cached templates may destroy renderers during static destruction.
std::vector<Renderer2D*>& Registered() {
    static auto* all = new std::vector<Renderer2D*>();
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
Renderer2D::Renderer2D() : serial_(nextSerial++) {
    auto& all = Registered();
    slot_ = all.size();
    all.push_back(this);
}

Renderer2D::~Renderer2D() {
    auto& all = Registered();
    all[slot_] = all.back();
    all[slot_]->slot_ = slot_;
    all.pop_back();
}

const std::vector<Renderer2D*>& Renderer2D::All() { return Registered(); }

} // namespace engine
