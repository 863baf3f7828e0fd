/*
 * Ties the particle system on the same object to the canvas: Attach gives it the root canvas's
 * transform as its space, and OnDraw paints its particles in the graphic's colour. Without a
 * particle system these steps do nothing.
 */
#include "engine/ui/CanvasParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(CanvasParticles, engine::ui::Graphic);
void CanvasParticles::Reflect(TypeBuilder<CanvasParticles>&) {}

ParticleSystem* CanvasParticles::particles() const { return GetComponent<ParticleSystem>(); }

void CanvasParticles::Awake() {
    Graphic::Awake();
    Attach();
}

void CanvasParticles::Attach() {
    ParticleSystem* ps = particles();
    if (!ps) return;
    Canvas* c = canvas();
    ps->SetCanvasSpace(c ? c->rootCanvas()->transform() : nullptr);
}

void CanvasParticles::OnDestroy() {
    // The particle system can outlast this component, so it must not keep the canvas's transform.
    if (ParticleSystem* ps = particles()) ps->SetCanvasSpace(nullptr);
}

void CanvasParticles::OnDraw(RenderContext& context, const Affine2&, Color color) {
    ParticleSystem* ps = particles();
    if (!ps || !ps->isActiveAndEnabled()) return;
    // Woken outside a canvas and moved onto one since.
    if (!ps->isOnCanvas()) Attach();
    ps->DrawParticles(context, color);
}

} // namespace engine::ui
