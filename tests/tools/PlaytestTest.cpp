#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Json.h"
#include "src/support/TempDataDir.h"
#include "tools/playtest/LevelPlay.h"
#include "tools/playtest/Solver.h"

namespace {

using engine::Json;

std::string Fixture(const std::string& name) {
    return std::string(LIFELINE_TEST_DATA) + "/playtest/" + name + ".json";
}

playtest::SolveOptions Quick() {
    playtest::SolveOptions o;
    o.budget = 20;
    o.play.maxFrames = 60 * 60;
    return o;
}

// Runs the game itself on a saved play and reads the result line it prints; without --data-dir, as a
// developer would type it.
Json ReplayInTheGame(const std::string& level, const std::string& script, bool drawn) {
    const std::string command = std::string(LIFELINE_GAME_EXE) + " --headless --mute --until-end" +
                                (drawn ? "" : " --no-render") + " --level '" + level + "' --script '" +
                                script + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string last, line;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) {
        line = buffer;
        if (!line.empty() && line[0] == '{') last = line;
    }
    pclose(pipe);
    return last.empty() ? Json() : Json::parse(last, nullptr, false);
}

TEST(Playtest, WinsAnOpenLevelWithThreeStars) {
    testsupport::TempDataDir dir;
    const playtest::SolveResult r = playtest::Solve(Fixture("Open"), Quick());
    EXPECT_TRUE(r.winnable) << r.reason;
    EXPECT_EQ(r.best.stars, 3);
    EXPECT_EQ(r.best.saved, 6);
    EXPECT_EQ(r.best.dead, 0);
    EXPECT_GT(r.best.rope, 0.0f);
}

TEST(Playtest, TakesTheRopeAroundAWall) {
    testsupport::TempDataDir dir;
    const playtest::SolveResult r = playtest::Solve(Fixture("Detour"), Quick());
    EXPECT_TRUE(r.winnable) << r.reason;
    EXPECT_EQ(r.best.stars, 3);
    EXPECT_GE(r.routePoints, 3u) << "the route bends at the wall's corners";
}

TEST(Playtest, ALevelWhoseOnlyWayIsWalledOffIsNotWinnable) {
    testsupport::TempDataDir dir;
    const playtest::SolveResult r = playtest::Solve(Fixture("Blocked"), Quick());
    EXPECT_FALSE(r.winnable);
    EXPECT_EQ(r.best.stars, 0);
    EXPECT_NE(r.reason.find("route"), std::string::npos) << r.reason;
    EXPECT_EQ(r.best.needed3, 6) << "the level's own counts are still reported";
}

TEST(Playtest, ReleasesTheFingerWhileTheSawCrossesTheRope) {
    testsupport::TempDataDir dir;
    // Holding all the way sends people into the saw.
    playtest::LevelPlay play(Fixture("Saw"), Quick().play);
    const playtest::Survey survey = play.Look();
    ASSERT_TRUE(survey.ok) << survey.error;
    ASSERT_FALSE(survey.routes.empty());
    playtest::Plan plan;
    plan.route = survey.routes.front().points;
    plan.dragFrame = survey.runFrame + 2;
    plan.holdAt = survey.holdAt;
    plan.holds = {{plan.ReleaseFrame() + 4, 60 * 59}};
    const playtest::Outcome held = play.Play(plan, survey.screen);
    ASSERT_TRUE(held.started) << held.error;
    EXPECT_GT(held.report.dead, 0) << "the fixture's saw must be in the way";

    const playtest::SolveResult r = playtest::Solve(Fixture("Saw"), Quick());
    EXPECT_TRUE(r.winnable) << r.reason;
    EXPECT_EQ(r.best.stars, 3);
    EXPECT_LT(r.best.dead, held.report.dead);
    EXPECT_GT(r.holds, 1u) << "the finger was lifted at least once";
}

TEST(Playtest, TheSavedPlayReplayedByTheGameComesOutTheSame) {
    testsupport::TempDataDir dir;
    const playtest::SolveResult r = playtest::Solve(Fixture("Saw"), Quick());
    ASSERT_TRUE(r.winnable) << r.reason;
    const std::string script = dir.File("Saw.play.json");
    testsupport::WriteText(script, playtest::ScriptText(r.script));

    for (bool drawn : {false, true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        Json game = ReplayInTheGame(Fixture("Saw"), script, drawn);
        ASSERT_TRUE(game.is_object()) << "the game printed no result";
        EXPECT_TRUE(game["ended"].get<bool>());
        EXPECT_EQ(game["won"].get<bool>(), r.best.won);
        EXPECT_EQ(game["stars"].get<int>(), r.best.stars);
        EXPECT_EQ(game["saved"].get<int>(), r.best.saved);
        EXPECT_EQ(game["dead"].get<int>(), r.best.dead);
        EXPECT_NEAR(game["time"].get<double>(), r.best.time, 0.011);
        EXPECT_NEAR(game["rope"].get<double>(), r.best.rope, 0.011);
    }
}

TEST(Playtest, ASavedPlayIsTriedFirstAndKeptWhenItStillWins) {
    testsupport::TempDataDir dir;
    const playtest::SolveResult first = playtest::Solve(Fixture("Saw"), Quick());
    ASSERT_TRUE(first.winnable) << first.reason;
    const std::string script = dir.File("Saw.play.json");
    testsupport::WriteText(script, playtest::ScriptText(first.script));
    playtest::SolveOptions o = Quick();
    o.knownScript = script;
    const playtest::SolveResult again = playtest::Solve(Fixture("Saw"), o);
    EXPECT_TRUE(again.winnable);
    EXPECT_EQ(again.runs, 1);
    EXPECT_EQ(again.reason, "saved play");
    EXPECT_EQ(again.best.saved, first.best.saved);
}

} // namespace
