#include "tools/playtest/Solver.h"

#include <algorithm>
#include <cmath>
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
bool LearnFrom(const Outcome& out, std::vector<Window>& windows) {
    bool changed = false;
    for (const Person& p : out.people) {
        if (!p.died || p.follower) continue;
        const int e = p.EntryFrame();
        if (e < 0) continue;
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
        engine::InputScript script;
        std::string error;
        if (in && engine::InputScript::Parse(text.str(), &script, &error)) {
            const Outcome out = play.Play(script);
            account(out);
            if (out.started && Goal(out.report, options.wantThreeStars)) {
                result.winnable = true;
                result.best = out.report;
                result.script = Json::parse(text.str());
                result.reason = "saved play";
                return result;
            }
        }
    }

    const Survey survey = play.Look();
    result.best = survey.report;
    if (!survey.ok) {
        result.reason = survey.error;
        return result;
    }
    if (survey.routes.empty()) {
        result.reason = "no rope route from the burning house's anchor to the safe anchor";
        return result;
    }

    bool have = false;
    result.best.ended = result.best.won = false;
    Json notes = {{"level", level}, {"screen", {options.play.width, options.play.height}}};
    for (const Route& route : survey.routes) {
        if (result.runs >= options.budget) break;
        Plan plan;
        plan.seed = options.play.seed;
        plan.route = route.points;
        plan.dragFrame = survey.runFrame + 2;
        plan.holdAt = survey.holdAt;
        int holdStart = plan.ReleaseFrame() + 4;
        const int last = options.play.maxFrames - 2;
        std::vector<Window> windows;
        // A route whose plays stop getting better (a hazard no timing avoids) gives way to the next.
        const int perRoute =
            std::max(6, options.budget / std::max(1, static_cast<int>(survey.routes.size())));
        int routeRuns = 0, stale = 0, routeBest = -1;
        bool slower = false;
        for (int attempt = 0; result.runs < options.budget && routeRuns < perRoute; ++attempt) {
            ++routeRuns;
            plan.holds = HoldsAround(windows, holdStart, last);
            const Outcome out = play.Play(plan, survey.screen);
            account(out);
            if (!out.started) {
                result.reason = out.error;
                break;
            }
            if (out.completeFrame < 0) {
                // The handle may have caught on a corner: once more, slower, then the next route.
                if (slower) break;
                slower = true;
                plan.dragSpeed = 0.08f;
                holdStart = plan.ReleaseFrame() + 4;
                continue;
            }
            if (out.completeFrame >= holdStart) {
                // The rope completed late: press after it and play again.
                holdStart = out.completeFrame + 2;
                if (attempt < 2) continue;
                break;
            }
            if (!have || Better(out.report, result.best)) {
                have = true;
                result.best = out.report;
                result.script = plan.ToScript(survey.screen, notes);
                if (out.endFrame > 0) Trim(result.script, out.endFrame);
                result.routePoints = plan.route.size();
                result.holds = plan.holds.size();
            }
            if (out.report.won && out.report.dead == 0) break;
            if (out.report.saved > routeBest) {
                routeBest = out.report.saved;
                stale = 0;
            } else if (++stale >= 3) {
                break;
            }
            if (!LearnFrom(out, windows)) break;
        }
        if (have && options.stopAtThreeStars && result.best.won && result.best.stars == 3) break;
    }
    result.winnable = have && result.best.won;
    if (!result.winnable && result.reason.empty())
        result.reason =
            have ? "no play saved enough people" : "no route brought the rope onto the safe anchor";
    if (result.winnable) result.reason = "found";
    return result;
}

} // namespace playtest
