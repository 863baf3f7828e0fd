/*
 * Switches a laser between a measured beam and a short stub using one clock, cycleTime, which runs
 * through timeLazeActive, then timeLazeDeactive, and returns to 0. The routine begun in Start
 * picks the length from the clock at the end of each unpaused frame, advances it and steps the
 * pictures. Awake fetches the collider, limits the start time and sets the clock beforehand, so
 * IsLazeOn can be asked before the routine's first step.
 */
#include "game/danger/DangerLazeEngineFlicker.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarnwick::Game::Danger {

namespace {
// Equal to the shortest length MeasureLength returns.
constexpr float _stub_length = 0.1f;
}

ENGINE_REGISTER_COMPONENT(DangerLazeEngineFlicker, DangerObject);
void DangerLazeEngineFlicker::Reflect(engine::TypeBuilder<DangerLazeEngineFlicker>& t) {
    t.Field("renderLaze", &DangerLazeEngineFlicker::renderLaze)
        .Field("renderLazeOutlineTop", &DangerLazeEngineFlicker::renderLazeOutlineTop)
        .Field("renderLazeOutlineBot", &DangerLazeEngineFlicker::renderLazeOutlineBot)
        .Field("imgLazes", &DangerLazeEngineFlicker::imgLazes)
        .Field("barrierLayers", &DangerLazeEngineFlicker::barrierLayers)
        .Field("timeLazeActive", &DangerLazeEngineFlicker::timeLazeActive)
        .Field("timeLazeDeactive", &DangerLazeEngineFlicker::timeLazeDeactive)
        .Field("startTimeLaze", &DangerLazeEngineFlicker::startTimeLaze)
        .Field("clipZap", &DangerLazeEngineFlicker::clipZap);
}

void DangerLazeEngineFlicker::OnValidate() {
    // The inner max keeps the upper bound from dropping below 0, which std::clamp does not allow.
    // With 1 second on and 1 off, a start of 3 becomes 2.
    startTimeLaze = std::clamp(startTimeLaze, 0.0f, std::max(0.0f, timeLazeActive + timeLazeDeactive));
}

void DangerLazeEngineFlicker::Awake() {
    boxCollider = GetComponent<engine::BoxCollider2D>();
    OnValidate();
    cycleTime = startTimeLaze;
    // An emitter that starts in its off time shows only the stub from the first physics step on.
    if (!IsLazeOn()) Laze_UpdateDistance();
}

void DangerLazeEngineFlicker::Start() { StartRoutine(UpdateLaze()); }

void DangerLazeEngineFlicker::Update() {
    // The hum stops with the beam behind the pause popup.
    PauseLoop(!IsNotPaused());
}

LazeBeam DangerLazeEngineFlicker::Parts() const {
    return {renderLaze.get(), renderLazeOutlineTop.get(), renderLazeOutlineBot.get(), boxCollider.get()};
}

void DangerLazeEngineFlicker::Laze_UpdateDistance(int barrierMask) {
    if (!boxCollider) return;
    Parts().Resize(LazeBeam::MeasureLength(gameObject(), boxCollider.get(), barrierMask));
}

void DangerLazeEngineFlicker::Laze_UpdateDistance() { Parts().Resize(_stub_length); }

engine::Routine DangerLazeEngineFlicker::UpdateLaze() {
    const int barrierMask = engine::LayerMask::GetMask(barrierLayers);
    LazeBeam::Pictures pictures;
    cycleTime = startTimeLaze;
    while (true) {
        co_await engine::EndOfFrame();
        if (!IsNotPaused()) continue;
        const float dt = engine::Time::deltaTime();
        // With 1 second on and 1 off, clock values up to 1 give the beam and those above 1 the
        // stub; the first value past 2 goes back to exactly 0, dropping the overshoot.
        if (cycleTime <= timeLazeActive) {
            // The reset to 0 is what sets off the zap for the next cycle. An emitter whose start
            // time is 0.5 begins in mid-beam without the sound.
            if (cycleTime <= 0.0f) PlaySound(clipZap, 0.35f);
            Laze_UpdateDistance(barrierMask);
            cycleTime += dt;
        } else {
            Laze_UpdateDistance();
            cycleTime += dt;
            if (cycleTime > timeLazeActive + timeLazeDeactive) cycleTime = 0.0f;
        }
        pictures.Step(imgLazes, Parts());
    }
}

} // namespace Tarnwick::Game::Danger
