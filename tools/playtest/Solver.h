#pragma once
// Finds a play that wins a level: rope routes around the barriers, then a hold pattern whose releases
// step over the moments that killed people in earlier plays. Keeps the best play it saw.
#include <string>

#include "engine/core/Json.h"
#include "tools/playtest/LevelPlay.h"

namespace playtest {

struct SolveOptions {
    PlayOptions play;
    /// Plays per level at most (the look at the level not counted).
    int budget = 60;
    /// Stop at the first play with three stars (otherwise also look for fewer deaths).
    bool stopAtThreeStars = true;
    /// A script saved earlier: tried first, kept when it still reaches the goal.
    std::string knownScript;
    bool wantThreeStars = false;
    /// Each play's route and outcome on stderr (to see why a level is not proven).
    bool explain = false;
};

struct SolveResult {
    std::string level;
    bool winnable = false;
    Tarnwick::Game::LevelReport best;
    int runs = 0;
    /// Seconds of play simulated, over all runs.
    double simulated = 0;
    std::string reason;  // why the level is not winnable, or where the play came from
    engine::Json script; // the best play, replayable with --script
    size_t routePoints = 0;
    size_t holds = 0;

    engine::Json ToJson() const;
};

SolveResult Solve(const std::string& level, const SolveOptions& options);

} // namespace playtest
