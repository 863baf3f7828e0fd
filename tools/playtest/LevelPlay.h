#pragma once
// One play of a level in the real story scene, headless, nothing drawn, driven by an input script: the
// same path `lifeline --headless --level L --script F` takes, so a play found here replays there.
#include <cstdint>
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
    int EntryFrame() const { return entered >= 0 ? entered : sent; }
};

struct Outcome {
    Tarnwick::Game::LevelReport report;
    bool started = false;
    int runFrame = -1;      // the frame the level started running
    int completeFrame = -1; // the rope first complete
    int endFrame = -1;
    int frames = 0;
    std::vector<Person> people;
    std::string error;
};

/// The level as the playtester sees it when it starts.
struct Survey {
    bool ok = false;
    std::string error;
    int runFrame = -1;
    engine::Vec2 handle, end;
    float nutRadius = 0.32f;
    ScreenMap screen;
    PlayArea area;
    std::vector<Obstacle> obstacles;
    std::vector<Route> routes;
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
    int routes = 8;
    /// Draw every frame (only to measure what drawing costs; plays come out the same).
    bool render = false;
};

class LevelPlay {
public:
    LevelPlay(std::string level, PlayOptions options) : level_(std::move(level)), options_(options) {}

    /// Starts the level without input and reads its shape; finds the candidate routes.
    Survey Look() const;
    /// Plays the script from a fresh start of the program's state, to the level's end or the frame limit.
    Outcome Play(const engine::InputScript& script) const;
    Outcome Play(const Plan& plan, const ScreenMap& screen) const;

    const std::string& level() const { return level_; }
    const PlayOptions& options() const { return options_; }

private:
    std::string level_;
    PlayOptions options_;
};

} // namespace playtest
