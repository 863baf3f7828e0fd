#pragma once
// Where a person is in a level: waiting, sliding on the rope, dead, or saved.
#include "engine/core/Registry.h"

namespace Tarnwick::Game::Human {

enum class HumanState { Frighten = 0, InRope = 1, Die = 2, Safe = 3 };
ENGINE_ENUM_NAMES(HumanState, {"Frighten", HumanState::Frighten}, {"InRope", HumanState::InRope},
                  {"Die", HumanState::Die}, {"Safe", HumanState::Safe})

} // namespace Tarnwick::Game::Human
