#pragma once
// A house's role: the burning one people leave, or the safe one they reach.
#include "engine/core/Registry.h"

namespace Tarnwick::Game::House {

enum class LandState { Danger = 0, Safe = 1 };
ENGINE_ENUM_NAMES(LandState, {"Danger", LandState::Danger}, {"Safe", LandState::Safe})

} // namespace Tarnwick::Game::House
