/*
 * Checks the challenge modes on Json built in memory, with no world and no file. A mode takes its
 * level list from SetDefaultData, and SetUserData then lays stored progress over it; the tests
 * keep that order because clamping needs the number of levels. LevelCurrent may run up to the
 * count itself, which means finished, while LevelSelect stops at the last index, or at -1 when
 * there are no levels. IsChange says whether there is something to save, so several tests clear it
 * by hand before the step they look at.
 */
#include <gtest/gtest.h>

#include "data/GameChallenge.h"
#include "engine/core/Json.h"

namespace {

using Tarnwick::Data::GameChallenge;
using Tarnwick::Data::GameHardest;
using Tarnwick::Data::GameHurryUp;
using Tarnwick::Data::GameLimit;

/// A challenge with count levels named Level_1..Level_count.
engine::Json Defaults(int count) {
    engine::Json levels = engine::Json::array();
    for (int i = 1; i <= count; ++i) levels.push_back("Level_" + std::to_string(i));
    return {{"NewUnlock", false}, {"Levelcurrent", 0}, {"LevelSelect", 0}, {"Levels", levels}};
}

// Returns a mode that has defaults but no stored progress yet. The Json it was built from ends
// with this function, so the mode has to own the level names it read.
GameHurryUp Built(int count) {
    GameHurryUp mode;
    engine::Json dic = Defaults(count);
    mode.SetDefaultData(&dic);
    return mode;
}

TEST(GameChallenge, EachChallengeHasItsFolderTitleAndUnlockLevel) {
    const GameHurryUp hurryUp;
    const GameHardest hardest;
    const GameLimit limit;
    struct Case {
        const GameChallenge* mode;
        const char* folder;
        const char* title;
        int unlock;
    };
    for (const Case& c :
         {Case{&hurryUp, "Game/HurryUp", "TIME LIMIT", 40}, Case{&hardest, "Game/Hardest", "THE HELL", 60},
          Case{&limit, "Game/Limit", "ROPE LIMIT", 70}}) {
        SCOPED_TRACE(c.title);
        EXPECT_STREQ(c.mode->ResourceFolder(), c.folder);
        EXPECT_STREQ(c.mode->ChallengeName(), c.title);
        EXPECT_EQ(c.mode->UnlockAtLevel(), c.unlock);
        EXPECT_TRUE(c.mode->IsChange()) << "a fresh store has everything to write";
        // Before SetDefaultData has run there is no progress at all, which reads as -1; zero first
        // appears once default data is set.
        EXPECT_EQ(c.mode->LevelCurrent(), -1);
    }
}

TEST(GameChallenge, StoredIndexesAreClampedIntoTheDefaultLevels) {
    struct Case {
        const char* name;
        engine::Json stored;
        int levels;
        int current, select;
    };
    // With 30 levels, 999 becomes 30 for the current level (all finished) but 29 for the selection
    // (the last index). Text is accepted when it holds a whole number, even with blanks around it.
    // Without levels the same rule gives 0 and -1.
    const Case cases[] = {
        {"far beyond the end", {{"Levelcurrent", 999}, {"LevelSelect", 999}}, 30, 30, 29},
        {"below zero", {{"Levelcurrent", -4}, {"LevelSelect", -1}}, 30, 0, 0},
        {"numbers as text", {{"Levelcurrent", "7"}, {"LevelSelect", " 6 "}}, 30, 7, 6},
        {"unparseable values keep the defaults", {{"Levelcurrent", "seven"}, {"LevelSelect", 2.5}}, 30, 0, 0},
        {"no levels at all", {{"Levelcurrent", 3}, {"LevelSelect", 3}}, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHurryUp mode = Built(c.levels);
        mode.SetUserData(&c.stored);
        EXPECT_EQ(mode.LevelCurrent(), c.current);
        EXPECT_EQ(mode.LevelSelect(), c.select);
        EXPECT_FALSE(mode.IsChange()) << "its own object came from the file";
    }
}

TEST(GameChallenge, TheLevelListAlwaysComesFromTheDefaultData) {
    // Dropping the null moves the number 12 up to index 1, where it is read as the text "12".
    // Indexes on either side of the list give an empty name instead of an error.
    engine::Json dic = {{"NewUnlock", "TRUE"}, {"Levels", {"Level_9", nullptr, 12}}};
    GameHurryUp mode;
    mode.SetDefaultData(&dic);
    EXPECT_TRUE(mode.NewUnlock()) << "booleans read through their text in any case";
    ASSERT_EQ(mode.Count(), 2) << "null entries are skipped";
    EXPECT_EQ(mode[0], "Level_9");
    EXPECT_EQ(mode[1], "12");
    EXPECT_EQ(mode[2], "");
    EXPECT_EQ(mode[-1], "");

    engine::Json stored = {{"Levelcurrent", 1}, {"Levels", {"Other", "Another", "Third"}}};
    mode.SetUserData(&stored);
    EXPECT_EQ(mode.Count(), 2);
    EXPECT_EQ(mode.ToDictionary()["Levels"], engine::Json({"Level_9", "12"}));
}

TEST(GameChallenge, WritesItsKeysInOrderAndKeepsMembersItDoesNotKnow) {
    GameHurryUp mode = Built(3);
    // BestTimes stands for a member the mode has no field for: it has to come back unchanged,
    // after the four known keys.
    engine::Json stored = {
        {"NewUnlock", true}, {"Levelcurrent", 2}, {"LevelSelect", 1}, {"BestTimes", {4.5, 6}}};
    mode.SetUserData(&stored);
    engine::Json out = mode.ToDictionary();
    std::vector<std::string> keys;
    for (auto it = out.begin(); it != out.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"NewUnlock", "Levelcurrent", "LevelSelect", "Levels", "BestTimes"}));
    EXPECT_EQ(out["NewUnlock"], true);
    EXPECT_EQ(out["Levelcurrent"], 2);
    EXPECT_EQ(out["LevelSelect"], 1);
    EXPECT_EQ(out["BestTimes"], engine::Json({4.5, 6}));
}

TEST(GameChallenge, CompletingCountsOnlyTheNextLevelToPlay) {
    struct Case {
        const char* name;
        int current, select;
        int currentAfter;
        bool changed;
    };
    const Case cases[] = {{"the next level", 3, 3, 4, true},
                          {"an earlier level", 9, 5, 9, false},
                          {"the last level", 4, 4, 5, true},
                          {"a finished challenge stays finished", 5, 4, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A stored 9 would be clamped to 5 in a five-level mode and the case would test the wrong
        // thing, so this one gets ten levels. The others need exactly five: completing index 4
        // gives 5, the finished state, and a further completion of index 4 no longer matches the
        // current level.
        GameHurryUp mode = Built(c.name == std::string("an earlier level") ? 10 : 5);
        engine::Json stored = {{"Levelcurrent", c.current}, {"LevelSelect", c.select}};
        mode.SetUserData(&stored);
        mode.CompleteLevel();
        EXPECT_EQ(mode.LevelCurrent(), c.currentAfter);
        EXPECT_EQ(mode.IsChange(), c.changed);
    }
}

TEST(GameChallenge, SelectionStepsStayInsideTheLevels) {
    GameHurryUp mode = Built(3);
    // A mode with defaults only still counts as changed, so the flag is cleared first; otherwise
    // the check after PrevLevel could not show that a step without effect leaves it alone.
    mode.SetIsChange(false);
    mode.PrevLevel();
    EXPECT_EQ(mode.LevelSelect(), 0);
    EXPECT_FALSE(mode.IsChange());
    mode.NextLevel();
    mode.NextLevel();
    EXPECT_EQ(mode.LevelSelect(), 2) << "bounded by the count, not by the levels finished";
    EXPECT_TRUE(mode.IsChange());
    mode.SetIsChange(false);
    mode.NextLevel();
    EXPECT_EQ(mode.LevelSelect(), 2);
    EXPECT_FALSE(mode.IsChange());
    mode.PrevLevel();
    EXPECT_EQ(mode.LevelSelect(), 1);

    // Opening clamps to the last index, 2, and not to the finished value 3, so the CompleteLevel
    // that follows still has a level to count.
    mode.Hack_OpenLevel(50);
    EXPECT_EQ(mode.LevelCurrent(), 2);
    EXPECT_EQ(mode.LevelSelect(), 2);
    mode.CompleteLevel();
    EXPECT_EQ(mode.LevelCurrent(), 3);
    mode.ResetLevel();
    EXPECT_EQ(mode.LevelCurrent(), 0);
    EXPECT_EQ(mode.LevelSelect(), 0);

    mode.SetIsChange(false);
    mode.SetNewUnlock(true);
    EXPECT_TRUE(mode.NewUnlock());
    EXPECT_TRUE(mode.IsChange()) << "a new unlock is saved";
}

TEST(GameChallenge, OpeningALevelOfAModeWithoutLevelsChangesNothing) {
    GameHurryUp mode = Built(0);
    // The values are read from the mode rather than written out, because the rule is that the call
    // leaves them as they were, whatever they are.
    const int current = mode.LevelCurrent(), selected = mode.LevelSelect();
    mode.SetIsChange(false);
    mode.Hack_OpenLevel(3);
    EXPECT_EQ(mode.LevelCurrent(), current);
    EXPECT_EQ(mode.LevelSelect(), selected);
    EXPECT_FALSE(mode.IsChange()) << "nothing to save";
}

TEST(GameChallenge, LevelNamesForDisplayAndTheAssetPath) {
    GameLimit mode;
    engine::Json dic = {{"Levels", {"Level_12", "rope_walk"}}};
    mode.SetDefaultData(&dic);
    // Underscores become spaces and letters become capitals. The default data keeps the raw name.
    EXPECT_EQ(mode.Get_LevelName(0), "LEVEL 12");
    EXPECT_EQ(mode.Get_LevelName(1), "ROPE WALK");
    EXPECT_EQ(mode.Get_LevelName(2), "");
    EXPECT_EQ(mode.Get_LevelName(-1), "");

    GameLimit empty;
    engine::Json none = engine::Json::object();
    empty.SetDefaultData(&none);
    EXPECT_EQ(empty.LevelSelect(), -1);
    EXPECT_EQ(empty.GetLevelPrefab(), nullptr) << "nothing to load in a challenge without levels";
}

} // namespace
