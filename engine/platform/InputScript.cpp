/*
 * Turns a JSON script of input events into a list sorted by frame, then replays it into Input one
 * frame at a time. Load reads the file and hands its text to Parse, which checks each event,
 * expands a drag into one move per frame and gives out the result only when the whole script is
 * accepted. The helpers refuse a bad value by throwing, and Parse turns that into its false return
 * and message. Apply then feeds one frame's events to Input and returns the screenshots due in it.
 */
#include "engine/platform/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

// A refusal that names the member it is about: "events[3].frames: ...".
struct ScriptError : std::runtime_error {
    ScriptError(const std::string& member, const std::string& why)
        : std::runtime_error(why), member(member) {}
    // Empty when the refusal concerns the event as a whole; Parse then leaves out the
    // "(events[N].member)" ending.
    std::string member;
};

float Coordinate(const Json& v, const char* member) {
    if (!v.is_number()) throw ScriptError(member, "a position is [x, y] in pixels");
    double d = v.get<double>();
    // NaN would pass the fabs comparison, since comparing it gives false, so finiteness is tested
    // on its own.
    if (!std::isfinite(d) || std::fabs(d) > InputScript::maxCoordinate)
        throw ScriptError(member, "a position lies within " +
                                      std::to_string(int(InputScript::maxCoordinate)) +
                                      " pixels of the origin");
    return static_cast<float>(d);
}

Vec2 Point(const Json& v, const char* member) {
    if (!v.is_array() || v.size() != 2) throw ScriptError(member, "a position is [x, y] in pixels");
    return {Coordinate(v[0], member), Coordinate(v[1], member)};
}

// A whole number in [lo, hi]; 3.0 counts, 3.5 and 1e30 do not.
// what: the refusal, followed by the range ("frames count", "a drag lasts").
int Count(const Json& e, const char* member, int lo, int hi, const char* what) {
    // Callers check that the member exists first, since at() throws when it is missing.
    const Json& v = e.at(member);
    std::optional<long long> n;
    if (v.is_number_unsigned()) {
        // Compared while still unsigned, because a value beyond long long would turn negative when
        // converted. Too large a number leaves n empty and is refused below.
        if (v.get<unsigned long long>() <= static_cast<unsigned long long>(hi)) n = v.get<long long>();
    } else if (v.is_number_integer()) {
        n = v.get<long long>();
    } else if (v.is_number_float() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= hi &&
               v.get<double>() == std::floor(v.get<double>())) {
        // The value is already bounded by hi here; casting a double outside the integer's range is
        // undefined. 3.0 gives 3.
        n = static_cast<long long>(v.get<double>());
    }
    if (!n || *n < lo || *n > hi)
        throw ScriptError(member, std::string(what) + " from " + std::to_string(lo) + " to " +
                                      std::to_string(hi) + ", in whole numbers");
    return static_cast<int>(*n);
}

const std::string& Text(const Json& e, const char* member) {
    const Json& v = e.at(member);
    if (!v.is_string()) throw ScriptError(member, "a text");
    // The reference points into the parsed document, so it must be copied to outlive it.
    return v.get_ref<const std::string&>();
}

int KeyNamed(const std::string& name) {
    // Tested before SDL's lookup, so these two names keep this meaning whatever SDL makes of them.
    if (name == "Cancel") return SDLK_ESCAPE;
    if (name == "Back") return SDLK_AC_BACK;
    SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
    if (k == SDLK_UNKNOWN) throw std::runtime_error("unknown key \"" + name + "\"");
    return k;
}

// Moves along a polyline at an even speed, one move a frame, the last one exactly on the final point.
// room: how many more events the script may hold.
std::vector<std::pair<int, Vec2>> DragMoves(const Json& e, int frame, size_t room) {
    std::vector<std::pair<int, Vec2>> out;
    const Json& path = e["drag"];
    if (!path.is_array() || path.empty() || path.size() > InputScript::maxEvents)
        throw ScriptError("drag", "a list of [x, y] points");
    std::vector<Vec2> points;
    for (const Json& p : path) points.push_back(Point(p, "drag"));
    // The last move must still fall on a frame a script may name, and the script stay within its events.
    const int most = static_cast<int>(std::min<size_t>(InputScript::maxFrame - frame + 1, room));
    if (most < 1)
        throw ScriptError("drag",
                          "a script holds at most " + std::to_string(InputScript::maxEvents) + " events");
    // Without "frames" the drag is a single move straight to the final point.
    const int frames = e.contains("frames") ? Count(e, "frames", 1, most, "a drag lasts (in frames)") : 1;
    // Path length from the first point to each point: legs of 30 and 10 pixels give {0, 30, 40}.
    std::vector<float> at{0};
    for (size_t i = 1; i < points.size(); ++i)
        at.push_back(at.back() + Vec2::Distance(points[i - 1], points[i]));
    const float total = at.back();
    for (int k = 1; k <= frames; ++k) {
        Vec2 p = points.back();
        // The last move takes the final point itself, so rounding cannot miss it. A total above 0
        // also means there are at least two points, which the search from i = 1 needs.
        if (k < frames && total > 0) {
            // With lengths {0, 30, 40} and 4 frames, s is 10, 20, 30: a third, two thirds and the
            // end of the first leg. The fourth move is the final point.
            float s = total * static_cast<float>(k) / static_cast<float>(frames);
            size_t i = 1;
            while (i + 1 < points.size() && at[i] < s) ++i;
            float leg = at[i] - at[i - 1];
            p = leg > 0 ? Vec2::Lerp(points[i - 1], points[i], (s - at[i - 1]) / leg) : points[i];
        }
        // The first move falls on the drag's own frame, so 20 frames from frame 12 cover 12 to 31.
        out.emplace_back(frame + k - 1, p);
    }
    return out;
}

} // namespace

bool InputScript::Parse(const std::string& json, InputScript* out, std::string* error) {
    InputScript script;
    // Declared outside the try so that the handlers can name the event being read.
    size_t at = 0;
    try {
        std::string why;
        std::optional<Json> doc = ParseJson(json, &why);
        if (!doc) throw std::runtime_error(why);
        if (!doc->is_object() || !doc->contains("events")) throw std::runtime_error("no \"events\" list");
        if (doc->contains("seed")) {
            const Json& seed = (*doc)["seed"];
            // Unlike Count, this refuses 7.0: the seed must be written as an integer.
            if (!seed.is_number_integer() || seed.get<long long>() < 0 ||
                seed.get<long long>() > 0xFFFFFFFFll)
                throw std::runtime_error("\"seed\" is a whole number from 0 to 4294967295");
            script.seed_ = seed.get<uint32_t>();
        }
        const Json& events = (*doc)["events"];
        if (!events.is_array()) throw std::runtime_error("\"events\" is a list");
        for (; at < events.size(); ++at) {
            const Json& e = events[at];
            if (!e.is_object() || !e.contains("frame"))
                throw ScriptError("", "an event is {\"frame\": N, ...}");
            Event ev{Count(e, "frame", 1, maxFrame, "frames count"), Kind::Move, {}, 0, {}};
            // The first member found in this order decides the kind; an event with both "down" and
            // "up" is only a down.
            if (e.contains("down")) {
                ev.kind = Kind::Down;
                ev.position = Point(e["down"], "down");
            } else if (e.contains("move")) {
                ev.kind = Kind::Move;
                ev.position = Point(e["move"], "move");
            } else if (e.contains("drag")) {
                // The subtraction cannot wrap, since the list never grows past maxEvents.
                // DragMoves stays within that room, so the continue below may skip the size check.
                auto moves = DragMoves(e, ev.frame, maxEvents - script.events_.size());
                for (auto& [frame, p] : moves) script.events_.push_back({frame, Kind::Move, p, 0, {}});
                continue;
            } else if (e.contains("up")) {
                ev.kind = Kind::Up;
                ev.position = Point(e["up"], "up");
            } else if (e.contains("key")) {
                ev.kind = Kind::Key;
                try {
                    ev.key = KeyNamed(Text(e, "key"));
                } catch (const ScriptError&) {
                    // ScriptError is a std::exception too, so it is caught first; Text's refusal
                    // already names the member.
                    throw;
                } catch (const std::exception& unknown) {
                    throw ScriptError("key", unknown.what());
                }
            } else if (e.contains("text")) {
                ev.kind = Kind::Text;
                ev.text = Text(e, "text");
            } else if (e.contains("screenshot")) {
                ev.kind = Kind::Screenshot;
                ev.text = Text(e, "screenshot");
            } else {
                throw ScriptError("", "an event has one of down, move, up, drag, key, text, screenshot");
            }
            if (script.events_.size() >= maxEvents)
                throw ScriptError("", "a script holds at most " + std::to_string(maxEvents) + " events");
            script.events_.push_back(std::move(ev));
        }
    } catch (const ScriptError& e) {
        // A "frame" of 0 in the fourth event gives "input script: event 3: frames count from 1 to
        // 10000000, in whole numbers (events[3].frame)".
        if (error)
            *error = "input script: event " + std::to_string(at) + ": " + e.what() +
                     (e.member.empty() ? "" : " (events[" + std::to_string(at) + "]." + e.member + ")");
        return false;
    } catch (const std::exception& e) {
        if (error) *error = "input script: event " + std::to_string(at) + ": " + e.what();
        return false;
    }
    // Events may be written in any order, but Apply's search and lastFrame need them by frame. A
    // stable sort keeps the written order within a frame, so a down listed before an up is still
    // applied first.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    *out = std::move(script);
    return true;
}

bool InputScript::Load(const std::string& file, InputScript* out, std::string* error) {
    std::string text, why;
    if (!Files::ReadText(file, text, &why)) {
        if (error) *error = "cannot read the input script " + file + ": " + why;
        return false;
    }
    if (Parse(text, out, &why)) return true;
    if (error) *error = file + ": " + why;
    return false;
}

std::vector<std::string> InputScript::Apply(int frame, int screenHeight) const {
    std::vector<std::string> shots;
    // No position is kept between calls, so a frame can be applied in any order or again.
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const Event& e, int f) { return e.frame < f; });
    for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
        // Flips y to count from the bottom: on a screen 960 high, 100 from the top becomes 860.
        Vec2 p{it->position.x, static_cast<float>(screenHeight) - it->position.y};
        switch (it->kind) {
        case Kind::Down:
            Input::PointerDown(p);
            break;
        case Kind::Move:
            Input::PointerMove(p);
            break;
        case Kind::Up:
            Input::PointerUp(p);
            break;
        case Kind::Key:
            Input::KeyDown(it->key);
            Input::KeyUp(it->key);
            break;
        case Kind::Text:
            Input::Text(it->text);
            break;
        case Kind::Screenshot:
            shots.push_back(it->text);
            break;
        }
    }
    return shots;
}

// The list is sorted, so the last event has the highest frame; a drag counts up to its final move.
int InputScript::lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

} // namespace engine
