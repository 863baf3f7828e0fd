/*
 * Plays a mine's explosion on its first hit, then destroys the object. isExplosion is not cleared
 * again, so further hits do nothing, while isEnable stays as it was until the pictures are done.
 */
#include "game/danger/DangerMine.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(DangerMine, DangerObject);
void DangerMine::Reflect(engine::TypeBuilder<DangerMine>& t) {
    t.Field("explosions", &DangerMine::explosions)
        .Field("velocity", &DangerMine::velocity)
        .Field("clipExplosion", &DangerMine::clipExplosion);
}

engine::SpriteRenderer* DangerMine::Render() {
    if (!render) render = GetComponent<engine::SpriteRenderer>();
    return render.get();
}

void DangerMine::OnHit_Human() {
    if (isExplosion) return;
    isExplosion = true;
    PlaySound(clipExplosion, 0.8f);
    // IsNotPaused lets the explosion play even with no level controller, where the bullet's would
    // hold.
    StartRoutine(ExplosionAnimation(
        Render(), explosions, velocity, [] { return IsNotPaused(); },
        [this] {
            isEnable = false;
            engine::Destroy(gameObject());
        }));
}

} // namespace Tarnwick::Game::Danger
