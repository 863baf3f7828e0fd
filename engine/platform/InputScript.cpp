#include "engine/platform/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

Vec2 Point(const Json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw std::runtime_error("a position is [x, y] in pixels");
    return {v[0].get<float>(), v[1].get<float>()};
}

int KeyNamed(const std::string& name) {
    if (name == "Cancel") return SDLK_ESCAPE;
    if (name == "Back") return SDLK_AC_BACK;
    SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
    if (k == SDLK_UNKNOWN) throw std::runtime_error("unknown key \"" + name + "\"");
    return k;
}

// Moves along a polyline at an even speed, one move a frame, the last one exactly on the final point.
std::vector<std::pair<int, Vec2>> DragMoves(const Json& e, int frame) {
    std::vector<std::pair<int, Vec2>> out;
    const Json& path = e["drag"];
    if (!path.is_array() || path.empty()) throw std::runtime_error("\"drag\" is a list of [x, y] points");
    std::vector<Vec2> points;
    for (const Json& p : path) points.push_back(Point(p));
    int frames = e.contains("frames") ? e["frames"].get<int>() : 1;
    if (frames < 1) throw std::runtime_error("a drag lasts at least 1 frame");
    std::vector<float> at{0};
    for (size_t i = 1; i < points.size(); ++i)
        at.push_back(at.back() + Vec2::Distance(points[i - 1], points[i]));
    const float total = at.back();
    for (int k = 1; k <= frames; ++k) {
        Vec2 p = points.back();
        if (k < frames && total > 0) {
            float s = total * static_cast<float>(k) / static_cast<float>(frames);
            size_t i = 1;
            while (i + 1 < points.size() && at[i] < s) ++i;
            float leg = at[i] - at[i - 1];
            p = leg > 0 ? Vec2::Lerp(points[i - 1], points[i], (s - at[i - 1]) / leg) : points[i];
        }
        out.emplace_back(frame + k - 1, p);
    }
    return out;
}

} // namespace

bool InputScript::Parse(const std::string& json, InputScript* out, std::string* error) {
    InputScript script;
    size_t at = 0;
    try {
        Json doc = Json::parse(json);
        const Json& events = doc.at("events");
        if (!events.is_array()) throw std::runtime_error("\"events\" is an array");
        for (; at < events.size(); ++at) {
            const Json& e = events[at];
            Event ev{e.at("frame").get<int>(), Kind::Move, {}, 0, {}};
            if (ev.frame < 1) throw std::runtime_error("frames count from 1");
            if (e.contains("down")) {
                ev.kind = Kind::Down;
                ev.position = Point(e["down"]);
            } else if (e.contains("move")) {
                ev.kind = Kind::Move;
                ev.position = Point(e["move"]);
            } else if (e.contains("drag")) {
                for (auto& [frame, p] : DragMoves(e, ev.frame))
                    script.events_.push_back({frame, Kind::Move, p, 0, {}});
                continue;
            } else if (e.contains("up")) {
                ev.kind = Kind::Up;
                ev.position = Point(e["up"]);
            } else if (e.contains("key")) {
                ev.kind = Kind::Key;
                ev.key = KeyNamed(e["key"].get<std::string>());
            } else if (e.contains("text")) {
                ev.kind = Kind::Text;
                ev.text = e["text"].get<std::string>();
            } else if (e.contains("screenshot")) {
                ev.kind = Kind::Screenshot;
                ev.text = e["screenshot"].get<std::string>();
            } else {
                throw std::runtime_error("an event has one of down, move, up, drag, key, text, screenshot");
            }
            script.events_.push_back(std::move(ev));
        }
    } catch (const std::exception& e) {
        if (error) *error = "input script: event " + std::to_string(at) + ": " + e.what();
        return false;
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    *out = std::move(script);
    return true;
}

bool InputScript::Load(const std::string& file, InputScript* out, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read the input script " + file;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (Parse(text.str(), out, error)) return true;
    if (error) *error = file + ": " + *error;
    return false;
}

std::vector<std::string> InputScript::Apply(int frame, int screenHeight) const {
    std::vector<std::string> shots;
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const Event& e, int f) { return e.frame < f; });
    for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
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

int InputScript::lastFrame() const {
    return events_.empty() ? 0 : events_.back().frame;
}

} // namespace engine
