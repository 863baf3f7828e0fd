#pragma once
// The breathing of the tutorial texts: their scale swings between 0.6 and 0.8 of the authored size.
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace Tarnwick::Game::Tutorial {

inline constexpr float _pulse_speed = 0.3f;
inline constexpr float _pulse_min = 0.6f;
inline constexpr float _pulse_max = 0.8f;

/// Pulses text every frame for as long as keepGoing says so (or forever when it is empty).
engine::Routine Anim_Text(engine::Ref<engine::Transform> text, std::function<bool()> keepGoing);

} // namespace Tarnwick::Game::Tutorial
