#pragma once
// The burst where a person was killed: plays its particles once, then removes itself.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine {
class ParticleSystem;
}

namespace Tarnwick::Game::Human {

class EffectDieExplosion : public engine::Component {
public:
    ENGINE_REFLECT(EffectDieExplosion);

    float TimeLife() const { return timeLife; }

    void Start() override;
    void Update() override;

protected:
    engine::Ref<engine::ParticleSystem> particle;
    float timeLife = 1.5f;
};

} // namespace Tarnwick::Game::Human
