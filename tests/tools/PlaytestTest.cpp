/*
 * Drives the level solver, single plays, the campaign runner and the built game itself over real
 * level files, and compares what they report. The solver turns a fixture into a result with a
 * script. That script is then fed back through a file to the game, to the solver as a known play,
 * or straight to LevelPlay, and must give the same outcome each time. The campaign tests work on
 * whole folders of saved plays and on the progress file left behind. Each test makes its
 * TempDataDir before anything else runs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Json.h"
#include "src/support/TempDataDir.h"
#include "tools/playtest/Campaign.h"
#include "tools/playtest/LevelPlay.h"
#include "tools/playtest/Solver.h"

namespace {

using engine::Json;

std::string Fixture(const std::string& name) {
    return std::string(LIFELINE_TEST_DATA) + "/playtest/" + name + ".json";
}

// Small limits keep the tests short: a budget of 20 and at most 3600 frames a play. Fixtures must
// be winnable within them.
playtest::SolveOptions Quick() {
    playtest::SolveOptions o;
    o.budget = 20;
    o.play.maxFrames = 60 * 60;
    return o;
}

// Runs the game itself on a saved play and reads the result line it prints; without --data-dir, as a
// developer would type it.
Json ReplayInTheGame(const std::string& level, const std::string& script, bool drawn) {
    // The command goes through a shell, so the paths are in single quotes and may not contain one
    // themselves. Stderr is dropped, which leaves only standard output to search.
    const std::string command = std::string(LIFELINE_GAME_EXE) + " --headless --mute --until-end" +
                                (drawn ? "" : " --no-render") + " --level '" + level + "' --script '" +
                                script + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string last, line;
    char buffer[4096];
    // fgets hands over at most 4095 characters at a time, so the result has to fit in one such
    // piece to be parsed whole.
    while (fgets(buffer, sizeof buffer, pipe)) {
        line = buffer;
        // Later matches overwrite earlier ones, so the last line starting with a brace counts and
        // other output is skipped.
        if (!line.empty() && line[0] == '{') last = line;
    }
    pclose(pipe);
    // Parsing runs with exceptions off. Broken text gives a discarded value and no output gives a
    // null one; both fail the caller's is_object() check instead of throwing.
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
    // A straight route has two points, its start and its end, so three means at least one bend.
    EXPECT_GE(r.routePoints, 3u) << "the route bends at the wall's corners";
}

TEST(Playtest, ALevelWhoseOnlyWayIsWalledOffIsNotWinnable) {
    testsupport::TempDataDir dir;
    const playtest::SolveResult r = playtest::Solve(Fixture("Blocked"), Quick());
    EXPECT_FALSE(r.winnable);
    EXPECT_EQ(r.best.stars, 0);
    // The reason has to speak of the route, so that losing for some other cause, such as a spent
    // budget, does not pass here.
    EXPECT_NE(r.reason.find("route"), std::string::npos) << r.reason;
    EXPECT_EQ(r.best.needed3, 6) << "the level's own counts are still reported";
}

TEST(Playtest, ReleasesTheFingerWhileTheSawCrossesTheRope) {
    testsupport::TempDataDir dir;
    // Holding all the way sends people into the saw.
    playtest::LevelPlay play(Fixture("Saw"), Quick().play);
    // The survey supplies what a hand-made plan needs: a route, the frame to count from, the spot
    // to hold and the screen to play on.
    const playtest::Survey survey = play.Look();
    ASSERT_TRUE(survey.ok) << survey.error;
    ASSERT_FALSE(survey.routes.empty());
    playtest::Plan plan;
    plan.route = survey.routes.front().points;
    plan.dragFrame = survey.runFrame + 2;
    plan.holdAt = survey.holdAt;
    // One single hold, from 4 frames after the drag is released up to frame 3540, just inside the
    // 3600 frame limit. The route and the drag frame are filled in first because ReleaseFrame() is
    // asked of the plan.
    plan.holds = {{plan.ReleaseFrame() + 4, 60 * 59}};
    const playtest::Outcome held = play.Play(plan, survey.screen);
    ASSERT_TRUE(held.started) << held.error;
    EXPECT_GT(held.report.dead, 0) << "the fixture's saw must be in the way";

    const playtest::SolveResult r = playtest::Solve(Fixture("Saw"), Quick());
    EXPECT_TRUE(r.winnable) << r.reason;
    EXPECT_EQ(r.best.stars, 3);
    // The unbroken hold above is the yardstick: the solver must lose fewer people than it did.
    EXPECT_LT(r.best.dead, held.report.dead);
    EXPECT_GT(r.holds, 1u) << "the finger was lifted at least once";
}

TEST(Playtest, TheSavedPlayReplayedByTheGameComesOutTheSame) {
    testsupport::TempDataDir dir;
    const playtest::SolveResult r = playtest::Solve(Fixture("Saw"), Quick());
    ASSERT_TRUE(r.winnable) << r.reason;
    const std::string script = dir.File("Saw.play.json");
    testsupport::WriteText(script, playtest::ScriptText(r.script));

    // Drawing must not change the outcome, and the second run without it shows that the result
    // also repeats.
    for (bool drawn : {false, true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        Json game = ReplayInTheGame(Fixture("Saw"), script, drawn);
        ASSERT_TRUE(game.is_object()) << "the game printed no result";
        EXPECT_TRUE(game["ended"].get<bool>());
        EXPECT_EQ(game["won"].get<bool>(), r.best.won);
        EXPECT_EQ(game["stars"].get<int>(), r.best.stars);
        EXPECT_EQ(game["saved"].get<int>(), r.best.saved);
        EXPECT_EQ(game["dead"].get<int>(), r.best.dead);
        // The tolerance lets the two values differ by one hundredth, as 12.34 and 12.35 do.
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
    // A single run means the saved play was enough and no search followed it.
    EXPECT_EQ(again.runs, 1);
    EXPECT_EQ(again.reason, "saved play");
    EXPECT_EQ(again.best.saved, first.best.saved);
}

TEST(Playtest, APlayCountedFromTheLevelsStartWinsWhenTheLevelStartsLater) {
    testsupport::TempDataDir dir;
    const playtest::SolveResult r = playtest::Solve(Fixture("Saw"), Quick());
    ASSERT_TRUE(r.winnable) << r.reason;
    ASSERT_TRUE(r.script.contains("start")) << "a found play says when its level started";
    // The same play as if the level had started 40 frames later when it was made.
    Json later = r.script;
    // Start and events move together, so each event keeps its distance from the start: a press at
    // 50 with start 10 becomes 90 with start 50, still 40 frames in.
    later["start"] = later["start"].get<int>() + 40;
    for (Json& e : later["events"]) e["frame"] = e["frame"].get<int>() + 40;
    playtest::LevelPlay play(Fixture("Saw"), Quick().play);
    // Both scripts go through the same LevelPlay, so a play must also leave nothing behind that
    // changes the next one.
    for (const Json& saved : {r.script, later}) {
        const playtest::Outcome out = play.PlaySaved(saved);
        ASSERT_TRUE(out.started) << out.error;
        EXPECT_TRUE(out.report.won);
        EXPECT_EQ(out.report.saved, r.best.saved);
        EXPECT_EQ(out.report.dead, r.best.dead);
        EXPECT_NEAR(out.report.time, r.best.time, 0.011);
    }
    // Read from the program's start, the moved play presses too late and wins nothing.
    Json absolute = later;
    absolute.erase("start");
    EXPECT_FALSE(play.PlaySaved(absolute).report.won);
}

// A story campaign over the shipped levels with only some plays at hand.
playtest::CampaignOptions CampaignIn(const std::string& plays, const std::string& data) {
    playtest::CampaignOptions o;
    o.assets = LIFELINE_ASSET_DIR;
    o.plays = plays;
    o.dataDir = data;
    return o;
}

TEST(PlaytestCampaign, StopsAtTheFirstLevelWithoutAPlayAndTheProgressFileKeepsTheWinsBefore) {
    testsupport::TempDataDir dir;
    const std::string plays = dir.File("plays"), data = dir.File("data");
    std::filesystem::create_directories(data);
    // The shipped plays are found relative to the asset folder, so this test depends on the layout
    // of the source tree.
    const std::string shipped = std::string(LIFELINE_ASSET_DIR) + "/../tools/playtest/plays/";
    for (const char* level : {"Game/Normal/Chapter_1/Level_1", "Game/Normal/Chapter_1/Level_2"}) {
        // copy_file does not create folders, so the chapter folder must exist first.
        std::filesystem::create_directories(std::filesystem::path(plays + "/" + level).parent_path());
        std::filesystem::copy_file(shipped + level + ".json", plays + "/" + level + ".json");
    }
    std::vector<Json> rows;
    const playtest::CampaignResult r =
        playtest::RunCampaign(CampaignIn(plays, data), [&](const Json& row) { rows.push_back(row); });
    EXPECT_FALSE(r.Ok());
    // This counts the whole campaign, not just the levels reached before the stop.
    EXPECT_EQ(r.levels, 96);
    EXPECT_EQ(r.completed, 2);
    // The level that stops the run gets a row too, hence three rows for two wins.
    ASSERT_EQ(rows.size(), 3u) << "two levels won, the third stops the run";
    EXPECT_EQ(rows[2]["level"], "Game/Normal/Chapter_1/Level_3");
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].find("Chapter_1/Level_3: no saved play"), std::string::npos) << r.problems[0];
    const playtest::StoryProgress p = playtest::ReadStoryProgress(data + "/GameData.json");
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.completed, 2);
    // The selection counts from 0, so 2 stands for the third level.
    EXPECT_EQ(p.selected, 2) << "the story moved on to level 3";
}

TEST(PlaytestCampaign, RefusesADataFolderThatHoldsProgress) {
    testsupport::TempDataDir dir;
    const std::string data = dir.File("data");
    std::filesystem::create_directories(data);
    testsupport::WriteText(data + "/GameData.json", R"({"GameNormal": {"LevelSelect": 5}})");
    // No plays are put in place either, yet the data folder is the only problem named: it is
    // checked before any level is tried.
    const playtest::CampaignResult r = playtest::RunCampaign(CampaignIn(dir.File("plays"), data));
    EXPECT_FALSE(r.Ok());
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].find("fresh data folder"), std::string::npos) << r.problems[0];
}

TEST(PlaytestCampaign, ReadsStarsAndTheSelectionFromAProgressFile) {
    testsupport::TempDataDir dir;
    const std::string file = dir.File("GameData.json");
    testsupport::WriteText(file, R"({"GameNormal": {"LevelSelect": 3, "Chapters": [
        {"Name": "Chapter_1", "Levels": [{"Star": 3}, {"Star": 1}, {"Star": 0}]},
        {"Name": "Chapter_2", "Levels": [{"Star": 2}]}]}})");
    const playtest::StoryProgress p = playtest::ReadStoryProgress(file);
    // Completed counts the levels with at least one star: 3, 1 and 2 count, the 0 does not.
    EXPECT_EQ(p.completed, 3);
    EXPECT_EQ(p.selected, 3);
    // The chapters are joined into one list in file order, with unplayed levels kept as 0 so that
    // positions still match levels.
    EXPECT_EQ(p.stars, (std::vector<int>{3, 1, 0, 2}));
    // Valid JSON of the wrong shape must give an error just as a missing file does, without
    // throwing.
    testsupport::WriteText(file, "[1, 2]");
    EXPECT_NE(playtest::ReadStoryProgress(file).error, "");
    EXPECT_NE(playtest::ReadStoryProgress(dir.File("none.json")).error, "");
}

} // namespace
