#include "tools/playtest/Solver.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace playtest {

using engine::Json;

namespace {

// Better: won, more stars, more saved, fewer dead, sooner.
bool Better(const Tarnwick::Game::LevelReport& a, const Tarnwick::Game::LevelReport& b) {
    if (a.won != b.won) return a.won;
    if (a.stars != b.stars) return a.stars > b.stars;
    if (a.saved != b.saved) return a.saved > b.saved;
    if (a.dead != b.dead) return a.dead < b.dead;
    return a.time < b.time;
}

bool Goal(const Tarnwick::Game::LevelReport& r, bool threeStars) {
    return r.won && (!threeStars || r.stars == 3);
}

// Frames the camera is given to climb to a new part before the playtester looks at it.
constexpr int _part_settle_frames = 45;

struct Window {
    int from, to; // frames without a finger on the screen, inclusive
};

std::vector<Hold> HoldsAround(std::vector<Window> windows, int start, int last) {
    std::sort(windows.begin(), windows.end(),
              [](const Window& a, const Window& b) { return a.from < b.from; });
    std::vector<Hold> holds;
    int at = start;
    for (const Window& w : windows) {
        if (w.to < at) continue;
        // A press and its release need a frame each.
        if (w.from - 1 > at) holds.push_back({at, w.from - 1});
        at = std::max(at, w.to + 1);
    }
    if (at < last) holds.push_back({at, last});
    return holds;
}

// Adds a pause around each entry that ended in a death; an entry next to a pause widens it.
bool LearnFrom(const Outcome& out, std::vector<Window>& windows, int after) {
    bool changed = false;
    for (const Person& p : out.people) {
        if (!p.died || p.follower) continue;
        const int e = p.EntryFrame();
        if (e < after) continue; // a death of an earlier part
        bool widened = false;
        for (Window& w : windows) {
            if (e >= w.from - 4 && e <= w.from) {
                w.from = e - 6;
                widened = changed = true;
            } else if (e <= w.to + 4 && e >= w.to) {
                w.to = e + 6;
                widened = changed = true;
            } else if (e > w.from && e < w.to) {
                widened = true; // entered inside a pause: nothing more to learn here
            }
            if (widened) break;
        }
        if (!widened) {
            windows.push_back({e - 5, e + 5});
            changed = true;
        }
    }
    return changed;
}

void Trim(Json& script, int endFrame) {
    // Events after the level's end would reach whatever the game shows next.
    Json kept = Json::array();
    bool holding = false;
    Json lastDown;
    for (const Json& e : script["events"]) {
        if (e["frame"].get<int>() > endFrame) continue;
        if (e.contains("down")) holding = true, lastDown = e["down"];
        if (e.contains("up")) holding = false;
        kept.push_back(e);
    }
    if (holding) kept.push_back({{"frame", endFrame + 1}, {"up", lastDown}});
    script["events"] = kept;
}

struct PartResult {
    bool have = false;
    Tarnwick::Game::LevelReport best;
    Json script;
    /// The frame the next part began (-1: it did not).
    int partFrame = -1;
};

// The earlier parts' events, then this plan's.
Json Compose(const Json& prefix, const Plan& plan, const ScreenMap& screen, const Json& notes) {
    Json doc = plan.ToScript(screen, notes);
    Json events = prefix;
    for (const Json& e : doc["events"]) events.push_back(e);
    doc["events"] = events;
    return doc;
}

// Ends every hold by the frame the next part began: the finger is lifted as the camera climbs.
void LiftBy(Json& script, int frame) {
    Json kept = Json::array();
    bool holding = false;
    Json lastDown;
    for (const Json& e : script["events"]) {
        if (e["frame"].get<int>() > frame) continue;
        if (e.contains("down")) holding = true, lastDown = e["down"];
        if (e.contains("up")) holding = false;
        kept.push_back(e);
    }
    if (holding) kept.push_back({{"frame", frame + 1}, {"up", lastDown}});
    script["events"] = kept;
}

// Routes and hold patterns for one part. A part before the last is won once the next part begins.
PartResult SolvePart(const LevelPlay& play, const Survey& survey, int firstFrame, const Json& prefix,
                     int part, bool lastPart, const Json& notes, const SolveOptions& options,
                     SolveResult& result) {
    PartResult found;
    const int spent = result.runs;
    // A part before the last is played until the next one begins.
    PlayOptions partOptions = play.options();
    if (!lastPart) partOptions.untilPart = part + 1;
    const LevelPlay partPlay(play.level(), partOptions, play.stage());
    auto account = [&](const Outcome& out) {
        ++result.runs;
        result.simulated += static_cast<double>(std::max(0, out.frames - out.runFrame)) / 60.0;
    };
    // Better for a part before the last: reached the next part, then as for a whole level.
    auto reached = [&](const Outcome& out) { return static_cast<int>(out.partFrames.size()) > part; };
    bool bestReached = false;
    // The shortest route first; then, while three stars are still missing, the routes past stranded
    // people (the shortest ones rarely collect them), then the other short ones.
    std::vector<Route> routes(survey.routes.begin(),
                              survey.routes.begin() +
                                  std::min<long>(1, static_cast<long>(survey.routes.size())));
    routes.insert(routes.end(), survey.visits.begin(), survey.visits.end());
    if (survey.routes.size() > 1) routes.insert(routes.end(), survey.routes.begin() + 1, survey.routes.end());
    std::vector<std::vector<engine::Vec2>> tried;
    std::vector<engine::Vec2> deaths;
    auto done = [&] {
        return found.have && ((bestReached && !lastPart) ||
                              (options.stopAtThreeStars && found.best.won && found.best.stars == 3));
    };
    for (int round = 0; round < 2 && !done(); ++round) {
        if (round == 1) {
            // Every route fell short and people died: look again, keeping away from where they died.
            if (deaths.empty() || result.runs - spent >= options.budget) break;
            Json doc = {{"seed", options.play.seed}, {"events", prefix}};
            engine::InputScript sofar;
            engine::InputScript::Parse(doc.dump(), &sofar);
            const Survey again = play.LookAt(sofar, part == 0 ? -1 : firstFrame, deaths);
            routes.clear();
            for (const Route& r : again.routes)
                if (std::find(tried.begin(), tried.end(), r.points) == tried.end()) routes.push_back(r);
        }
        for (const Route& route : routes) {
            tried.push_back(route.points);
            if (result.runs - spent >= options.budget) break;
            Plan plan;
            plan.seed = options.play.seed;
            plan.route = route.points;
            plan.dragFrame = firstFrame + 2;
            plan.holdAt = survey.holdAt;
            int holdStart = plan.ReleaseFrame() + 4;
            const int last = options.play.maxFrames - 2;
            std::vector<Window> windows;
            // A route whose plays stop getting better (a hazard no timing avoids) gives way to the next.
            const int perRoute = std::max(6, options.budget / std::max(1, static_cast<int>(routes.size())));
            int routeRuns = 0, stale = 0, routeBest = -1;
            bool slower = false;
            for (int attempt = 0; result.runs - spent < options.budget && routeRuns < perRoute; ++attempt) {
                ++routeRuns;
                plan.holds = HoldsAround(windows, holdStart, last);
                const Json doc = Compose(prefix, plan, survey.screen, notes);
                engine::InputScript script;
                std::string error;
                if (!engine::InputScript::Parse(doc.dump(), &script, &error)) {
                    result.reason = error;
                    return found;
                }
                const Outcome out = partPlay.Play(script);
                account(out);
                for (const Person& p : out.people)
                    if (p.died && !p.follower && p.EntryFrame() >= firstFrame) deaths.push_back(p.diedAt);
                if (options.explain) {
                    std::string points;
                    for (engine::Vec2 p : plan.route) points += engine::Str(" (", p.x, ", ", p.y, ")");
                    std::fprintf(
                        stderr, "%s part %d: route%s cost %.2f; holds %zu; rope complete at %d; %s\n",
                        play.level().c_str(), part + 1, points.c_str(), static_cast<double>(route.cost),
                        plan.holds.size(), out.completeFrame, out.report.ToJson().c_str());
                }
                if (!out.started) {
                    result.reason = out.error;
                    return found;
                }
                const int complete = out.completeFrame;
                if (complete < 0) {
                    // The handle may have caught on a corner: once more, slower, then the next route.
                    if (slower) break;
                    slower = true;
                    plan.dragSpeed = 0.08f;
                    holdStart = plan.ReleaseFrame() + 4;
                    continue;
                }
                if (complete >= holdStart) {
                    // The rope completed late: press after it and play again.
                    holdStart = complete + 2;
                    if (attempt < 2) continue;
                    break;
                }
                const bool on = lastPart || reached(out);
                if (!found.have || (on && !bestReached) ||
                    (on == bestReached && Better(out.report, found.best))) {
                    found.have = true;
                    bestReached = on;
                    found.best = out.report;
                    found.script = doc;
                    found.partFrame = lastPart || !on ? -1 : out.partFrames[static_cast<size_t>(part)];
                    if (found.partFrame >= 0)
                        LiftBy(found.script, found.partFrame);
                    else if (out.endFrame > 0)
                        Trim(found.script, out.endFrame);
                    result.routePoints = std::max(result.routePoints, plan.route.size());
                }
                if (!lastPart && on && out.report.dead == 0) return found;
                if (lastPart && out.report.won && out.report.dead == 0) break;
                if (out.report.saved > routeBest) {
                    routeBest = out.report.saved;
                    stale = 0;
                } else if (++stale >= (routeBest == 0 ? 1 : 3)) { // nobody saved twice: a dead end
                    break;
                }
                if (!LearnFrom(out, windows, firstFrame)) break;
            }
            if (found.have && bestReached && !lastPart) return found;
            if (found.have && options.stopAtThreeStars && found.best.won && found.best.stars == 3) break;
        }
    }
    return found;
}

} // namespace

Json SolveResult::ToJson() const {
    Json j = Json::object();
    j["level"] = level;
    j["winnable"] = winnable;
    j["stars"] = best.stars;
    j["saved"] = best.saved;
    j["dead"] = best.dead;
    j["people"] = best.people;
    j["needed"] = {best.needed1, best.needed2, best.needed3};
    j["time"] = std::round(static_cast<double>(best.time) * 100.0) / 100.0;
    j["rope"] = std::round(static_cast<double>(best.rope) * 100.0) / 100.0;
    j["runs"] = runs;
    j["simulated"] = std::round(simulated * 10.0) / 10.0;
    j["route_points"] = routePoints;
    j["holds"] = holds;
    j["reason"] = reason;
    auto hundredths = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
    if (best.limitTime > 0.0f) j["limit_time"] = hundredths(best.limitTime);
    if (best.limitRope > 0.0f) j["limit_rope"] = hundredths(best.limitRope);
    if (best.parts > 1) j["parts"] = best.parts;
    return j;
}

SolveResult Solve(const std::string& level, const SolveOptions& options) {
    SolveResult result;
    result.level = level;
    LevelPlay play(level, options.play);
    auto account = [&](const Outcome& out) {
        ++result.runs;
        result.simulated += static_cast<double>(std::max(0, out.frames - out.runFrame)) / 60.0;
    };

    if (!options.knownScript.empty()) {
        std::ifstream in(options.knownScript, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const Json saved = in ? Json::parse(text.str(), nullptr, false) : Json();
        if (saved.is_object()) {
            const Outcome out = play.PlaySaved(saved);
            account(out);
            if (out.started && Goal(out.report, options.wantThreeStars)) {
                result.winnable = true;
                result.best = out.report;
                result.script = saved;
                result.reason = "saved play";
                return result;
            }
        }
    }

    const Survey survey = play.Look();
    if (options.explain) {
        for (const Obstacle& o : survey.obstacles) {
            std::string corners;
            for (engine::Vec2 c : o.corners) corners += engine::Str(" (", c.x, ", ", c.y, ")");
            std::fprintf(
                stderr, "%s: barrier%s%s\n", level.c_str(), corners.c_str(),
                o.radius > 0
                    ? engine::Str(" circle at (", o.centre.x, ", ", o.centre.y, ") radius ", o.radius).c_str()
                    : "");
        }
        std::fprintf(stderr, "%s: handle (%g, %g), end (%g, %g), %zu routes, %zu past stranded people\n",
                     level.c_str(), survey.handle.x, survey.handle.y, survey.end.x, survey.end.y,
                     survey.routes.size(), survey.visits.size());
    }
    result.best = survey.report;
    if (!survey.ok) {
        result.reason = survey.error;
        return result;
    }
    if (survey.routes.empty()) {
        result.reason = "no rope route from the burning house's anchor to the safe anchor";
        return result;
    }

    result.best.ended = result.best.won = false;
    Json notes = {{"level", level}, {"screen", {options.play.width, options.play.height}}};
    const Json stageNotes = play.stage().Notes();
    for (auto it = stageNotes.begin(); it != stageNotes.end(); ++it) notes[it.key()] = it.value();
    notes["start"] = survey.runFrame;

    // Part after part (one for most levels): each part's play follows the plays that won the parts before.
    const int parts = std::max(1, survey.report.parts);
    Json prefix = Json::array();
    Survey look = survey;
    int firstFrame = survey.runFrame;
    for (int part = 0; part < parts; ++part) {
        const bool lastPart = part == parts - 1;
        PartResult found = SolvePart(play, look, firstFrame, prefix, part, lastPart, notes, options, result);
        if (!found.have) {
            if (result.reason.empty()) result.reason = "no route brought the rope onto the safe anchor";
            if (parts > 1) result.reason = "part " + std::to_string(part + 1) + ": " + result.reason;
            return result;
        }
        if (lastPart) {
            result.best = found.best;
            result.script = found.script;
            result.winnable = found.best.won;
            if (!result.winnable)
                result.reason = (parts > 1 ? "part " + std::to_string(part + 1) + ": " : std::string()) +
                                "no play saved enough people";
            break;
        }
        if (found.partFrame < 0) {
            result.best = found.best;
            result.reason =
                "part " + std::to_string(part + 1) + ": no play saved enough people for the next part";
            return result;
        }
        // The next part is looked at once the camera has climbed to it.
        prefix = found.script["events"];
        firstFrame = found.partFrame + _part_settle_frames;
        engine::InputScript sofar;
        std::string error;
        if (!engine::InputScript::Parse(found.script.dump(), &sofar, &error)) {
            result.reason = error;
            return result;
        }
        look = play.LookAt(sofar, firstFrame);
        if (!look.ok || look.routes.empty()) {
            result.reason = "part " + std::to_string(part + 2) + ": " +
                            (look.ok ? "no rope route to the safe anchor" : look.error);
            return result;
        }
        firstFrame = look.lookFrame;
    }
    if (result.winnable) result.reason = "found";
    // Presses that are not on the handle are holds.
    size_t presses = 0;
    if (result.script.is_object())
        for (const Json& e : result.script["events"]) presses += e.contains("down") ? 1 : 0;
    result.holds = presses > static_cast<size_t>(parts) ? presses - static_cast<size_t>(parts) : 0;
    return result;
}

} // namespace playtest
