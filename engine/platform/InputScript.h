#pragma once
// Scripted input by frame, for headless runs and tests. The file is JSON:
//   {"events": [{"frame": 10, "down": [270, 480]}, {"frame": 20, "move": [300, 500]},
//               {"frame": 30, "up": [300, 500]}, {"frame": 40, "key": "Escape"},
//               {"frame": 41, "text": "abc"}, {"frame": 60, "screenshot": "/tmp/shot.png"}]}
// Frames count from 1, the first frame run. Positions are screen pixels with y from the TOP, as one
// reads them off a screenshot; they become the game's y-from-the-bottom when applied.
// {"frame": 12, "drag": [[270, 480], [400, 300]], "frames": 20} moves the pointer along the points at an
// even speed, one move a frame for 20 frames, the last on the final point; the button is pressed and
// released by separate down/up events, so one press can follow several drags.
// A top-level "seed": 7 seeds the random numbers when the script is set, so a recorded play replays
// the same. Other top-level members are left to the script's author (notes, what it was made for).
// "key" names an SDL key ("Escape", "Return", "AC Back", "A") or "Cancel"; it is pressed and
// released in that frame. "screenshot" saves the frame once it is drawn.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class InputScript {
public:
    /// Limits on what a script may ask for: about 46 hours of frames, a million events in all, and
    /// positions far beyond any screen. A script beyond them is refused whole, with the event and member.
    static constexpr int maxFrame = 10'000'000;
    static constexpr size_t maxEvents = 1'000'000;
    static constexpr double maxCoordinate = 1'000'000.0;

    /// False with error "input script: event N: reason (events[N].member)" for a script it refuses; Load
    /// names the file.
    static bool Parse(const std::string& json, InputScript* out, std::string* error = nullptr);
    static bool Load(const std::string& file, InputScript* out, std::string* error = nullptr);

    /// Feeds this frame's events to Input; returns the screenshots asked for after it.
    std::vector<std::string> Apply(int frame, int screenHeight) const;
    /// The last frame with an event (0 when empty).
    int lastFrame() const;
    size_t size() const { return events_.size(); }
    /// The seed the script asks for, if any.
    std::optional<uint32_t> seed() const { return seed_; }

private:
    enum class Kind { Down, Move, Up, Key, Text, Screenshot };
    struct Event {
        int frame;
        Kind kind;
        Vec2 position;
        int key = 0;
        std::string text;
    };
    std::vector<Event> events_;
    std::optional<uint32_t> seed_;
};

} // namespace engine
