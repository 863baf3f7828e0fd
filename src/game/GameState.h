#pragma once
// The level controller's state: running, paused, or no level being played.
#include "engine/core/Registry.h"

namespace Tarnwick::Game {

enum class GameState { Run = 0, Pause = 1, End = 2 };
ENGINE_ENUM_NAMES(GameState, {"Run", GameState::Run}, {"Pause", GameState::Pause}, {"End", GameState::End})

} // namespace Tarnwick::Game
