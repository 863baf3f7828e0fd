#pragma once
// A person's death effect: a trail behind the falling body and a burst where it was hit.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine {
class Prefab;
class TrailRenderer;
} // namespace engine

namespace Tarnwick::Game::Human {

class EffectDieControl : public engine::Component {
public:
    ENGINE_REFLECT(EffectDieControl);

    /// Shows the trail and sets off a burst at the person's place.
    virtual void SetAactive();
    /// Hides the trail.
    virtual void SetDeactive();

protected:
    engine::Ref<engine::TrailRenderer> trailRenderer;
    /// The burst template (an EffectDieExplosion).
    std::shared_ptr<engine::Prefab> prefabEffectExplore;
};

} // namespace Tarnwick::Game::Human
