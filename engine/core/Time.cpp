#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = fixedTime_ = 0.0f;
    timeScale_ = 1.0f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

void Time::BeginFrame(float unscaledSeconds) {
    unscaledSeconds = std::clamp(unscaledSeconds, 0.0f, maximumDeltaTime());
    unscaledDeltaTime_ = unscaledSeconds;
    unscaledTime_ += unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

bool Time::NextFixedStep() {
    // A small tolerance keeps float drift from skipping a step at exactly 50 fps.
    if (timeScale_ <= 0.0f || fixedTime_ + fixedDeltaTime() * timeScale_ > time_ + 1e-5f) return false;
    fixedTime_ += fixedDeltaTime() * timeScale_;
    return true;
}

} // namespace engine
