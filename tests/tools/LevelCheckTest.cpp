/*
 * Checks the level checker's findings against small levels built as JSON text, so that each case
 * breaks a single rule. Every test writes its files into a temporary directory, runs one or more
 * of the checks over them, and compares the problem count and the wording of the report. Three
 * areas are covered: levels against the game's catalogue, goals against a saved playtest result,
 * and puzzles or wall layouts that repeat. The text builders are shared between these areas, so a
 * change to their layout or numbers also shifts the expected paths and counts.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "src/support/TempDataDir.h"
#include "tools/levelcheck/Duplicates.h"
#include "tools/levelcheck/LevelCheck.h"
#include "tools/levelcheck/Measured.h"

namespace {

// A story level with two houses; extra children and thresholds vary per case.
std::string Level(int people, int h3, const std::string& extra = "") {
    // The extra text goes in after the second house, so it must begin with a comma. The houses are
    // children[0] and children[1], which makes the first added object children[2], the index the
    // reports are expected to name.
    return R"({"name": "L", "components": [{"type": "LevelNormal", "houseFire": "#HouseFire", "houseSafe": "#HouseSafe",
      "humanInHouseFire": )" +
           std::to_string(people) + R"(, "humanNeedHelp_1": 2, "humanNeedHelp_2": 4, "humanNeedHelp_3": )" +
           std::to_string(h3) + R"(}],
      "children": [
        {"prefab": "prefabs/House", "name": "HouseFire", "position": [-1.5, 0.9], "children": [{"name": "RopeNeo", "position": [0.62, 0.8]}]},
        {"prefab": "prefabs/House", "name": "HouseSafe", "position": [1.5, -2.9],
         "children": [{"name": "RopeNeo", "position": [-0.45, 1.0], "components": [{"type": "RopeNeo", "state": "Safe"}]}]})" +
           extra + "]}";
}

// Builds game data with a single story chapter that lists the given level names in order.
std::string Data(const std::vector<std::string>& levels) {
    std::string list;
    // The separator is written only in front of the second and later entries, so one name gives a
    // list without a comma and no names give an empty list.
    for (const auto& l : levels)
        list += (list.empty() ? "" : ", ") + std::string(R"({"Name": ")") + l + R"("})";
    return R"({"GameNormal": {"LevelSelect": 0, "LevelCurrent": 0, "Chapters": [{"Name": "Chapter_1", "Levels": [)" +
           list + "]}]}}";
}

// Names a sprite that does not exist, which is the fault the "MissingSprite" case looks for. The
// sprite sits in the second component, hence components[1] in the expected path. The duplicates
// test reuses this wall purely as a difference in layout.
const std::string kWall =
    R"(, {"name": "Wall", "layer": "Barrier", "components": [{"type": "BoxCollider2D", "size": [0.5, 2]},
    {"type": "SpriteRenderer", "sprite": "sprites/house/NoSuchWall", "drawMode": "Sliced", "size": [0.5, 2]}]})";

// One directory of levels with its game data and what the checks should say about the two.
struct Case {
    const char* name;
    std::string data;
    std::map<std::string, std::string> levels; // Level_N -> file text
    // Level paths without ".json" that the catalogue may name although no file exists.
    std::vector<std::string> knownGaps;
    // Problems of the level check and the catalogue check added together; known gaps are counted
    // separately and do not add to it.
    int problems;
    int gaps;
    std::vector<std::string> says; // each must appear in the report
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Runs the level check and the catalogue check on the same set of files, so that a case can expect
// trouble from either.
class LevelCheckCatalogue : public ::testing::TestWithParam<Case> {};

TEST_P(LevelCheckCatalogue, ReportsEachProblemWithItsFileAndPath) {
    const Case& c = GetParam();
    testsupport::TempDataDir dir;
    testsupport::WriteText(dir.File("data/GameDefault.json"), c.data);
    for (const auto& [name, text] : c.levels)
        testsupport::WriteText(dir.File("Game/Normal/Chapter_1/" + name + ".json"), text);
    // The resource roots are global, so the old ones are kept and put back once the checks are
    // done; later tests would otherwise search a deleted directory.
    const std::vector<std::string> roots = engine::Resources::Roots();
    // The temporary directory supplies the levels, while the real asset directories supply what
    // those levels refer to, such as prefabs/House.
    engine::Resources::SetRoots({dir.path(), LIFELINE_ASSET_DIR, LIFELINE_GENERATED_DIR});
    engine::World world;

    std::ostringstream out;
    // The list found here feeds both checks. The catalogue check needs it to compare in two
    // directions: names without a file, and files without a name.
    const auto files = levelcheck::FindLevels(dir.path());
    const auto levels = levelcheck::CheckLevels(files, out);
    const auto catalogue = levelcheck::CheckCatalogue(dir.path(), files, c.knownGaps, out);
    engine::Resources::SetRoots(roots);

    // The whole report is attached to each failure, since a bare count does not show which problem
    // was missing or extra.
    EXPECT_EQ(levels.problems + catalogue.problems, c.problems) << out.str();
    EXPECT_EQ(catalogue.knownGaps, c.gaps) << out.str();
    for (const auto& s : c.says)
        EXPECT_NE(out.str().find(s), std::string::npos) << "missing \"" << s << "\" in\n" << out.str();
}

// Indexes in the expected paths count from 0, so the missing second level is Levels[1]. Listing
// that same level as a known gap moves it from one problem to none and one gap. Asking for 12
// saved people with only 8 in the house is reported as a raise from 8 to 12. Data without chapters
// gives two problems: the missing list itself, and Level_1, which then nobody names.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCheckCatalogue,
    ::testing::Values(Case{"Sound", Data({"Level_1"}), {{"Level_1", Level(8, 8)}}, {}, 0, 0, {}},
                      Case{"MissingLevel",
                           Data({"Level_1", "Level_2"}),
                           {{"Level_1", Level(8, 8)}},
                           {},
                           1,
                           0,
                           {"data/GameDefault.json: GameNormal.Chapters[0].Levels[1].Name: names "
                            "Game/Normal/Chapter_1/Level_2, which "
                            "does not exist"}},
                      Case{"MissingLevelKnownAsAGap",
                           Data({"Level_1", "Level_2"}),
                           {{"Level_1", Level(8, 8)}},
                           {"Game/Normal/Chapter_1/Level_2"},
                           0,
                           1,
                           {"Game/Normal/Chapter_1/Level_2", "[known gap]"}},
                      Case{"MissingSprite",
                           Data({"Level_1"}),
                           {{"Level_1", Level(8, 8, kWall)}},
                           {},
                           1,
                           0,
                           {"Game/Normal/Chapter_1/Level_1.json", "children[2].components[1].sprite",
                            "missing resource \"sprites/house/NoSuchWall\""}},
                      Case{"ThreeStarsNeedMorePeopleThanThereAre",
                           Data({"Level_1"}),
                           {{"Level_1", Level(8, 12)}},
                           {},
                           1,
                           0,
                           {"Game/Normal/Chapter_1/Level_1.json: humanInHouseFire raised from 8 to 12"}},
                      Case{"LevelNobodyCanReach",
                           Data({"Level_1"}),
                           {{"Level_1", Level(8, 8)}, {"Level_7", Level(8, 8)}},
                           {},
                           1,
                           0,
                           {"Game/Normal/Chapter_1/Level_7.json: not named by data/GameDefault.json"}},
                      Case{"DataWithoutChapters",
                           R"({"GameNormal": {}})",
                           {{"Level_1", Level(8, 8)}},
                           {},
                           2,
                           0,
                           {"data/GameDefault.json: GameNormal.Chapters: missing or not a list",
                            "Level_1.json: not named"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A level's goals against the result saved with the playtester's play of it.
struct MeasuredCase {
    // One level, an optional saved play and the expected verdict. The folder decides where both
    // files go.
    const char* name;
    std::string level;  // file text, as Game/<folder>/Level_1
    std::string folder; // Normal/Chapter_1, HurryUp, Limit
    std::string play;   // saved play text; empty: none
    int problems;
    // Text the report has to contain; when empty, only the number of problems is checked.
    std::string says;
};

void PrintTo(const MeasuredCase& c, std::ostream* os) { *os << c.name; }

// Builds a challenge level with nothing but its one limit. std::to_string writes six decimals, so
// 4.2 becomes 4.200000, which reads back as the same number and keeps the exact-limit case
// meaningful.
std::string Challenge(const std::string& type, const std::string& field, double limit) {
    return R"({"name": "L", "components": [{"type": ")" + type + R"(", ")" + field + R"(": )" +
           std::to_string(limit) + "}]}";
}

// The event list is empty, so the measured values can only come from the saved result. An empty
// argument leaves the "result" key out altogether, which differs from having no play file.
std::string Play(const std::string& result) {
    return R"({"seed": 1, "events": [])" + (result.empty() ? "" : R"(, "result": )" + result) + "}";
}

class LevelCheckMeasured : public ::testing::TestWithParam<MeasuredCase> {};

// Level and play share the same relative path under two separate directories, "assets" and
// "plays", and that is how the check pairs them. The level is passed without its extension.
TEST_P(LevelCheckMeasured, HoldsTheGoalsAgainstWhatThePlaytesterMeasured) {
    const MeasuredCase& c = GetParam();
    testsupport::TempDataDir dir;
    const std::string level = "Game/" + c.folder + "/Level_1";
    testsupport::WriteText(dir.File("assets/" + level + ".json"), c.level);
    // Leaving the file unwritten is what makes the "no saved play" case.
    if (!c.play.empty()) testsupport::WriteText(dir.File("plays/" + level + ".json"), c.play);
    std::ostringstream out;
    const auto r = levelcheck::CheckMeasured(dir.File("assets"), {level}, dir.File("plays"), out);
    EXPECT_EQ(r.problems, c.problems) << out.str();
    if (!c.says.empty()) {
        EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
    }
}

// The result shared by the cases below: 8 people saved in 6.5 seconds with 4.2 of rope.
const std::string kWon = R"({"stars": 3, "saved": 8, "dead": 0, "time": 6.5, "rope": 4.2})";

// Each goal is tried on both sides of the measured value. Three stars at 8 saved pass and at 9
// fail; a time limit of 7 covers the 6.5 used and 6 does not. The rope limit of 4.2 equals the
// rope used and still passes, so meeting a limit exactly is enough, while 4.0 is too short. A
// missing play or a play without a result counts as a problem, not as a level to skip.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCheckMeasured,
    ::testing::Values(
        MeasuredCase{"StoryReached", Level(8, 8), "Normal/Chapter_1", Play(kWon), 0, ""},
        MeasuredCase{"ThreeStarsNeedMoreThanWereSaved", Level(9, 9), "Normal/Chapter_1", Play(kWon), 1,
                     "components[0].humanNeedHelp_3: three stars need 9 saved; the playtester saved 8"},
        MeasuredCase{"NoSavedPlay", Level(8, 8), "Normal/Chapter_1", "", 1, "no saved play"},
        MeasuredCase{"PlayWithoutResult", Level(8, 8), "Normal/Chapter_1", Play(""), 1, "no \"result\""},
        MeasuredCase{"TimeLimitKept", Challenge("LevelHurryUp", "limitTime", 7), "HurryUp", Play(kWon), 0,
                     ""},
        MeasuredCase{"TimeLimitTooShort", Challenge("LevelHurryUp", "limitTime", 6), "HurryUp", Play(kWon), 1,
                     "components[0].limitTime"},
        MeasuredCase{"RopeLimitKept", Challenge("LevelLimit", "limitDistance", 4.2), "Limit", Play(kWon), 0,
                     ""},
        MeasuredCase{"RopeLimitTooShort", Challenge("LevelLimit", "limitDistance", 4.0), "Limit", Play(kWon),
                     1, "components[0].limitDistance"}),
    [](const ::testing::TestParamInfo<MeasuredCase>& info) { return std::string(info.param.name); });

// Compares four levels of one chapter, of which two repeat the first, and expects just those two
// to be reported.
TEST(LevelCheckDuplicates, ALevelRepeatingAnotherAsItStandsOrMirroredIsAProblem) {
    testsupport::TempDataDir dir;
    // Level_2 is Level_1 renamed; Level_3 is Level_1 mirrored; Level_4 has a wall and stands alone.
    const std::string one = Level(8, 8);
    // Mirroring flips the sign of every x and leaves y alone: the burning house goes from -1.5 to
    // 1.5, its rope point from 0.62 to -0.62.
    std::string mirrored = one;
    // The pairs are applied in order, each to the first match. Every search text has to occur in
    // what Level() writes; if one is not found, replace() throws std::out_of_range and the test
    // fails.
    for (const auto& [from, to] :
         std::vector<std::pair<std::string, std::string>>{{"[-1.5, 0.9]", "[X1]"},
                                                          {"[1.5, -2.9]", "[-1.5, -2.9]"},
                                                          {"[X1]", "[1.5, 0.9]"},
                                                          {"[0.62, 0.8]", "[-0.62, 0.8]"},
                                                          {"[-0.45, 1.0]", "[0.45, 1.0]"}})
        mirrored.replace(mirrored.find(from), from.size(), to);
    std::string renamed = one;
    // The 11 is the length of the text being replaced, "name": "L" with its quotes. The first
    // match is the level's own name, which must not count as a difference between puzzles.
    renamed.replace(renamed.find(R"("name": "L")"), 11, R"("name": "Other")");
    // The map hands the levels over sorted by name, so Level_1 comes first and the copies are
    // reported against it.
    const std::map<std::string, std::string> levels = {
        {"Level_1", one}, {"Level_2", renamed}, {"Level_3", mirrored}, {"Level_4", Level(8, 8, kWall)}};
    std::vector<std::string> names;
    for (const auto& [name, text] : levels) {
        testsupport::WriteText(dir.File("Game/Normal/Chapter_1/" + name + ".json"), text);
        names.push_back("Game/Normal/Chapter_1/" + name);
    }
    std::ostringstream out;
    const auto r = levelcheck::CheckDuplicates(dir.path(), names, out);
    // All four files must have been read; otherwise a low problem count could simply mean that a
    // level was skipped.
    EXPECT_EQ(r.files, 4);
    EXPECT_EQ(r.problems, 2) << out.str();
    // The opening bracket right after the name matters: a mirrored match has the word "mirrored"
    // there, so this accepts only a repeat as it stands.
    EXPECT_NE(out.str().find("Level_2.json: the same puzzle as Game/Normal/Chapter_1/Level_1 ("),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("Level_3.json: the same puzzle as Game/Normal/Chapter_1/Level_1 mirrored"),
              std::string::npos)
        << out.str();
    // The added wall makes this level a puzzle of its own, so its name must not turn up anywhere
    // in the report.
    EXPECT_EQ(out.str().find("Level_4"), std::string::npos) << out.str();
}

// Two houses and a wall, the burning house on the left (side 1) or mirrored (side -1); hazards added.
std::string WalledLevel(int side, double wallX, int people, const std::string& hazards = "") {
    // Multiplies each x by the side, so -1 moves the burning house from -1.6 to 1.6 and a wall at
    // 0.5 to -0.5. Heights stay the same. Hazards are appended as given and are not mirrored, and
    // their text must begin with a comma.
    const auto x = [&](double v) { return std::to_string(v * side); };
    return R"({"name": "L", "components": [{"type": "LevelNormal", "houseFire": "#HouseFire", "houseSafe": "#HouseSafe",
      "humanInHouseFire": )" +
           std::to_string(people) + R"(, "humanNeedHelp_1": 2, "humanNeedHelp_2": 4, "humanNeedHelp_3": 6}],
      "children": [
        {"prefab": "prefabs/House", "name": "HouseFire", "position": [)" +
           x(-1.6) + R"(, 1.5], "children": [{"name": "RopeNeo", "position": [)" + x(0.62) + R"(, 0.8]}]},
        {"prefab": "prefabs/House", "name": "HouseSafe", "position": [)" +
           x(1.6) + R"(, -3.7], "children": [{"name": "RopeNeo", "position": [)" + x(-0.45) +
           R"(, 1.0], "components": [{"type": "RopeNeo", "state": "Safe"}]}]},
        {"name": "Wall", "layer": "Barrier", "position": [)" +
           x(wallX) + R"(, 0.2], "components": [{"type": "BoxCollider2D", "size": [0.5, 2]}]})" + hazards +
           "]}";
}

// Hazards are told apart from barriers by the layout rule, so adding this one to a walled level
// must not make its layout count as new.
const std::string kThorn =
    R"(, {"prefab": "prefabs/danger/DangerThorn", "name": "T", "position": [0.6, -4.3]})";
// A second hazard at another place, used alone or together with the thorn to vary levels that
// share their walls.
const std::string kMine =
    R"(, {"prefab": "prefabs/danger/DangerMine", "name": "M", "position": [-2.3, -1.0]})";

// Tests the layout rule, which looks at houses and walls and ignores hazards and the number of
// people. It applies between chapters and modes, but not within one chapter.
TEST(LevelCheckDuplicates, ABarrierLayoutRepeatedInAnotherModeOrChapterIsAProblemWhateverItsHazards) {
    testsupport::TempDataDir dir;
    // A vector keeps this order, so Chapter_7/Level_8 is seen first and the others are reported as
    // copies of it. A map would sort the HurryUp level ahead of it and turn the expected messages
    // round.
    const std::vector<std::pair<std::string, std::string>> levels = {
        {"Game/Normal/Chapter_7/Level_8", WalledLevel(1, 0.5, 8)},
        // The same walls with more hazards in the same chapter: a variation, not a copy of a layout.
        {"Game/Normal/Chapter_7/Level_9", WalledLevel(1, 0.5, 9, kThorn)},
        // Mirrored with two hazards added, in the next chapter.
        {"Game/Normal/Chapter_8/Level_8", WalledLevel(-1, 0.5, 8, kThorn + kMine)},
        // As it stands, in a challenge mode.
        {"Game/HurryUp/Level_1", WalledLevel(1, 0.5, 10, kMine)},
        // The wall moved: a layout of its own.
        {"Game/Limit/Level_1", WalledLevel(1, 0.9, 8, kThorn)},
        // Houses alone are told apart by their hazards, which the whole-puzzle rule compares.
        {"Game/Normal/Chapter_1/Level_1", Level(8, 8)},
        {"Game/Normal/Chapter_2/Level_1", Level(8, 8, kThorn)},
    };
    std::vector<std::string> names;
    for (const auto& [name, text] : levels) {
        testsupport::WriteText(dir.File(name + ".json"), text);
        names.push_back(name);
    }
    std::ostringstream out;
    const auto r = levelcheck::CheckDuplicates(dir.path(), names, out);
    // The two are the mirrored level in Chapter_8 and the timed level. The timed one has 10 people
    // instead of 8 and an extra mine, and still counts as the same layout.
    EXPECT_EQ(r.problems, 2) << out.str();
    EXPECT_NE(
        out.str().find("Chapter_8/Level_8.json: the same barrier layout as Game/Normal/Chapter_7/Level_8 "
                       "mirrored"),
        std::string::npos)
        << out.str();
    // As in the test above, the bracket after the name rules out a mirrored match.
    EXPECT_NE(
        out.str().find("HurryUp/Level_1.json: the same barrier layout as Game/Normal/Chapter_7/Level_8 ("),
        std::string::npos)
        << out.str();
    // Searches the entire report for parts of the remaining paths. This works because neither
    // expected message contains any of them, so a hit means that a level was wrongly reported or
    // wrongly used as the one copied from.
    for (const char* alone : {"Level_9", "Limit", "Chapter_1", "Chapter_2"})
        EXPECT_EQ(out.str().find(alone), std::string::npos) << alone << "\n" << out.str();
}

} // namespace
