/*
 * Checks how stored chapter and level names such as "Level_12" become display names, with and
 * without a localization manager. The names turn into upper case with spaces for underscores, and
 * the key word is swapped for its translation in the chosen language.
 */
#include <gtest/gtest.h>

#include "data/GameNormal.h"
#include "src/localization/LocalizationTestSupport.h"

namespace {

using Tarnwick::Data::GameNormal;

class DisplayNameTest : public loctest::LocalizationTest {
protected:
    // One chapter with two levels. The second level's name contains both key words, to show which
    // of them a level name translates.
    GameNormal Story() {
        GameNormal story;
        engine::Json d = engine::Json::parse(R"({"Chapters": [
            {"Name": "Chapter_3", "Levels": [{"Name": "Level_12"}, {"Name": "Bonus_level_chapter"}]}]})");
        story.SetDefaultData(&d);
        return story;
    }
};

TEST_F(DisplayNameTest, WithoutLocalizationTheWordsStayEnglish) {
    GameNormal story = Story();
    EXPECT_EQ(story[0]->ChapterName(), "CHAPTER 3");
    EXPECT_EQ(story.GetDataLevel(0)->LevelName(), "LEVEL 12");
}

TEST_F(DisplayNameTest, TheKeyWordIsReplacedByItsUpperCasedTranslation) {
    LocalizationManager* manager = MakeManager();
    GameNormal story = Story();
    // Upper-casing must go beyond ASCII: Turkish expects a dotted İ in "SEVİYE", and Arabic has no
    // case to change.
    const struct {
        LanguageChoose language;
        const char* chapter;
        const char* level;
    } cases[] = {
        {LanguageChoose::English, "CHAPTER 3", "LEVEL 12"},
        {LanguageChoose::French, "CHAPITRE 3", "NIVEAU 12"},
        {LanguageChoose::Turkish, "BÖLÜM 3", "SEVİYE 12"},
        {LanguageChoose::Russian, "ГЛАВА 3", "УРОВЕНЬ 12"},
        {LanguageChoose::Vietnamese, "CHƯƠNG 3", "MÀN 12"},
        {LanguageChoose::Arabic, "الفصل 3", "المستوى 12"},
    };
    // The same story object is read again after each change of language, so a name must not stay
    // fixed at its first translation.
    for (const auto& c : cases) {
        manager->ChooseLanguage(c.language);
        EXPECT_EQ(story[0]->ChapterName(), c.chapter);
        EXPECT_EQ(story.GetDataLevel(0)->LevelName(), c.level);
    }
    manager->ChooseLanguage(LanguageChoose::German);
    EXPECT_EQ(story.GetDataLevel(1)->LevelName(), "BONUS LEVEL CHAPTER")
        << "only LEVEL is replaced in a level name";
}

} // namespace
