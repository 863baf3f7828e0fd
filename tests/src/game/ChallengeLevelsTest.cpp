/*
 * Plays the challenge levels named in the game's default data from start to finish with a scripted
 * pointer, and checks that the winning route wins and a careless one loses. The level list is read
 * from GameDefault.json and joined with its routes, then fed to the parameterized suite, whose
 * fixture writes saved progress, loads the mode's scene, waits until the controller runs and lays
 * the rope part by part. Progress has to be written before the scene is loaded, because it selects
 * the level. Further scene tests pin the rope limit, the time limit and the story HUD, using a
 * level file of their own where an exact layout matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "data/GameData.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/platform/Harness.h"
#include "game/GameControlChallenge.h"
#include "game/GameControlHardest.h"
#include "game/GameControlHurryUp.h"
#include "game/GameControlLimit.h"
#include "game/LevelHardest.h"
#include "game/LevelHurryUp.h"
#include "game/LevelLimit.h"
#include "game/rope/Rope.h"
#include "game/rope/RopeControl.h"
#include "src/support/ChallengeRoutes.h"
#include "src/support/TempDataDir.h"
#include "tool/ui/Proccess.h"
#include "ui/game/GameMenu.h"

namespace {

using engine::Vec2;
using Tarnwick::Game::GameControl;
using Tarnwick::Game::GameControlChallenge;
using Tarnwick::Game::GameState;

/// One shipped challenge level and the route its rope is dragged along (one list of points per part).
struct ShippedLevel {
    std::string mode;  // scene and folder: HurryUp, Limit, Hardest
    std::string level; // Level_1 ...
    // Zero-based place in the mode's list, so Level_1 normally has index 0. It is written to the
    // saved progress to open the level and compared with the controller's LevelIndex.
    int index = 0;
    std::vector<std::vector<Vec2>> route;
    std::vector<std::vector<Vec2>> lost; // a careless route that leads the people into a hazard, if any
};

// Builds the list afresh on each call, both for the suite's parameters and for the check that
// careless routes exist. Parsing runs with exceptions off, so a missing or broken file gives a
// value that is not an object and the result is an empty list.
std::vector<ShippedLevel> ShippedLevels() {
    std::ifstream defaults(std::string(LIFELINE_ASSET_DIR) + "/data/GameDefault.json");
    std::stringstream defaultText;
    defaultText << defaults.rdbuf();
    engine::Json data = engine::Json::parse(defaultText.str(), nullptr, false);
    std::vector<ShippedLevel> levels;
    if (!data.is_object()) return levels;
    for (const char* mode : {"HurryUp", "Limit", "Hardest"}) {
        // A mode absent from the data yields a null value here, whose size is 0, so the loop adds
        // nothing for it.
        const engine::Json& list = data["Game" + std::string(mode)]["Levels"];
        for (size_t i = 0; i < list.size(); ++i) {
            ShippedLevel level{mode, list[i].get<std::string>(), static_cast<int>(i), {}, {}};
            level.route = testsupport::ChallengeRoute(level.mode + "/" + level.level);
            // An empty list here means that the level has no careless route, and the losing test
            // then skips it.
            level.lost = testsupport::ChallengeRoute(level.mode + "/" + level.level + "/lost");
            levels.push_back(level);
        }
    }
    return levels;
}

/// A limit as the level file gives it (the level object is gone once the level is won).
float LimitOf(const ShippedLevel& p, const char* field) {
    // Reads the level file again from disk and looks in its first component. A missing file or
    // field gives 0, which no real play time or rope length can satisfy, so the limit checks fail
    // instead of passing unnoticed.
    std::ifstream in(std::string(LIFELINE_ASSET_DIR) + "/Game/" + p.mode + "/" + p.level + ".json");
    std::stringstream text;
    text << in.rdbuf();
    engine::Json level = engine::Json::parse(text.str(), nullptr, false);
    return level.is_object() ? level["components"][0].value(field, 0.0f) : 0.0f;
}

class ShippedChallengeLevel : public ::testing::TestWithParam<ShippedLevel> {
protected:
    // The instance is tested first because there may be no controller while the scene is still
    // coming up.
    bool Running() { return GameControl::Instance() && GameControl::Instance()->State() == GameState::Run; }

    /// Starts the level with the story far enough for every challenge.
    GameControlChallenge* Start(const ShippedLevel& p) {
        // The progress key differs from the scene name, so HurryUp is stored under GameHurryUp.
        // Any mode other than the first two falls through to GameHardest.
        const std::string key =
            p.mode == "HurryUp" ? "GameHurryUp" : (p.mode == "Limit" ? "GameLimit" : "GameHardest");
        engine::Json progress = {{"GameNormal", {{"LevelSelect", 70}, {"LevelCurrent", 70}}},
                                 {key, {{"Levelcurrent", p.index}, {"LevelSelect", p.index}}}};
        // Must come before LoadScene, since the saved index decides which level the scene opens.
        testsupport::WriteText(dir.File("GameData.json"), progress.dump());
        EXPECT_TRUE(harness.ok()) << harness.error();
        std::string error;
        EXPECT_TRUE(harness.LoadScene(p.mode, &error)) << error;
        // The level file is read on a worker: give it real time as well as frames.
        EXPECT_TRUE(harness.StepUntil(
            [&] {
                // With up to 3000 frames allowed, 300 microseconds per check adds up to roughly
                // 0.9 seconds of real time for the worker.
                std::this_thread::sleep_for(std::chrono::microseconds(300));
                return Running();
            },
            3000))
            << "the level starts; controller " << (GameControl::Instance() ? "found" : "missing")
            << ", loading " << (GameControl::Instance() && GameControl::Instance()->IsLoadingLevel());
        // The cast gives null when the scene came up with another kind of controller or with none.
        // The EXPECT checks above do not stop the function, so callers must assert on the returned
        // pointer.
        auto* control = dynamic_cast<GameControlChallenge*>(GameControl::Instance());
        if (control) {
            EXPECT_EQ(control->LevelIndex(), p.index);
        }
        return control;
    }

    /// Lays the rope along each part's points and holds until the part ends; false when a rope does not land.
    /// Leaves the longest rope laid in `longestRope`.
    bool PlayRoute(const ShippedLevel& p, GameControlChallenge* control,
                   const std::vector<std::vector<Vec2>>& route, float* longestRope) {
        // EXPECT with an explicit return is used here because gtest's ASSERT macros only work in
        // functions returning void.
        DrawRope::RopeControl* rope = control->GetRopeControl();
        EXPECT_NE(rope, nullptr);
        if (!rope) return false;
        for (size_t part = 0; part < route.size(); ++part) {
            SCOPED_TRACE("part " + std::to_string(part));
            // Let the camera settle on a new part before touching anything.
            harness.Step(part == 0 ? 5 : 60);
            // A level that has already ended before the part begins counts as a failed route,
            // unlike one that ends while its people are being sent.
            EXPECT_TRUE(Running());
            if (!Running()) return false;
            Vec2 at = rope->RopeNutPosition();
            harness.PointerDown(harness.WorldToScreen(at));
            harness.Step();
            EXPECT_TRUE(rope->RopeDrag()) << "the handle is picked up";
            for (Vec2 point : route[part]) harness.DragWorld(at, point);
            // The route lists only the points on the way. The last drag always goes to the rope's
            // current end point, so a route with no bends is simply an empty list for that part.
            harness.DragWorld(at, rope->EndPoint());
            harness.Step(10);
            // A picture of the failed rope is saved only when LIFELINE_SHOT_DIR is set. It is
            // taken before the check below returns, while the rope is still as it was dragged.
            if (!rope->RopeComplete() && std::getenv("LIFELINE_SHOT_DIR"))
                harness.Screenshot(std::string(std::getenv("LIFELINE_SHOT_DIR")) + "/" + p.mode + "_" +
                                   p.level + ".png");
            EXPECT_TRUE(rope->RopeComplete()) << "the rope lands on the safe house";
            if (!rope->RopeComplete()) return false;
            *longestRope = std::max(*longestRope, rope->RopeDistance());
            harness.PointerUp(harness.WorldToScreen(at));
            harness.Step(5);
            // Remembered before the people are sent, so that a change of this text can signal that
            // the part was won and the next one has begun.
            const std::string shown = control->ProccessText();
            // The middle of the 180 by 320 view is held down until the wait below ends.
            harness.PointerDown({90, 160});
            // The last part has no following part to announce, so there the wait ends only when
            // the level stops running. This also keeps a one-part level with a ticking clock from
            // ending the wait as soon as its text changes.
            const bool lastPart = part + 1 == route.size();
            // The cap is 5400 frames, which is 90 seconds of play at 60 frames a second.
            EXPECT_TRUE(harness.StepUntil(
                [&] { return !Running() || (!lastPart && control->ProccessText() != shown); }, 60 * 90));
            harness.PointerUp({90, 160});
            if (!lastPart && !Running() && std::getenv("LIFELINE_SHOT_DIR"))
                harness.Screenshot(std::string(std::getenv("LIFELINE_SHOT_DIR")) + "/" + p.mode + "_" +
                                   p.level + ".png");
            // An ended level returns true whether it was won or lost. The calling test decides
            // which of the two it expected.
            if (!Running()) return true;
        }
        return true;
    }

    // Declared before the harness, so the directory is created first and removed last, after the
    // harness that uses its files is gone.
    testsupport::TempDataDir dir;
    engine::Harness harness{180, 320, false};
};

TEST_P(ShippedChallengeLevel, IsWonAlongItsRouteWithinItsLimit) {
    const ShippedLevel& p = GetParam();
    ASSERT_FALSE(p.route.empty()) << "every listed level has a route in challenge/routes/";
    GameControlChallenge* control = Start(p);
    ASSERT_NE(control, nullptr);
    float longestRope = 0.0f;
    ASSERT_TRUE(PlayRoute(p, control, p.route, &longestRope));
    // Read from the controller, which outlives the level object.
    const float playTime = control->PlayTime();
    auto* data = Tarnwick::Data::GameData::Instance();
    ASSERT_NE(data, nullptr);
    // The three modes have different types, so each branch is cast to the common base to give the
    // conditional expression a single type. Binding a reference avoids a copy.
    const Tarnwick::Data::GameChallenge& mode =
        p.mode == "HurryUp" ? static_cast<const Tarnwick::Data::GameChallenge&>(data->GameHurryUp())
        : p.mode == "Limit" ? static_cast<const Tarnwick::Data::GameChallenge&>(data->GameLimit())
                            : static_cast<const Tarnwick::Data::GameChallenge&>(data->GameHardest());
    // A win moves progress to the next index: a player who wins the level at index 0 has
    // LevelCurrent 1 afterwards.
    EXPECT_EQ(mode.LevelCurrent(), p.index + 1) << "won";
    if (p.mode == "HurryUp") {
        // The time must stay strictly below the limit, while a rope may use its limit exactly. The
        // multi-part mode has no such number to compare, so there the recorded win is the whole
        // check.
        EXPECT_LT(playTime, LimitOf(p, "limitTime"));
    } else if (p.mode == "Limit") {
        EXPECT_LE(longestRope, LimitOf(p, "limitDistance"));
    }
    // The generator sets the limits from these.
    std::printf("measured %s/%s time %.2f rope %.3f\n", p.mode.c_str(), p.level.c_str(), playTime,
                longestRope);
}

// A level is a puzzle only if a careless rope loses it: its "<mode>/<level>/lost" route (the tempting short
// way, within the rope's limit) lands on the safe house and sends the people into a hazard.
TEST_P(ShippedChallengeLevel, IsLostAlongItsCarelessRoute) {
    const ShippedLevel& p = GetParam();
    if (p.lost.empty()) GTEST_SKIP() << "no careless route for this level";
    GameControlChallenge* control = Start(p);
    ASSERT_NE(control, nullptr);
    float longestRope = 0.0f;
    ASSERT_TRUE(PlayRoute(p, control, p.lost, &longestRope));
    // PlayRoute also returns true for a win, so the failure has to be checked here.
    EXPECT_EQ(control->GetPassLevelStatus(), VantorNetWork::PassLevelStatus::Fail)
        << "the careless route loses";
    if (p.mode == "Limit") {
        EXPECT_LE(longestRope, LimitOf(p, "limitDistance")) << "lost to a hazard, not to the limit";
    }
}

/// Puts a level file of the test's own in front of the shipped ones while it lives.
class LevelOverride {
public:
    // The old roots are saved before anything changes. The level name may carry folders, as in
    // "Game/Limit/Level_20", and the file lands below the root under that same path.
    LevelOverride(const std::string& root, const std::string& level, const std::string& text)
        : roots_(engine::Resources::Roots()) {
        testsupport::WriteText(root + "/" + level + ".json", text);
        std::vector<std::string> withTemp = {root};
        // The shipped roots stay in the list behind the new one, so prefabs and all files that are
        // not overridden are still found there.
        withTemp.insert(withTemp.end(), roots_.begin(), roots_.end());
        engine::Resources::SetRoots(withTemp);
        // Drops what was loaded earlier, so that an already loaded shipped level cannot be used in
        // place of the new file.
        engine::Resources::UnloadAll();
    }
    ~LevelOverride() {
        // Restores the saved roots and unloads again, so later tests do not see the overriding
        // level.
        engine::Resources::SetRoots(roots_);
        engine::Resources::UnloadAll();
    }

private:
    std::vector<std::string> roots_;
};

TEST(RopeLimitScene, TheRopeStopsAtItsLimitAndOneGridStepPastChangesNothing) {
    // The last rope-limit level made open sky down and to the right of the burning house, 4 units of rope.
    testsupport::TempDataDir dir;
    // Has to match limitDistance in the level text below, since the expected lengths are computed
    // from it.
    const float limit = 4.0f;
    const LevelOverride open(dir.path() + "/assets", "Game/Limit/Level_20", R"({"name": "Level_20",
      "components": [{"type": "LevelLimit", "houseFire": "#HouseFire", "houseSafe": "#HouseSafe",
                      "humanInHouseFire": 12, "humanNeedHelp": 12, "limitDistance": 4.0}],
      "children": [
        {"prefab": "prefabs/House", "name": "HouseFire", "position": [-1.5, 0.9],
         "children": [{"name": "RopeNeo", "position": [0.62, 0.8]}]},
        {"prefab": "prefabs/House", "name": "HouseSafe", "position": [1.5, -2.9],
         "children": [{"name": "RopeNeo", "position": [-0.45, 1.0], "components": [{"type": "RopeNeo", "state": "Safe"}]}]}]})");
    // The stored index is zero-based, so 19 opens Level_20, the file overridden above.
    testsupport::WriteText(dir.File("GameData.json"),
                           R"({"GameNormal": {"LevelSelect": 70, "LevelCurrent": 70},
                               "GameLimit": {"Levelcurrent": 19, "LevelSelect": 19}})");
    engine::Harness harness(180, 320, false);
    ASSERT_TRUE(harness.ok()) << harness.error();
    std::string error;
    ASSERT_TRUE(harness.LoadScene("Limit", &error)) << error;
    auto running = [] {
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        return GameControl::Instance() && GameControl::Instance()->State() == GameState::Run;
    };
    ASSERT_TRUE(harness.StepUntil(running, 3000));
    auto* control = dynamic_cast<Tarnwick::Game::GameControlLimit*>(GameControl::Instance());
    ASSERT_NE(control, nullptr);
    DrawRope::RopeControl* rope = control->GetRopeControl();
    ASSERT_EQ(rope->LimitDistance(), limit);
    EXPECT_EQ(control->ProccessText(), "40 m") << "one displayed metre per tenth of a unit";
    KTool::UI::Proccess* bar = control->GetGameMenu()->Proccess();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy()) << "the HUD shows the rope left";
    EXPECT_EQ(bar->Text(), "40 m");

    const Vec2 start = rope->StartPoint();
    // Normalized so that multiplying by a pull's distance puts the pointer exactly that far from
    // the rope's start.
    const Vec2 direction = Vec2(0.7f, -0.714f).normalized();
    Vec2 at = rope->RopeNutPosition();
    harness.PointerDown(harness.WorldToScreen(at));
    harness.Step();
    ASSERT_TRUE(rope->RopeDrag());
    struct Pull {
        const char* what;
        float along; // distance from the rope's start
    };
    // The handle stays held through all four pulls, so they form one continuous drag. The expected
    // rope lengths are 3, 4, 4 and 4.
    for (const Pull& pull : {Pull{"short of the limit", 3.0f}, Pull{"exactly at the limit", 4.0f},
                             Pull{"one grid step past", 4.001f}, Pull{"far past", 5.0f}}) {
        SCOPED_TRACE(pull.what);
        harness.DragWorld(at, start + direction * pull.along);
        harness.Step(15);
        ASSERT_EQ(rope->GetRope()->ItemCount(), 1u) << "open sky: one straight piece";
        EXPECT_LE(rope->RopeDistance(), limit + 1e-4f);
        // The expected length is the smaller of pull and limit. A pull of 4.001 must still give
        // about 4, not a jump back to a shorter rope.
        EXPECT_NEAR(rope->RopeDistance(), std::min(pull.along, limit), 2e-3f);
        EXPECT_FALSE(rope->RopeComplete());
    }
    EXPECT_EQ(control->ProccessText(), "0 m");
    EXPECT_NEAR(control->ProccessValue(), 0.0f, 1e-6f);
    EXPECT_EQ(bar->Text(), "0 m");
    EXPECT_EQ(bar->Value(), 0.0f);
    EXPECT_EQ(control->State(), GameState::Run) << "running out of rope ends nothing";
    harness.PointerUp(harness.WorldToScreen(at));
}

// No pointer is used at all. The saved progress has no entry for this mode, so play starts at
// index 0 and LevelCurrent must still be 0 after the loss.
TEST(TimeLimitScene, ALevelLeftAloneIsLostWhenTheClockRunsOut) {
    testsupport::TempDataDir dir;
    testsupport::WriteText(dir.File("GameData.json"),
                           R"({"GameNormal": {"LevelSelect": 70, "LevelCurrent": 70}})");
    engine::Harness harness(180, 320, false);
    ASSERT_TRUE(harness.ok()) << harness.error();
    std::string error;
    ASSERT_TRUE(harness.LoadScene("HurryUp", &error)) << error;
    auto running = [] {
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        return GameControl::Instance() && GameControl::Instance()->State() == GameState::Run;
    };
    ASSERT_TRUE(harness.StepUntil(running, 3000));
    auto* control = dynamic_cast<Tarnwick::Game::GameControlHurryUp*>(GameControl::Instance());
    ASSERT_NE(control, nullptr);
    const float limit = control->Level()->LimitTime();
    // Allows the limit in frames at 60 a second plus 5 spare ones. A limit of 20 seconds would
    // give 1205 frames, so a clock that runs slow fails here.
    ASSERT_TRUE(harness.StepUntil([&] { return control->State() != GameState::Run; },
                                  static_cast<int>(limit * 60) + 5));
    EXPECT_GE(control->PlayTime(), limit);
    EXPECT_EQ(control->GetPassLevelStatus(), VantorNetWork::PassLevelStatus::Fail);
    EXPECT_EQ(control->GetGameMenu()->Proccess()->Text(), "0 s");
    EXPECT_EQ(Tarnwick::Data::GameData::Instance()->GameHurryUp().LevelCurrent(), 0) << "nothing recorded";
}

TEST(StoryHud, ShowsNoChallengeBar) {
    testsupport::TempDataDir dir;
    engine::Harness harness(180, 320, false);
    ASSERT_TRUE(harness.ok()) << harness.error();
    std::string error;
    ASSERT_TRUE(harness.LoadScene("Story", &error)) << error;
    auto running = [] {
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        return GameControl::Instance() && GameControl::Instance()->State() == GameState::Run;
    };
    ASSERT_TRUE(harness.StepUntil(running, 3000));
    // Another half second of frames runs before the check, so a bar switched on shortly after the
    // start is caught too.
    harness.Step(30);
    KTool::UI::Proccess* bar = GameControl::Instance()->GetGameMenu()->Proccess();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

// Past the first, a challenge level is a puzzle only if it can be lost: a time-limit level by hurrying the
// wrong way, a rope-limit level by a rope within the limit that leads into a hazard, a multi-part level by
// a careless way in some part.
TEST(ShippedChallengeLevels, EveryOneFromTheSecondOnHasACarelessRoute) {
    for (const std::string mode : {"HurryUp", "Limit", "Hardest"}) {
        int checked = 0;
        for (const ShippedLevel& level : ShippedLevels()) {
            // The first level of each mode is left out because it may be impossible to lose by a
            // careless rope.
            if (level.mode != mode || level.index == 0) continue;
            EXPECT_FALSE(level.lost.empty())
                << level.level << " has no \"" << mode << "/" << level.level << "/lost\" route";
            ++checked;
        }
        // Guards against passing on an empty list, as when the default data cannot be read. Twenty
        // levels less the first make 19.
        EXPECT_GE(checked, 19) << mode;
    }
}

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ShippedLevel.
// Failures then name the level instead of dumping its bytes.
void PrintTo(const ShippedLevel& level, std::ostream* out) { *out << level.mode << "/" << level.level; }

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedChallengeLevel, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<ShippedLevel>& info) {
                             // Test names may hold only letters, digits and underscores, so an
                             // underscore joins the parts here instead of the slash used for
                             // printing, giving HurryUp_Level_1.
                             return info.param.mode + "_" + info.param.level;
                         });

} // namespace
