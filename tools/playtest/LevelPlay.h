#pragma once
// One play of a level in the real story scene, headless, nothing drawn, driven by an input script: the
// same path `lifeline --headless --level L --script F` takes, so a play found here replays there.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/platform/InputScript.h"
#include "game/LevelReport.h"
#include "tools/playtest/Routes.h"

namespace playtest {

/// World points to script pixels (y from the top) through the play camera.
struct ScreenMap {
    engine::Vec2 origin; // screen pixels (y from the bottom) of world (0, 0)
    float pixelsPerUnit = 96.0f;
    int width = 540, height = 960;
    engine::Vec2 ToScript(engine::Vec2 world) const;
};

/// A finger held from frame down to frame up.
struct Hold {
    int down = 0, up = 0;
};

/// What the playtester does in one play: draw the rope along a route, then hold and release.
struct Plan {
    uint32_t seed = 1;
    std::vector<engine::Vec2> route;
    /// Frame of the press on the handle; the drag follows at dragSpeed units a frame.
    int dragFrame = 0;
    float dragSpeed = 0.2f;
    engine::Vec2 holdAt;
    std::vector<Hold> holds;

    int DragFrames() const;
    /// The frame the finger leaves the handle (after the drag and a short wait for it to arrive).
    int ReleaseFrame() const;
    /// The replayable script; notes go in as top-level members the game ignores.
    engine::Json ToScript(const ScreenMap& screen, const engine::Json& notes = engine::Json::object()) const;
};

/// A script as text, one event a line.
std::string ScriptText(const engine::Json& script);

/// One person's part in a play, by frame.
struct Person {
    int sent = -1;    // first frame seen on the way to the rope
    int entered = -1; // first frame seen on the rope
    bool died = false;
    bool safe = false;
    bool follower = false; // waited on a block
    engine::Vec2 diedAt;
    int EntryFrame() const { return entered >= 0 ? entered : sent; }
};

/// How a play reaches its level.
struct Stage {
    std::string scene = "Story";
    /// A story level played in place of the selection (empty: the progress file's selection).
    std::string storyLevel;
    /// Written as the data folder's progress file before the start (null: none).
    engine::Json progress;
    /// A data folder kept from play to play (empty: a fresh scratch folder for each play).
    std::string dataDir;

    /// A story level in the story scene; a challenge level in its challenge's scene, opened and selected
    /// through the progress file (as a player who reached it would find it).
    static Stage ForLevel(const std::string& level);
    /// The members a saved play carries so that the game can replay it.
    engine::Json Notes() const;
};

struct Outcome {
    Tarnwick::Game::LevelReport report;
    bool started = false;
    int runFrame = -1;      // the frame the level started running
    int completeFrame = -1; // the rope first complete
    int endFrame = -1;
    int frames = 0;
    std::vector<Person> people;
    /// Multi-part levels: the frame each part after the first began.
    std::vector<int> partFrames;
    /// The longest rope any part used.
    float longestRope = 0.0f;
    std::string error;
};

/// The level as the playtester sees it when it starts.
struct Survey {
    bool ok = false;
    std::string error;
    int runFrame = -1;
    /// The frame the level was looked at (a later part: once the script had played up to it).
    int lookFrame = -1;
    engine::Vec2 handle, end;
    float nutRadius = 0.32f;
    ScreenMap screen;
    PlayArea area;
    std::vector<Obstacle> obstacles;
    std::vector<Route> routes;
    /// People waiting on blocks, who join only a slide that passes near them.
    std::vector<engine::Vec2> stranded;
    /// Routes that pass by the stranded people on their way (tried when the others fall short).
    std::vector<Route> visits;
    /// The level as it starts: people and the counts the stars need.
    Tarnwick::Game::LevelReport report;
    /// A point to hold the finger on: inside the rescue band, away from the handle.
    engine::Vec2 holdAt;
};

struct PlayOptions {
    int width = 540, height = 960;
    uint32_t seed = 1;
    /// Frames a play may last at most (60 a second).
    int maxFrames = 60 * 240;
    int routes = 16;
    /// Draw every frame (only to measure what drawing costs; plays come out the same).
    bool render = false;
    /// Frames played on after the level's end (the win's record reaches the progress file).
    int afterEnd = 0;
    /// Multi-part levels: end the play once this part begins (-1: play to the level's end).
    int untilPart = -1;
};

class LevelPlay {
public:
    LevelPlay(std::string level, PlayOptions options)
        : level_(std::move(level)), options_(options), stage_(Stage::ForLevel(level_)) {}
    LevelPlay(std::string level, PlayOptions options, Stage stage)
        : level_(std::move(level)), options_(options), stage_(std::move(stage)) {}

    /// Starts the level without input and reads its shape; finds the candidate routes.
    Survey Look() const;
    /// The same after the script's events up to frame `at` (a later part of a multi-part level); legs
    /// passing near the `avoid` points (where people died in earlier plays) cost as much as hazards.
    Survey LookAt(const engine::InputScript& script, int at,
                  const std::vector<engine::Vec2>& avoid = {}) const;
    /// Plays the script from a fresh start of the program's state, to the level's end or the frame limit.
    Outcome Play(const engine::InputScript& script) const;
    Outcome Play(const Plan& plan, const ScreenMap& screen) const;
    /// A saved play. One with a "start" (the frame its level started running when it was made) counts
    /// its events from the level's start, so a level that now starts sooner or later plays the same;
    /// without one its frames count from the program's start, as `--script` reads them.
    Outcome PlaySaved(const engine::Json& play) const;

    const std::string& level() const { return level_; }
    const PlayOptions& options() const { return options_; }
    const Stage& stage() const { return stage_; }

private:
    /// Makes the script once the level runs (at runFrame); error set when it cannot.
    using LateScript = std::function<engine::InputScript(int runFrame, std::string* error)>;
    Outcome Run(const engine::InputScript* script, const LateScript& late, uint32_t seed) const;

    std::string level_;
    PlayOptions options_;
    Stage stage_;
};

} // namespace playtest
