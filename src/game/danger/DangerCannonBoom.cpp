/*
 * Carries a ball from launch to explosion and back to its cannon. Init resets the state and
 * applies the impulses, and Update burns down timeLife. Both the end of that life and a hit on a
 * person lead to OnHit_Human, which freezes the ball and plays the explosion; when that finishes,
 * DestroyBoom returns it for another launch, or destroys it if it has no cannon.
 */
#include "game/danger/DangerCannonBoom.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/danger/DangerCannon.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(DangerCannonBoom, DangerObject);
void DangerCannonBoom::Reflect(engine::TypeBuilder<DangerCannonBoom>& t) {
    t.Field("dangerCannon", &DangerCannonBoom::dangerCannon)
        .Field("spriteDefault", &DangerCannonBoom::spriteDefault)
        .Field("explosionSprites", &DangerCannonBoom::explosionSprites)
        .Field("velocitySprite", &DangerCannonBoom::velocitySprite)
        .Field("clipExplosion", &DangerCannonBoom::clipExplosion);
}

engine::SpriteRenderer* DangerCannonBoom::Render() {
    // Looked up on first use and kept; while the reference is null, each call searches again.
    if (!render) render = GetComponent<engine::SpriteRenderer>();
    return render.get();
}

engine::Rigidbody2D* DangerCannonBoom::Rigid2D() {
    if (!rigid2D) rigid2D = GetComponent<engine::Rigidbody2D>();
    return rigid2D.get();
}

void DangerCannonBoom::Init(float life, engine::Vec2 force, float minTorque, float maxTorque) {
    // A life of zero or less means no fuse: Update returns at once, and only a call to OnHit_Human
    // sets the ball off.
    timeLife = life;
    isExplosion = false;
    isEnable = true;
    if (engine::SpriteRenderer* r = Render()) r->SetSprite(spriteDefault);
    if (engine::Rigidbody2D* body = Rigid2D()) {
        // The last explosion left a reused body frozen, so it must be freed before the impulses or
        // it would not move.
        body->SetConstraints(engine::RigidbodyConstraints2D::None);
        body->AddForce(force, engine::ForceMode2D::Impulse);
        body->AddTorque(engine::Random::Range(minTorque, maxTorque), engine::ForceMode2D::Impulse);
    }
}

void DangerCannonBoom::DestroyBoom() {
    if (dangerCannon) {
        dangerCannon->DestroyBoom(this);
    } else {
        engine::Destroy(gameObject());
    }
}

void DangerCannonBoom::Update() {
    // No controller check: the pause popup stops the clock, and with it the fuse.
    if (isExplosion || timeLife <= 0.0f) return;
    timeLife -= engine::Time::deltaTime();
    if (timeLife <= 0.0f) OnHit_Human();
}

void DangerCannonBoom::OnHit_Human() {
    // Lets one explosion run per launch. A second would start another animation and hand the same
    // ball back twice.
    if (isExplosion) return;
    isExplosion = true;
    if (engine::Rigidbody2D* body = Rigid2D()) {
        // Stops and pins the ball so that it explodes where it was hit.
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
        body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    }
    PlaySound(clipExplosion, 0.8f);
    StartRoutine(ExplosionAnimation(
        Render(), explosionSprites, velocitySprite, [] { return IsNotPaused(); },
        [this] {
            // Runs when the animation reports its end. Until then the ball stays active and out of
            // the pool.
            isEnable = false;
            DestroyBoom();
        }));
}

} // namespace Tarnwick::Game::Danger
