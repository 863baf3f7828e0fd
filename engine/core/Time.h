#pragma once
// Frame time, scaled and unscaled, the time scale and the fixed physics step.

namespace engine {

class Time {
public:
    /// Scaled seconds of this frame (the fixed step inside FixedUpdate).
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime() * timeScale_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float time() { return time_; }
    static float unscaledTime() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    static float fixedDeltaTime() { return 0.02f; }
    static int frameCount() { return frameCount_; }
    /// The longest frame the game simulates; slower frames are clamped so physics cannot spiral.
    static float maximumDeltaTime() { return 1.0f / 3.0f; }

    /// Resets every clock (a new world, a test).
    static void Reset();
    /// Starts a frame of the given real duration.
    static void BeginFrame(float unscaledSeconds);
    /// Whether fixed steps remain for this frame; advances the fixed clock when true.
    static bool NextFixedStep();
    static void SetInFixedStep(bool inside) { inFixedStep_ = inside; }
    static float fixedTime() { return fixedTime_; }

private:
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float time_ = 0.0f;
    static inline float unscaledTime_ = 0.0f;
    static inline float timeScale_ = 1.0f;
    static inline float fixedTime_ = 0.0f;
    static inline int frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

} // namespace engine
