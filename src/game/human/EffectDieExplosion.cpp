/*
 * Counts a lifetime down and then destroys its own object, taking the time from the particle
 * system's duration at Start, or keeping the field's value, 1.5 seconds by default, when no
 * particle is set.
 */
#include "game/human/EffectDieExplosion.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace Tarnwick::Game::Human {

ENGINE_REGISTER_COMPONENT(EffectDieExplosion, engine::Component);
void EffectDieExplosion::Reflect(engine::TypeBuilder<EffectDieExplosion>& t) {
    t.Field("particle", &EffectDieExplosion::particle).Field("timeLife", &EffectDieExplosion::timeLife);
}

void EffectDieExplosion::Start() {
    if (particle) timeLife = particle->main.duration;
}

void EffectDieExplosion::Update() {
    timeLife -= engine::Time::deltaTime();
    if (timeLife <= 0.0f) engine::Destroy(gameObject());
}

} // namespace Tarnwick::Game::Human
