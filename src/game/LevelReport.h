#pragma once
// What the level being played has come to, read off the level controller: for headless runs, the
// playtester and anyone who wants one line about a play.
#include <string>

namespace Tarnwick::Game {

struct LevelReport {
    /// A level controller with a level exists.
    bool loaded = false;
    /// The level has started and is no longer running (won or lost).
    bool ended = false;
    bool won = false;
    int stars = 0;
    int saved = 0;
    int dead = 0;
    /// People in the level (starting house and blocks) and the counts for one, two and three stars.
    int people = 0;
    int needed1 = 0, needed2 = 0, needed3 = 0;
    /// Seconds of play and the rope's length.
    float time = 0.0f;
    float rope = 0.0f;
    std::string level;
    /// The controller's mode ("NORMAL MODE", "TIME LIMIT", ...).
    std::string mode;
    /// A challenge's limits (-1: none): seconds allowed, rope allowed.
    float limitTime = -1.0f;
    float limitRope = -1.0f;
    /// Multi-part levels: the part being played (0-based) and how many there are (1 elsewhere).
    int part = 0;
    int parts = 1;

    /// The level controller's state now (story or challenge); loaded false outside a play scene.
    static LevelReport Read();
    /// One JSON object on one line.
    std::string ToJson() const;
};

} // namespace Tarnwick::Game
