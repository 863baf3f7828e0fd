#pragma once
// Small helpers the tutorial hints share: the equality they test positions and scales with, a straight
// step towards a target, switching their pictures and texts, and the rope watch of the hints that follow
// the rope.
#include "engine/core/Math.h"

namespace DrawRope {
class RopeControl;
}
namespace engine {
class SpriteRenderer;
namespace ui {
class Text;
}
} // namespace engine

namespace Tarnwick::Game::Tutorial {

/// Positions and scales closer than this count as equal.
inline constexpr float _same_distance = 0.00001f;

bool Same(engine::Vec3 a, engine::Vec3 b);
/// A straight step from current towards target of at most maxDelta, landing on it exactly.
engine::Vec3 MoveTowards(engine::Vec3 current, engine::Vec3 target, float maxDelta);

/// Shows or hides a hint's picture (nothing when it is not set).
void SwitchOn(engine::SpriteRenderer* sprite, bool on);
/// Shows or hides a hint's text with its object (nothing when it is not set).
void SwitchOn(engine::ui::Text* text, bool on);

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

/// One frame of a hint that follows the rope: seen while the rope is being drawn (or, with
/// whileComplete, once it joins the houses), hidden otherwise, and always hidden when the level is over.
template <class ShowFn, class HideFn>
void FollowRope(RopeWatch watch, bool whileComplete, bool isShown, ShowFn show, HideFn hide) {
    if (watch == RopeWatch::Wait) return;
    if (watch == RopeWatch::LevelOver) {
        hide();
        return;
    }
    const bool wanted = (watch == RopeWatch::RopeComplete) == whileComplete;
    if (wanted && !isShown) show();
    if (!wanted && isShown) hide();
}

/// The level's rope controller, taken from the level controller (null outside a play scene).
DrawRope::RopeControl* LevelRope();

} // namespace Tarnwick::Game::Tutorial
