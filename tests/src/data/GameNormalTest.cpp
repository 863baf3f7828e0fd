/*
 * Checks the story mode and the DataValue readers beneath it, on Json in memory only. Default data
 * fixes which chapters and levels exist and gives them one running index across all chapters;
 * stored data is then matched to them by name. CompleteLevel acts on the selected level, keeps the
 * best of each result and may move LevelCurrent on, which in turn limits how far the selection can
 * go. The last tests cover how loosely typed values are read, and that written floats read back
 * exactly.
 */
#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

#include "data/DataValue.h"
#include "data/GameNormal.h"
#include "engine/core/Json.h"

namespace {

using Tarnwick::Data::DataValue;
using Tarnwick::Data::GameNormal;
using Tarnwick::Data::GameNormalChapter;
using Tarnwick::Data::GameNormalLevel;

// The value of a level that has no result yet. Lower is better for time and rope, so a first
// result replaces it without a special case.
constexpr float floatMax = std::numeric_limits<float>::max();

/// Default data of `chapters` chapters with `levels` levels each: Chapter_1/Level_1 ...
engine::Json Defaults(int chapters, int levels) {
    engine::Json list = engine::Json::array();
    for (int c = 1; c <= chapters; ++c) {
        engine::Json ls = engine::Json::array();
        // Numbering starts again in each chapter, so level names repeat and only the chapter name
        // tells them apart.
        for (int l = 1; l <= levels; ++l)
            ls.push_back({{"Name", "Level_" + std::to_string(l)},
                          {"Star", 0},
                          {"Time", floatMax},
                          {"RopeDistance", floatMax}});
        list.push_back({{"Name", "Chapter_" + std::to_string(c)}, {"Levels", ls}});
    }
    return {{"LevelSelect", 0}, {"LevelCurrent", 0}, {"Chapters", list}};
}

GameNormal Story(int chapters = 8, int levels = 12) {
    GameNormal story;
    engine::Json d = Defaults(chapters, levels);
    story.SetDefaultData(&d);
    return story;
}

// For tests that don't look at the previous star count, which CompleteLevel hands back through its
// last argument.
void Complete(GameNormal& story, int star, float time = 10.0f, float rope = 5.0f) {
    int old = -1;
    story.CompleteLevel(star, time, rope, old);
}

TEST(GameNormalTest, DefaultDataBuildsChaptersWithRunningIndexes) {
    GameNormal story = Story();
    EXPECT_TRUE(story.IsChange());
    EXPECT_EQ(story.Count(), 8);
    EXPECT_EQ(story.TotalLevel(), 96);
    EXPECT_EQ(story[0]->Name(), "Chapter_1");
    // Three chapters of 12 come before it, so it starts at 36. Index 37 is therefore position 1 in
    // Chapter_4, named Level_2, and Chapter_8 starts at 7 times 12, which is 84.
    EXPECT_EQ(story[3]->LevelMinIndex(), 36);
    EXPECT_EQ((*story[3])[11]->Name(), "Level_12");
    EXPECT_EQ(story.GetDataLevel(37)->Name(), "Level_2");
    int inChapter = -1;
    EXPECT_EQ(story.GetDataChapter(37, inChapter)->Name(), "Chapter_4");
    EXPECT_EQ(inChapter, 1);
    EXPECT_EQ(story.GetDataChapter("Chapter_8")->LevelMinIndex(), 84);
    EXPECT_EQ(story.GetDataChapter("Chapter_9"), nullptr);
}

TEST(GameNormalTest, TimesAreRoundedToTwoDecimalsHalfwayToEven) {
    // 0.125 and 0.375 are exact in binary and so are true halves: 12.5 goes to the even 12 and
    // 37.5 to the even 38. Plain rounding up would give 0.13 for the first.
    const std::pair<float, float> cases[] = {
        {12.3449f, 12.34f}, {12.3451f, 12.35f}, {0.125f, 0.12f},
        {0.375f, 0.38f},    {7.0f, 7.0f},       {99.999f, 100.0f},
    };
    for (auto [in, out] : cases) EXPECT_EQ(GameNormal::RoundTwoDecimals(in), out) << in;

    GameNormal story = Story();
    int old = -1;
    // The rounding happens before the values are stored, so later comparisons with a best result
    // use two decimals.
    story.CompleteLevel(3, 12.3449f, 12.3451f, old);
    EXPECT_EQ(story.GetDataLevel(0)->Time(), 12.34f);
    EXPECT_EQ(story.GetDataLevel(0)->RopeDistance(), 12.35f);
}

TEST(GameNormalTest, CompletingTheCurrentLevelAdvancesAndEarlierOnesDoNot) {
    GameNormal story = Story();
    int old = -1;
    story.CompleteLevel(2, 30.0f, 8.0f, old);
    EXPECT_EQ(old, 0) << "a first completion";
    EXPECT_EQ(story.LevelCurrent(), 1);
    // Completing a level opens the next one but does not select it; NextLevel does that. This is
    // why the next call replays level 0.
    EXPECT_EQ(story.LevelSelect(), 0);
    // Stars, time and rope are judged separately. Here stars and time improve while the rope of 9
    // loses to 8, so the stored record mixes two runs.
    story.CompleteLevel(3, 20.0f, 9.0f, old);
    EXPECT_EQ(old, 2);
    EXPECT_EQ(story.LevelCurrent(), 1) << "replaying level 0 moves nothing on";
    EXPECT_EQ(story.GetDataLevel(0)->Star(), 3);
    EXPECT_EQ(story.GetDataLevel(0)->Time(), 20.0f);
    EXPECT_EQ(story.GetDataLevel(0)->RopeDistance(), 8.0f) << "a longer rope keeps the best";

    story.CompleteLevel(2, 40.0f, 1.0f, old);
    EXPECT_EQ(old, 3);
    EXPECT_EQ(story.GetDataLevel(0)->Star(), 3) << "stars never go down";
    EXPECT_EQ(story.GetDataLevel(0)->Time(), 20.0f) << "a slower time keeps the best";

    story.NextLevel();
    story.CompleteLevel(9, 1.0f, 1.0f, old);
    EXPECT_EQ(story.GetDataLevel(1)->Star(), 3) << "stars are clamped";
}

TEST(GameNormalTest, CompletingTheLastLevelTwiceStaysOnIt) {
    GameNormal story = Story(2, 3);
    // Six levels make 5 the last index. Unlike a challenge, the story never moves LevelCurrent to
    // the count; it stays on the last level, and TotalLevelComplete still reaches 6.
    story.Hack_OpenLevel(5);
    EXPECT_EQ(story.LevelCurrent(), 5);
    Complete(story, 1);
    Complete(story, 2);
    EXPECT_EQ(story.LevelCurrent(), 5);
    EXPECT_EQ(story.LevelSelect(), 5);
    EXPECT_EQ(story.TotalLevelComplete(), story.TotalLevel());
}

TEST(GameNormalTest, SelectionIsClamped) {
    GameNormal story = Story();
    // The selection can't pass LevelCurrent, so levels up to 7 are opened first; otherwise every
    // selection below would end at 0.
    story.Hack_OpenLevel(7);
    story.SetIsChange(false);
    story.SelectLevel(100);
    EXPECT_EQ(story.LevelSelect(), 7);
    EXPECT_TRUE(story.IsChange());
    story.SelectLevel(-3);
    EXPECT_EQ(story.LevelSelect(), 0);
    story.PrevLevel();
    EXPECT_EQ(story.LevelSelect(), 0);
    story.SelectLevel(7);
    story.NextLevel();
    EXPECT_EQ(story.LevelSelect(), 7) << "never beyond the furthest level reached";
    story.PrevLevel();
    EXPECT_EQ(story.LevelSelect(), 6);
    story.Hack_OpenLevel(1000);
    // With 96 levels the highest index is 95.
    EXPECT_EQ(story.LevelCurrent(), 95);
    story.Hack_OpenLevel(-4);
    EXPECT_EQ(story.LevelCurrent(), 0);
}

TEST(GameNormalTest, TotalStarStopsAtTheFirstLevelWithoutStars) {
    GameNormal story = Story(2, 3);
    // The sum stops at index 2, giving 3 + 2. Index 3 belongs to the second chapter, which sums
    // from its own start and so reports 3. Once index 2 has a star the sum runs on: 3 + 2 + 1 + 3
    // is 9, and it stops at index 4.
    const int stars[] = {3, 2, 0, 3};
    for (int i = 0; i < 4; ++i) story.GetDataLevel(i)->SetStar(stars[i]);
    EXPECT_EQ(story.TotalStar(), 5);
    EXPECT_EQ((*story[0]).TotalStar(), 5);
    EXPECT_EQ((*story[1]).TotalStar(), 3);
    story.GetDataLevel(2)->SetStar(1);
    EXPECT_EQ(story.TotalStar(), 9);
}

TEST(GameNormalTest, OnePastTheEndIsNoLevelNotAnError) {
    GameNormal story = Story(2, 3);
    const GameNormalChapter& first = *story[0];
    EXPECT_EQ(first[first.Count()], nullptr);
    EXPECT_EQ(first[-1], nullptr);
    EXPECT_EQ(story[story.Count()], nullptr);
    EXPECT_EQ(story.GetDataLevel(story.TotalLevel()), nullptr);
    // Starts at a valid position so the check below shows that a failed lookup writes -1 instead
    // of leaving the old value.
    int inChapter = 0;
    EXPECT_EQ(story.GetDataChapter(story.TotalLevel(), inChapter), nullptr);
    EXPECT_EQ(inChapter, -1);
}

TEST(GameNormalTest, WithoutChaptersNothingIsSelected) {
    GameNormal story;
    // The indexes are set but there are no chapters for them to point into, so they must lead to
    // no chapter, no asset and no crash.
    engine::Json d = {{"LevelSelect", 4}, {"LevelCurrent", 2}};
    story.SetDefaultData(&d);
    EXPECT_EQ(story.ChapterSelect(), -1);
    EXPECT_EQ(story.ChapterCurrent(), -1);
    EXPECT_EQ(story.GetLevelPrefab(), nullptr);
    int old = -1;
    // There is no level to record, but the previous star count is still written, so a caller never
    // reads the -1 it passed in.
    story.CompleteLevel(3, 1, 1, old);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(story.TotalStar(), 0);
}

TEST(GameNormalTest, UserDataIsMatchedByNameAndReadLeniently) {
    GameNormal story = Story(3, 3);
    // Mixes usable records with unusable ones. A chapter or level without a known name is skipped,
    // and a bad value costs only its own field: the level with Star 2.5 keeps its default 0 while
    // its neighbour is read in full.
    engine::Json user = engine::Json::parse(R"({
        "LevelSelect": "2", "LevelCurrent": 4.0,
        "Chapters": [
            {"Name": "Chapter_2", "Levels": [
                {"Name": "Level_3", "Star": "2", "Time": "12.5", "RopeDistance": 3},
                {"Name": "Level_1", "Star": 2.5, "Time": "NaN", "RopeDistance": 1e39},
                {"Star": 3},
                {"Name": "Level_9", "Star": 3}]},
            {"Name": "Chapter_7", "Levels": [{"Name": "Level_1", "Star": 3}]},
            {"Levels": [{"Name": "Level_1", "Star": 3}]},
            "not an object",
            {"Name": "Chapter_1", "Levels": [{"Name": "Level_2", "Star": true, "Time": null}]}
        ]})");
    story.SetUserData(&user);
    EXPECT_FALSE(story.IsChange());
    EXPECT_EQ(story.LevelSelect(), 2);
    EXPECT_EQ(story.LevelCurrent(), 4);
    const GameNormalChapter& c2 = *story.GetDataChapter("Chapter_2");
    EXPECT_EQ(c2[2]->Star(), 2);
    EXPECT_EQ(c2[2]->Time(), 12.5f);
    EXPECT_EQ(c2[2]->RopeDistance(), 3.0f);
    EXPECT_EQ(c2[0]->Star(), 0) << "2.5 is no integer";
    EXPECT_EQ(c2[0]->Time(), floatMax) << "NaN is no time";
    // 1e39 fits a double but not a float, whose limit is near 3.4e38, so it has to be refused
    // before it is narrowed.
    EXPECT_EQ(c2[0]->RopeDistance(), floatMax) << "beyond the float range";
    EXPECT_EQ(story.GetDataChapter("Chapter_1")->Levels_GetLevel("Level_2")->Star(), 0);
    EXPECT_EQ(story.GetDataChapter("Chapter_1")->Levels_GetLevel("Level_1")->Star(), 0);

    engine::Json out = story.ToDictionary();
    EXPECT_EQ(out["Chapters"].size(), 3u) << "records of unknown names are dropped";
}

TEST(GameNormalTest, StoredIndexesAreClampedIntoTheStory) {
    GameNormal story = Story(2, 3);
    // Stored indexes are bounded by the number of levels only. The selection ends at 5 although
    // LevelCurrent is 0, which SelectLevel would not allow.
    engine::Json user = {{"LevelSelect", 999}, {"LevelCurrent", -5}};
    story.SetUserData(&user);
    EXPECT_EQ(story.LevelSelect(), 5);
    EXPECT_EQ(story.LevelCurrent(), 0);
}

TEST(GameNormalTest, ToDictionaryKeepsTheLayoutAndReadsBackExactly) {
    GameNormal story = Story(1, 2);
    int old = 0;
    story.CompleteLevel(2, 12.34f, 7.1f, old);
    engine::Json out = story.ToDictionary();
    // Comparing the text fixes the member order and the form of the numbers as well as the values.
    EXPECT_EQ(out.dump(),
              "{\"LevelSelect\":0,\"LevelCurrent\":1,\"Chapters\":[{\"Name\":\"Chapter_1\",\"Levels\":["
              "{\"Name\":\"Level_1\",\"Star\":2,\"Time\":12.34,\"RopeDistance\":7.1},"
              "{\"Name\":\"Level_2\",\"Star\":0,\"Time\":3.4028235e+38,\"RopeDistance\":3.4028235e+38}]}]}");

    // Needs the same chapter and level names, since stored results are attached by name.
    GameNormal again = Story(1, 2);
    engine::Json parsed = engine::Json::parse(out.dump());
    again.SetUserData(&parsed);
    EXPECT_EQ(again.GetDataLevel(0)->Time(), 12.34f);
    EXPECT_EQ(again.GetDataLevel(0)->RopeDistance(), 7.1f);
    EXPECT_EQ(again.GetDataLevel(1)->Time(), floatMax);
    EXPECT_EQ(again.LevelCurrent(), 1);
}

TEST(GameNormalTest, TheLevelAssetPathFollowsChapterAndLevelNames) {
    GameNormal story = Story(2, 3);
    // With three levels to a chapter, index 4 is position 1 in the second chapter, hence Level_2.
    story.Hack_OpenLevel(4);
    auto request = story.GetLevelPrefab();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->path(), "Game/Normal/Chapter_2/Level_2");
}

TEST(GameNormalTest, ChaptersAndLevelsCompareByName) {
    GameNormal a = Story(2, 2), b = Story(2, 2);
    EXPECT_TRUE(*a[0] == *b[0]);
    EXPECT_FALSE(*a[0] == *a[1]);
    // Different stars don't matter to equality. The set below also needs equal names to give equal
    // hashes, or the two copies of Chapter_1 would both be kept and the size would be 3.
    b.GetDataLevel(0)->SetStar(3);
    EXPECT_TRUE(*a.GetDataLevel(0) == *b.GetDataLevel(0));
    std::unordered_set<GameNormalChapter> set{*a[0], *b[0], *a[1]};
    EXPECT_EQ(set.size(), 2u);
}

TEST(GameNormalTest, LevelSettersClamp) {
    GameNormalLevel level;
    // Loaded and played results go through bounds like these: stars stay within 0 to 3, and time
    // and rope never fall below 0.
    level.SetStar(-2);
    EXPECT_EQ(level.Star(), 0);
    level.SetStar(5);
    EXPECT_EQ(level.Star(), 3);
    level.SetTime(-1.0f);
    EXPECT_EQ(level.Time(), 0.0f);
    level.SetRopeDistance(-0.5f);
    EXPECT_EQ(level.RopeDistance(), 0.0f);
}

TEST(DataValueTest, ValuesAreReadThroughTheirText) {
    struct Case {
        engine::Json value;
        bool parses;
        int expected;
    };
    // What counts is whether the text of a value is a whole number in the range of an int. 3.0
    // passes and 3.5 does not, and 2147483648 is one above the maximum. The lowest int is written
    // as a subtraction because its digits alone don't fit an int.
    const Case ints[] = {
        {3, true, 3},
        {"3", true, 3},
        {" -7 ", true, -7},
        {"+8", true, 8},
        {3.0, true, 3},
        {3.5, false, 0},
        {"3.5", false, 0},
        {true, false, 0},
        {nullptr, false, 0},
        {"", false, 0},
        {"2147483648", false, 0},
        {-2147483648LL, true, -2147483647 - 1},
        {engine::Json::array(), false, 0},
    };
    for (const Case& c : ints) {
        // A value that can't occur in the table, so a failed read that changed the field would
        // show.
        int field = 99;
        engine::Json dic = {{"k", c.value}};
        EXPECT_EQ(DataValue::ReadInt(dic, "k", field), c.parses) << c.value.dump();
        EXPECT_EQ(field, c.parses ? c.expected : 99) << c.value.dump();
    }
    float f = 1.0f;
    engine::Json dic = {{"a", "Infinity"}, {"b", "1e39"}, {"c", "0.25"}, {"d", 2}};
    EXPECT_FALSE(DataValue::ReadFloat(dic, "a", f));
    EXPECT_FALSE(DataValue::ReadFloat(dic, "b", f));
    EXPECT_TRUE(DataValue::ReadFloat(dic, "c", f));
    EXPECT_EQ(f, 0.25f);
    EXPECT_TRUE(DataValue::ReadFloat(dic, "d", f));
    EXPECT_EQ(f, 2.0f);
    EXPECT_FALSE(DataValue::ReadFloat(dic, "missing", f));

    // The same field is reused: true after the first read, then false again after the last, so
    // both directions are seen to be written.
    bool b = false;
    engine::Json bools = {{"x", "TRUE"}, {"y", "no"}, {"z", false}};
    EXPECT_TRUE(DataValue::ReadBool(bools, "x", b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(DataValue::ReadBool(bools, "y", b));
    EXPECT_TRUE(DataValue::ReadBool(bools, "z", b));
    EXPECT_FALSE(b);

    // A number is turned into text, while null counts as no value and leaves the previous text in
    // place.
    std::string s = "kept";
    engine::Json strings = {{"n", 5}, {"z", nullptr}};
    EXPECT_TRUE(DataValue::ReadString(strings, "n", s));
    EXPECT_EQ(s, "5");
    EXPECT_FALSE(DataValue::ReadString(strings, "z", s));
    EXPECT_EQ(s, "5");
}

TEST(DataValueTest, FloatsAreWrittenInTheirShortestExactForm) {
    // Widened to a double, 12.34f is slightly off 12.34 and would print with many digits. The
    // short form is still enough to find the same float again.
    EXPECT_EQ(DataValue::FloatJson(12.34f).dump(), "12.34");
    EXPECT_EQ(DataValue::FloatJson(1.0f).dump(), "1.0");
    EXPECT_EQ(DataValue::FloatJson(floatMax).dump(), "3.4028235e+38");
    for (float v : {0.1f, 12.34f, 7.1f, 123456.79f, floatMax, 1e-8f}) {
        float back = 0;
        // Goes through real text, as a save and a later load would, and asks for the identical
        // float, not a near one.
        engine::Json dic = {{"v", engine::Json::parse(DataValue::FloatJson(v).dump())}};
        ASSERT_TRUE(DataValue::ReadFloat(dic, "v", back)) << v;
        EXPECT_EQ(back, v);
    }
}

} // namespace
