#pragma once
// Small motion helpers the tutorial hints share: the equality they test positions and scales with, a
// straight step towards a target, and the rope watch of the hints that follow the rope.
#include "engine/core/Math.h"

namespace DrawRope {
class RopeControl;
}

namespace Tarnwick::Game::Tutorial {

/// Positions and scales closer than this count as equal.
inline constexpr float _same_distance = 0.00001f;

bool Same(engine::Vec3 a, engine::Vec3 b);
/// A straight step from current towards target of at most maxDelta, landing on it exactly.
engine::Vec3 MoveTowards(engine::Vec3 current, engine::Vec3 target, float maxDelta);

/// True while a level controller exists and is paused: the hints then hold still.
bool IsGamePaused();

/// What a hint that follows the rope should do this frame.
enum class RopeWatch {
    Wait,         ///< paused, or no rope yet: leave everything as it is
    LevelOver,    ///< the level is not running: hide
    RopeComplete, ///< the rope joins the houses
    RopeOpen      ///< the rope is still being drawn
};
RopeWatch WatchRope(const DrawRope::RopeControl* rope);

/// The level's rope controller, taken from the level controller (null outside a play scene).
DrawRope::RopeControl* LevelRope();

} // namespace Tarnwick::Game::Tutorial
