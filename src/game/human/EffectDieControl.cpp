/*
 * Shows the death trail and, in the same call, creates a burst at this object's position.
 * SetDeactive hides only the trail, since no reference to the burst is kept. Either part is
 * skipped when it is not set.
 */
#include "game/human/EffectDieControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/TrailRenderer.h"

namespace Tarnwick::Game::Human {

ENGINE_REGISTER_COMPONENT(EffectDieControl, engine::Component);
void EffectDieControl::Reflect(engine::TypeBuilder<EffectDieControl>& t) {
    t.Field("trailRenderer", &EffectDieControl::trailRenderer)
        .Field("prefabEffectExplore", &EffectDieControl::prefabEffectExplore);
}

void EffectDieControl::SetAactive() {
    if (trailRenderer) trailRenderer->gameObject()->SetActive(true);
    if (prefabEffectExplore && prefabEffectExplore->root()) {
        engine::GameObject* burst = engine::Instantiate(prefabEffectExplore->root(), transform()->position());
        burst->transform()->SetRotation(0.0f);
        // Needed in case the template is stored inactive.
        burst->SetActive(true);
    }
}

void EffectDieControl::SetDeactive() {
    if (trailRenderer) trailRenderer->gameObject()->SetActive(false);
}

} // namespace Tarnwick::Game::Human
