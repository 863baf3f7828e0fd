#pragma once
// Puts the particle effect of its object on the canvas: drawn among the widgets in hierarchy order (so
// it sits above the panels before it and below the ones after), faded with the canvas groups above it,
// and simulated in the root canvas's units, so it scales with the canvas to every window.
#include "engine/ui/Graphic.h"

namespace engine {
class ParticleSystem;
}

namespace engine::ui {

class CanvasParticles : public Graphic {
public:
    ENGINE_REFLECT(CanvasParticles);
    CanvasParticles() { raycastTarget_ = false; }

    /// The effect beside it on the same object, or null.
    ParticleSystem* particles() const;

    void Awake() override;
    void OnEnable() override { Attach(); }
    void OnDestroy() override;

protected:
    void OnDraw(RenderContext& context, const Affine2& model, Color color) override;

private:
    void Attach();
};

} // namespace engine::ui
