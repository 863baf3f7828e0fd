/*
 * Runs one level in a headless harness, either to measure it or to play it. LookAt steps to a
 * chosen frame and fills a Survey with the handle, the obstacles, possible routes and a place to
 * hold the finger; Plan::ToScript turns a route in world units into pixel events through the
 * survey's ScreenMap. The Play overloads and PlaySaved feed such input to Run, which steps the
 * game and records an Outcome. Surveys and plays share one setup order: data folder, level
 * override, harness, then scene.
 */
#include "tools/playtest/LevelPlay.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "game/GameControlNormal.h"
#include "game/house/HouseControl.h"
#include "game/human/HumanControl.h"
#include "game/human/HumanManager.h"
#include "game/rope/MouseInput.h"
#include "game/rope/RopeControl.h"
#include "tools/levelcheck/Catalogue.h"

namespace playtest {

using engine::Vec2;
using Tarnwick::Game::GameControl;
using Tarnwick::Game::GameState;

// Scripts count y down from the top edge, while the projected point counts up from the bottom: at
// height 1920, a screen y of 100 becomes 1820.
Vec2 ScreenMap::ToScript(Vec2 world) const {
    const Vec2 s = origin + world * pixelsPerUnit;
    return {s.x, static_cast<float>(height) - s.y};
}

// dragSpeed is in world units per frame. A length of 5 at 0.4 gives 12.5, rounded up to 13; a
// route with fewer than two points still gets one frame.
int Plan::DragFrames() const {
    float length = 0;
    for (size_t i = 1; i < route.size(); ++i) length += Vec2::Distance(route[i - 1], route[i]);
    return std::max(1, static_cast<int>(std::ceil(length / dragSpeed)));
}

// The finger rests at the end of the route before it lifts. With dragFrame 10 and 13 drag frames
// the release is at 35.
int Plan::ReleaseFrame() const { return dragFrame + DragFrames() + 12; }

// Starts from the notes and then sets seed and events, so notes can add keys but not replace those
// two. An empty route leaves only the holds.
engine::Json Plan::ToScript(const ScreenMap& screen, const engine::Json& notes) const {
    using engine::Json;
    auto pixel = [&](Vec2 world) {
        const Vec2 p = screen.ToScript(world);
        // Hundredths of a pixel: exact enough, short enough to read.
        return Json::array({std::round(static_cast<double>(p.x) * 100.0) / 100.0,
                            std::round(static_cast<double>(p.y) * 100.0) / 100.0});
    };
    Json doc = notes.is_object() ? notes : Json::object();
    doc["seed"] = seed;
    Json events = Json::array();
    if (!route.empty()) {
        events.push_back({{"frame", dragFrame}, {"down", pixel(route.front())}});
        Json path = Json::array();
        for (Vec2 p : route) path.push_back(pixel(p));
        events.push_back({{"frame", dragFrame + 1}, {"drag", path}, {"frames", DragFrames()}});
        events.push_back({{"frame", ReleaseFrame()}, {"up", pixel(route.back())}});
    }
    for (const Hold& h : holds) {
        events.push_back({{"frame", h.down}, {"down", pixel(holdAt)}});
        events.push_back({{"frame", h.up}, {"up", pixel(holdAt)}});
    }
    doc["events"] = events;
    return doc;
}

// Lays out the top level by hand and leaves the values to dump(), so the text remains valid JSON
// that can be parsed again.
std::string ScriptText(const engine::Json& script) {
    // One event a line: small diffs when a play is saved again.
    std::string text = "{\n";
    bool first = true;
    for (auto it = script.begin(); it != script.end(); ++it) {
        if (!first) text += ",\n";
        first = false;
        text += "  " + engine::Json(it.key()).dump() + ": ";
        if (it.key() == "events" && it->is_array()) {
            text += "[\n";
            for (size_t i = 0; i < it->size(); ++i)
                text += "    " + (*it)[i].dump() + (i + 1 < it->size() ? ",\n" : "\n");
            text += "  ]";
        } else {
            text += it->dump();
        }
    }
    return text + "\n}\n";
}

// The folder is the part between "Game/" and the next slash: "Game/Normal/Chapter_1/Level_1" gives
// "Normal". A path without that shape gives an empty folder and is taken as a story level.
Stage Stage::ForLevel(const std::string& level) {
    Stage stage;
    const std::string prefix = "Game/";
    const size_t slash = level.find('/', prefix.size());
    const std::string folder = level.rfind(prefix, 0) == 0 && slash != std::string::npos
                                   ? level.substr(prefix.size(), slash - prefix.size())
                                   : std::string();
    if (folder.empty() || folder == "Normal") {
        stage.storyLevel = level;
        return stage;
    }
    // A challenge: its scene, the story far enough to open every challenge, the level selected.
    for (const std::string& root : engine::Resources::Roots()) {
        // Only the first root that holds the default data is consulted; the break after the inner
        // loop ends the search even when the level was not found there.
        if (!std::filesystem::exists(std::filesystem::path(root) / "data" / "GameDefault.json")) continue;
        for (const auto& e : levelcheck::ReadCatalogue(root).levels) {
            if (e.resource != level || e.story) continue;
            stage.scene = folder;
            stage.progress = {{"GameNormal", {{"LevelSelect", 70}, {"LevelCurrent", 70}}},
                              {e.store, {{"Levelcurrent", e.index}, {"LevelSelect", e.index}}}};
            return stage;
        }
        break;
    }
    stage.storyLevel = level; // not named by the data: played as a story level, which reports why
    return stage;
}

// Records only what departs from a plain story play, so a stage in the Story scene without
// progress gives an empty object.
engine::Json Stage::Notes() const {
    engine::Json j = engine::Json::object();
    if (scene != "Story") j["scene"] = scene;
    if (!progress.is_null()) j["progress"] = progress;
    return j;
}

namespace {

// Frames after the last input before a play without a complete rope is given up.
constexpr int _idle_frames = 300;

// Surveys and plays both take their settings from here, so a route found in one is replayed under
// the same screen size and loading mode.
engine::ApplicationOptions HarnessOptions(const PlayOptions& o) {
    engine::ApplicationOptions a;
    a.width = o.width;
    a.height = o.height;
    a.headless = true;
    a.audio = false;
    a.render = o.render;
    a.inlineLoads = true;
    a.seed = o.seed;
    return a;
}

bool Running() {
    GameControl* gc = GameControl::Instance();
    return gc && gc->State() == GameState::Run && Tarnwick::Game::LevelReport::Read().loaded;
}

// Box and capsule outlines from their corners; circles as circles.
bool ObstacleOf(engine::Collider2D* c, Obstacle& out) {
    engine::Transform* t = c->transform();
    if (auto* box = dynamic_cast<engine::BoxCollider2D*>(c)) {
        // Works from half the size and sends each corner through the transform, so rotation and
        // scale are carried along. A size of 2 by 1 has corners at plus or minus 1 and 0.5 around
        // the offset.
        const Vec2 h = box->size() * 0.5f, o = box->offset();
        out.corners = {t->TransformPoint(o + Vec2{-h.x, -h.y}), t->TransformPoint(o + Vec2{h.x, -h.y}),
                       t->TransformPoint(o + Vec2{h.x, h.y}), t->TransformPoint(o + Vec2{-h.x, h.y})};
        return true;
    }
    if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(c)) {
        // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at
        // scale (2, 1) becomes 1, which covers the stretched shape.
        const engine::Vec3 s = t->lossyScale();
        out.centre = t->TransformPoint(circle->offset());
        out.radius = circle->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
        return true;
    }
    // Other shapes, capsules included, get their axis-aligned bounds, which can be larger than a
    // rotated shape but do not cut into it.
    const engine::Bounds2D b = c->bounds();
    out.corners = {b.min(), {b.max().x, b.min().y}, b.max(), {b.min().x, b.max().y}};
    return true;
}

// Answers the route search from the live physics world, keeping no geometry of its own. It is
// therefore valid only while the surveyed harness exists, and its answers belong to the frame
// being looked at.
class PhysicsClearance : public Clearance {
public:
    PhysicsClearance(float radius, int barriers, int hazards, std::vector<Vec2> avoid)
        : radius_(radius), barriers_(barriers), hazards_(hazards), avoid_(std::move(avoid)) {}
    bool Clear(Vec2 a, Vec2 b) const override {
        const float d = Vec2::Distance(a, b);
        // A leg this short has no usable direction, and dividing by d would blow up.
        if (d < 1e-4f) return true;
        // As the handle does, a barrier the circle already touches at the start does not stop it.
        for (const auto& hit : engine::Physics2D::CircleCastAll(a, radius_, (b - a) / d, d, barriers_))
            if (hit.collider && hit.fraction > 0.0f) return false;
        return true;
    }
    // Stricter than Clear about the starting point: a barrier that already overlaps the circle
    // counts here.
    bool Free(Vec2 p) const override {
        return engine::Physics2D::OverlapCircle(p, radius_, barriers_) == nullptr;
    }
    int Hazards(Vec2 a, Vec2 b) const override {
        const float d = Vec2::Distance(a, b);
        if (d < 1e-4f || !hazards_) return 0;
        // A sliding person's reach from the rope, with a margin.
        std::set<engine::GameObject*> met;
        // The set counts an object once, even when the cast meets several of its colliders.
        for (auto& hit : engine::Physics2D::CircleCastAll(a, 0.4f, (b - a) / d, d, hazards_))
            if (hit.collider) met.insert(hit.collider->gameObject());
        // People die hanging under the rope: a leg over a place where they died is as bad as a hazard.
        int deaths = 0;
        for (Vec2 p : avoid_) {
            // Finds the point of the leg nearest to p, clamped to its ends. For a leg from (0, 0)
            // to (4, 0) and p at (1, 0.5), t is 0.25 and the distance 0.5, so it counts.
            const float t = std::clamp(Vec2::Dot(p - a, b - a) / (d * d), 0.0f, 1.0f);
            if (Vec2::Distance(a + (b - a) * t, p) < 0.9f) ++deaths;
        }
        return static_cast<int>(met.size()) + deaths;
    }

private:
    float radius_;
    int barriers_, hazards_;
    std::vector<Vec2> avoid_;
};

// The level to play, for as long as one play lasts; the story's own selection afterwards.
struct LevelOverride {
    explicit LevelOverride(const std::string& level) {
        Tarnwick::Game::GameControlNormal::SetLevelOverride(level);
    }
    ~LevelOverride() { Tarnwick::Game::GameControlNormal::SetLevelOverride(""); }
};

// The data folder of one play: an empty one of its own (so the store starts the same way, in the same
// frames, every time) or the stage's kept folder; the stage's progress file written into it.
struct PlayData {
    explicit PlayData(const Stage& stage) : previous(engine::Paths::DataDir()) {
        std::string use = stage.dataDir;
        if (use.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "lifeline-play-XXXXXX").string();
            // If no folder can be made, scratch stays empty: the play then uses the previous
            // folder and the destructor deletes nothing.
            if (mkdtemp(pattern.data())) scratch = use = pattern;
        }
        if (use.empty()) use = previous;
        // Written before the folder is switched and the preferences reloaded, so the game finds
        // the progress in place when it starts.
        if (!stage.progress.is_null()) {
            std::ofstream f(std::filesystem::path(use) / "GameData.json", std::ios::binary);
            f << stage.progress.dump();
        }
        engine::Paths::SetDataDir(use);
        engine::Prefs::Reload();
    }
    ~PlayData() {
        // Restores the old folder before removing the scratch one, so the paths do not point at a
        // deleted folder. A folder named by the stage is kept.
        engine::Paths::SetDataDir(previous);
        engine::Prefs::Reload();
        std::error_code ec;
        if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
    }
    std::string previous, scratch;
};

// Runs frames until the level runs or the limit passes.
bool StartLevel(engine::Harness& h, const Stage& stage, int maxFrames, std::string* error) {
    if (!h.ok()) {
        *error = h.error();
        return false;
    }
    if (!h.LoadScene(stage.scene, error)) return false;
    // Tests after each step and returns on the first running frame, so the frame count a caller
    // reads next is the level's start.
    for (int i = 0; i < maxFrames; ++i) {
        h.Step();
        if (Running()) return true;
    }
    *error = "the level did not start (does it load?)";
    return false;
}

} // namespace

// A target of -1 lies below any frame count, so the look happens one step after the level starts.
Survey LevelPlay::Look() const { return LookAt(engine::InputScript{}, -1); }

Survey LevelPlay::LookAt(const engine::InputScript& script, int at, const std::vector<Vec2>& avoid) const {
    Survey s;
    // These two come before the harness because the scene must load with the folder and level
    // already chosen. Locals are destroyed in reverse, so the harness is gone before the override
    // is cleared and the folder removed.
    PlayData data(stage_);
    LevelOverride chosen(stage_.storyLevel);
    engine::Harness h(HarnessOptions(options_));
    // The script goes in before the level starts, so its frames count from the program's first
    // frame, not from runFrame.
    h.RunScript(script);
    if (!StartLevel(h, stage_, 600, &s.error)) return s;
    s.runFrame = h.app().frameCount();
    h.Step();
    while (h.app().frameCount() < at) h.Step();
    s.lookFrame = h.app().frameCount();
    auto* gc = GameControl::Instance();
    DrawRope::RopeControl* rope = gc ? gc->GetRopeControl() : nullptr;
    engine::Camera* cam = rope ? rope->Cam() : nullptr;
    if (!rope || !cam) {
        s.error = "the play scene has no rope or camera";
        return s;
    }
    s.handle = rope->RopeNutPosition();
    s.end = rope->EndPoint();
    s.nutRadius = rope->NutRadius();
    // Two projected points give the whole map: the origin's pixel and the width of one unit. That
    // is enough for a camera that is not rotated and scales both axes alike.
    const engine::Vec3 o = cam->WorldToScreenPoint({0, 0, 0}), x = cam->WorldToScreenPoint({1, 0, 0});
    s.screen.origin = {o.x, o.y};
    s.screen.pixelsPerUnit = x.x - o.x;
    s.screen.width = options_.width;
    s.screen.height = options_.height;

    // Where the handle's target may go: the view less the top band, one radius in (as the handle clamps).
    const float V = 2.0f * cam->orthographicSize();
    // Divides the width by pixels per world unit: at 1080 by 1920 with V = 10, that is 192 pixels
    // a unit and W = 5.625.
    const float W = static_cast<float>(options_.width) / (static_cast<float>(options_.height) / V);
    const Vec2 c(cam->transform()->position());
    // TopArea is measured on a 1920-high layout, so with V = 10 a value of 192 takes one world
    // unit off the top.
    const float band = V * rope->TopArea() / 1920.0f, r = s.nutRadius;
    s.area = {{c.x - W / 2 + r, c.y - V / 2 + r}, {c.x + W / 2 - r, c.y + V / 2 - r - band}};

    const int barriers = rope->BarrierMask();
    const int dangerLayer = engine::Layers::NameToLayer("Danger");
    // Without a layer of that name the mask is 0, which turns hazard counting off and avoids a
    // shift by a negative number.
    const int hazards = dangerLayer >= 0 ? 1 << dangerLayer : 0;
    for (auto* col : engine::World::Current().FindObjectsOfType<engine::Collider2D>()) {
        if (col->isTrigger() || !((1 << col->gameObject()->layer()) & barriers)) continue;
        Obstacle ob;
        if (ObstacleOf(col, ob)) s.obstacles.push_back(std::move(ob));
    }
    // Brings the colliders up to date with the transforms before the clearance queries that
    // follow.
    engine::Physics2D::SyncTransforms();
    // The test circle is 0.02 wider than the handle, while the waypoints below stand 0.12 out from
    // the walls, leaving 0.1 to spare at a corner.
    PhysicsClearance clearance(r + 0.02f, barriers, hazards, avoid);
    // Corners far enough out that legs between them keep the handle off the walls. Near the end, where
    // the handle leaves the finger and goes straight for the safe anchor, corners further out too, so
    // that straight line can clear the last barrier.
    RouteCosts costs;
    costs.snapRadius = r * DrawRope::MouseInput::_snap_radii;
    costs.snapCentre = s.end;
    std::vector<Vec2> waypoints = Waypoints(s.obstacles, r + 0.12f);
    for (Vec2 w : Waypoints(s.obstacles, r + 0.5f))
        if (Vec2::Distance(w, s.end) < 2.5f * costs.snapRadius) waypoints.push_back(w);
    s.routes = FindRoutes(s.handle, s.end, waypoints, s.area, clearance, costs, options_.routes);

    // People on blocks join a slide passing close by: routes through a corner next to one of them.
    if (auto* gc = GameControl::Instance(); gc && gc->GetHumanManager())
        for (const auto& ref : gc->GetHumanManager()->Humans())
            if (auto* human = ref.get(); human && human->IsFollowHuman())
                s.stranded.push_back(Vec2(human->transform()->position()));
    // Tries each usable corner within one unit of a person and joins the best route to it with the
    // best route onward.
    for (Vec2 person : s.stranded)
        for (Vec2 w : waypoints) {
            if (Vec2::Distance(w, person) > 1.0f || !s.area.Contains(w) || !clearance.Free(w)) continue;
            // Inside the snap radius the handle leaves the finger, so a corner there could not be
            // visited on purpose.
            if (Vec2::Distance(w, s.end) < costs.snapRadius) continue;
            const auto there = FindRoutes(s.handle, w, waypoints, s.area, clearance, costs, 1);
            const auto on = FindRoutes(w, s.end, waypoints, s.area, clearance, costs, 1);
            if (there.empty() || on.empty()) continue;
            Route r = there.front();
            // Skips the first point of the second leg, which is the corner both legs share.
            r.points.insert(r.points.end(), on.front().points.begin() + 1, on.front().points.end());
            r.length += on.front().length;
            r.cost += on.front().cost;
            s.visits.push_back(std::move(r));
        }
    std::sort(s.visits.begin(), s.visits.end(),
              [](const Route& a, const Route& b) { return a.cost < b.cost; });
    if (s.visits.size() > 4) s.visits.resize(4);
    // And one past all of them, in the order they lie from the burning house to the safe one: through
    // the corner nearest each.
    if (s.stranded.size() > 1) {
        std::vector<Vec2> order = s.stranded;
        const Vec2 way = s.end - s.handle;
        // Sorts by projection on the line from handle to end. With the handle at (0, 0) and the
        // end at (10, 0), a person at (3, 2) scores 30 and comes before one at (7, 1) with 70.
        std::sort(order.begin(), order.end(), [&](Vec2 a, Vec2 b) {
            return Vec2::Dot(a - s.handle, way) < Vec2::Dot(b - s.handle, way);
        });
        Route all;
        all.points.push_back(s.handle);
        bool ok = true;
        // Runs one pass more than there are people; in that last pass the target stays s.end,
        // which closes the route.
        for (size_t k = 0; k <= order.size() && ok; ++k) {
            Vec2 to = s.end;
            if (k < order.size()) {
                float nearest = 1.0f;
                bool found = false;
                for (Vec2 w : waypoints)
                    if (Vec2::Distance(w, order[k]) < nearest && s.area.Contains(w) && clearance.Free(w) &&
                        Vec2::Distance(w, s.end) >= costs.snapRadius)
                        nearest = Vec2::Distance(w, order[k]), to = w, found = true;
                // Nobody can be reached through a corner here, so this person is left out and the
                // route goes on to the next.
                if (!found) continue;
            }
            const auto leg = FindRoutes(all.points.back(), to, waypoints, s.area, clearance, costs, 1);
            if (leg.empty()) {
                ok = false;
                break;
            }
            all.points.insert(all.points.end(), leg.front().points.begin() + 1, leg.front().points.end());
            all.length += leg.front().length;
            all.cost += leg.front().cost;
        }
        // Put ahead of the others whatever its cost, and after the cut to four, so visits can hold
        // five routes.
        if (ok && all.points.back() == s.end) s.visits.insert(s.visits.begin(), std::move(all));
    }

    // Hold the finger in the rescue band, away from the handle, which sits on the safe anchor by then.
    const float unit = static_cast<float>(options_.height) / 1920.0f;
    // The band's edges are scaled from a 1920-high layout, and the 8 pixels keep the finger inside
    // them.
    const float bottom = unit * Tarnwick::Game::House::HouseControl::mouseRescuing_bot + 8.0f;
    const float top = static_cast<float>(options_.height) -
                      unit * Tarnwick::Game::House::HouseControl::mouseRescuing_top - 8.0f;
    // Each pair is a fraction of the screen width and of the band's height. The first point more
    // than 1.5 units from both the end and the handle is taken; otherwise the fallback two units
    // right of the end stays.
    const Vec2 tries[] = {{0.5f, 0.5f},  {0.15f, 0.5f}, {0.85f, 0.5f}, {0.5f, 0.25f},
                          {0.5f, 0.75f}, {0.15f, 0.2f}, {0.85f, 0.8f}};
    s.holdAt = s.end + Vec2{2, 0};
    for (Vec2 t : tries) {
        const Vec2 screen{t.x * static_cast<float>(options_.width), bottom + t.y * (top - bottom)};
        const engine::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        const Vec2 world{w.x, w.y};
        if (Vec2::Distance(world, s.end) > 1.5f && Vec2::Distance(world, s.handle) > 1.5f) {
            s.holdAt = world;
            break;
        }
    }
    const auto report = Tarnwick::Game::LevelReport::Read();
    s.report = report;
    s.ok = true;
    return s;
}

// Goes through script text instead of passing the route directly, so a plan is played with the
// same rounded pixels that a saved play would hold.
Outcome LevelPlay::Play(const Plan& plan, const ScreenMap& screen) const {
    engine::InputScript script;
    std::string error;
    if (!engine::InputScript::Parse(plan.ToScript(screen).dump(), &script, &error)) {
        Outcome out;
        out.error = error;
        return out;
    }
    return Play(script);
}

Outcome LevelPlay::Play(const engine::InputScript& script) const { return Run(&script, {}, options_.seed); }

// Handles two kinds of play. Without an integer start, the event frames count from the program's
// first frame and the script is given in advance; with one, it is moved to fit the frame on which
// the level starts this time.
Outcome LevelPlay::PlaySaved(const engine::Json& play) const {
    std::string error;
    if (!play.is_object() || !play.contains("start") || !play["start"].is_number_integer()) {
        engine::InputScript script;
        if (!engine::InputScript::Parse(play.dump(), &script, &error)) {
            Outcome out;
            out.error = error;
            return out;
        }
        return Play(script);
    }
    // Counted from the level's start: the script goes in once the level runs, moved to that frame. Its
    // seed seeds the program from the first frame, as it would have when set at the start.
    const int start = play["start"].get<int>();
    const uint32_t seed = play.value("seed", options_.seed);
    engine::Json moved = play;
    // The seed is handed to Run instead, because the script arrives only after the program has
    // started.
    moved.erase("seed");
    return Run(
        nullptr,
        [&](int runFrame, std::string* why) {
            engine::InputScript script;
            // With a saved start of 40 and a level running at 45, the delay is 5 and an event at
            // frame 100 moves to 105. A level that starts earlier gives a negative delay.
            const int delay = runFrame - start;
            for (auto& e : moved["events"])
                if (e.is_object() && e.contains("frame") && e["frame"].is_number_integer())
                    e["frame"] = e["frame"].get<int>() + delay;
            engine::InputScript::Parse(moved.dump(), &script, why);
            return script;
        },
        seed);
}

// Callers give either script, which is active from the first frame, or late, which is called once
// the level runs. A failure in either phase returns before started is set, with the reason in
// error.
Outcome LevelPlay::Run(const engine::InputScript* script, const LateScript& late, uint32_t seed) const {
    Outcome out;
    PlayData data(stage_);
    LevelOverride chosen(stage_.storyLevel);
    PlayOptions options = options_;
    options.seed = seed;
    engine::Harness h(HarnessOptions(options));
    int lastInput = script ? script->lastFrame() : 0;
    if (script) h.RunScript(*script);
    if (!StartLevel(h, stage_, 600, &out.error)) return out;
    out.runFrame = h.app().frameCount();
    if (late) {
        std::string error;
        engine::InputScript moved = late(out.runFrame, &error);
        if (!error.empty()) {
            out.error = error;
            return out;
        }
        // Read before the move below, since the script is given away there. The idle cutoff in the
        // main loop depends on it.
        lastInput = moved.lastFrame();
        h.RunScript(std::move(moved));
    }
    out.started = true;
    struct Tracked {
        engine::Ref<Tarnwick::Game::Human::HumanControl> ref;
        size_t index;
    };
    std::vector<Tracked> tracked;
    // Matches people by object identity and keeps an index into out.people, because a reference
    // would dangle when the vector grows. The frame fields are written once, while they are still
    // negative, so they hold the first time each thing was seen.
    auto observe = [&](int frame) {
        auto* gc = GameControl::Instance();
        if (!gc) return;
        if (out.completeFrame < 0)
            if (auto* rope = gc->GetRopeControl(); rope && rope->RopeComplete()) out.completeFrame = frame;
        auto* manager = gc->GetHumanManager();
        if (!manager) return;
        for (const auto& ref : manager->Humans()) {
            auto* human = ref.get();
            if (!human) continue;
            auto it = std::find_if(tracked.begin(), tracked.end(),
                                   [&](const Tracked& t) { return t.ref.get() == human; });
            if (it == tracked.end()) {
                out.people.push_back({});
                out.people.back().follower = human->IsFollowHuman();
                tracked.push_back({ref, out.people.size() - 1});
                it = tracked.end() - 1;
            }
            Person& p = out.people[it->index];
            using Tarnwick::Game::Human::HumanState;
            const HumanState state = human->State();
            // sent marks the first frame in the InRope state, entered the first on which the
            // distance along the rope is also no longer negative; the two can differ.
            if (state == HumanState::InRope && p.sent < 0) p.sent = frame;
            if (state == HumanState::InRope && human->DistanceInRope() >= 0 && p.entered < 0)
                p.entered = frame;
            if (state == HumanState::Die && !p.died)
                p.died = true, p.diedAt = Vec2(human->transform()->position());
            if (state == HumanState::Safe) p.safe = true;
        }
    };
    // Records the starting frame too, before the loop takes its first step.
    observe(out.runFrame);
    while (h.app().frameCount() < options_.maxFrames) {
        h.Step();
        const int frame = h.app().frameCount();
        observe(frame);
        Tarnwick::Game::LevelReport report = Tarnwick::Game::LevelReport::Read();
        if (report.loaded) {
            // Asks that an earlier report was loaded, so the first one read is not taken for a
            // change of part.
            if (report.part > out.report.part && out.report.loaded) out.partFrames.push_back(frame);
            out.longestRope = std::max(out.longestRope, report.rope);
            // Keeps the last loaded report, so the outcome still has its numbers if the level is
            // unloaded.
            out.report = report;
        }
        if (report.ended) {
            out.endFrame = frame;
            break;
        }
        if (options_.untilPart >= 0 && report.part >= options_.untilPart) break;
        // Without a rope and with no input to come nothing more can happen.
        if (frame > lastInput + _idle_frames && frame % 30 == 0) {
            // Looked at only every 30 frames: with the last input at 200, the first check is at
            // 510. A completed rope lets the play go on until it ends or reaches maxFrames.
            auto* gc = GameControl::Instance();
            auto* rope = gc ? gc->GetRopeControl() : nullptr;
            if (rope && !rope->RopeComplete()) break;
        }
    }
    // Taken before the extra steps, so the frames run after the end do not count towards the
    // play's length.
    out.frames = h.app().frameCount();
    for (int i = 0; i < options_.afterEnd && out.endFrame >= 0; ++i) h.Step();
    return out;
}

} // namespace playtest
