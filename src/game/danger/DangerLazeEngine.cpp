/*
 * Keeps a laser beam fitted to the first barrier ahead through one endless routine begun in Start.
 * At the end of each unpaused frame the routine measures the beam, resizes it and steps its
 * pictures through LazeBeam. Awake has to fetch the collider first, since Laze_UpdateDistance does
 * nothing without it.
 */
#include "game/danger/DangerLazeEngine.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(DangerLazeEngine, DangerObject);
void DangerLazeEngine::Reflect(engine::TypeBuilder<DangerLazeEngine>& t) {
    t.Field("renderLaze", &DangerLazeEngine::renderLaze)
        .Field("renderLazeOutlineTop", &DangerLazeEngine::renderLazeOutlineTop)
        .Field("renderLazeOutlineBot", &DangerLazeEngine::renderLazeOutlineBot)
        .Field("imgLazes", &DangerLazeEngine::imgLazes)
        .Field("barrierLayers", &DangerLazeEngine::barrierLayers);
}

void DangerLazeEngine::Awake() { boxCollider = GetComponent<engine::BoxCollider2D>(); }

void DangerLazeEngine::Start() { StartRoutine(UpdateLaze()); }

void DangerLazeEngine::Update() {
    // The hum stops with the beam behind the pause popup.
    PauseLoop(!IsNotPaused());
}

// Built anew for each use, because the raw pointers are only borrowed from the references held
// here.
LazeBeam DangerLazeEngine::Parts() const {
    return {renderLaze.get(), renderLazeOutlineTop.get(), renderLazeOutlineBot.get(), boxCollider.get()};
}

void DangerLazeEngine::Laze_UpdateDistance(int barrierMask) {
    if (!boxCollider) return;
    Parts().Resize(LazeBeam::MeasureLength(gameObject(), boxCollider.get(), barrierMask));
}

engine::Routine DangerLazeEngine::UpdateLaze() {
    // Resolved once, so later edits to barrierLayers do not reach a running beam.
    const int barrierMask = engine::LayerMask::GetMask(barrierLayers);
    LazeBeam::Pictures pictures;
    while (true) {
        // Waiting before the pause test means the continue below still gives up the frame instead
        // of spinning.
        co_await engine::EndOfFrame();
        if (!IsNotPaused()) continue;
        Laze_UpdateDistance(barrierMask);
        pictures.Step(imgLazes, Parts());
    }
}

} // namespace Tarnwick::Game::Danger
