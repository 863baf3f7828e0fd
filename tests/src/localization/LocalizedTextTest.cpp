/*
 * Checks how a LocalizedText turns a key into the string its widget shows: lookup in the manager,
 * then case changes, then the added signs and number. MakeText builds a widget whose sink writes
 * into the fixture, so a test compares the shown string and the number of writes without any real
 * text on screen. A manager has to exist before the widget is made, except where its absence is
 * the point.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "LocalizationTestSupport.h"
#include "localization/LocalizedText.h"

namespace {

class LocalizedTextTest : public loctest::LocalizationTest {
protected:
    /// A widget whose text lands in `shown`.
    LocalizedText* MakeText(Key key, const std::function<void(LocalizedText&)>& setup = {}) {
        auto* g = world.CreateGameObject("Text");
        // The object stays inactive while key, flags and sink are set, so the widget first becomes
        // active with its whole setup in place.
        g->SetActive(false);
        auto* t = g->AddComponent<LocalizedText>();
        t->key = key;
        if (setup) setup(*t);
        t->SetTextSink([this](const std::string& s) {
            shown = s;
            ++writes;
        });
        g->SetActive(true);
        world.Frame(1.0f / 60.0f);
        return t;
    }

    // The starting value stands for the text set in the scene; finding it unchanged means that the
    // widget never wrote.
    std::string shown = "authored";
    int writes = 0;
};

TEST_F(LocalizedTextTest, DecorationsApplyInTheirOrder) {
    MakeManager();
    struct Case {
        const char* name;
        Key key;
        std::function<void(LocalizedText&)> setup;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", Key::Level, {}, "Level"},
        {"upper and enclosed", Key::Level, [](LocalizedText& t) { t.isUpper = t.isHaveSpecial4 = true; },
         "<< LEVEL >>"},
        {"number", Key::Level,
         [](LocalizedText& t) {
             t.isHaveNumber = true;
             t.numberAdd = 3;
         },
         "Level 3"},
        {"lower with colon", Key::MoreGame, [](LocalizedText& t) { t.isLower = t.isHaveSpecial = true; },
         "more games:"},
        {"first letter", Key::ChallengeMode, [](LocalizedText& t) { t.isUpperFrChar = true; },
         "Challenge mode"},
        {"title", Key::Tutorial_2, [](LocalizedText& t) { t.isUpperAllFrChar = true; },
         "Tap And Hold To Rescue The People"},
        {"every suffix and prefix", Key::Next,
         [](LocalizedText& t) {
             // With all of these on, "Next" becomes "NEXT", gains ":", "..." and ">>" directly
             // behind it, is enclosed as "<< NEXT:...>> >>", and ends up with "- " in front and
             // the number -2 last.
             t.isUpper = t.isHaveSpecial = t.isHaveSpecial2 = t.isHaveSpecial3 = t.isHaveSpecial4 =
                 t.isHaveSpecial5 = t.isHaveNumber = true;
             t.numberAdd = -2;
         },
         "- << NEXT:...>> >> -2"},
    };
    for (const Case& c : cases) {
        // Widgets of earlier cases stay in the world and share the same sink, so the string is
        // compared right after the new widget's first frame.
        MakeText(c.key, c.setup);
        EXPECT_EQ(shown, c.expected) << c.name;
    }
}

TEST_F(LocalizedTextTest, TheWidgetFollowsALanguageChange) {
    LocalizationManager* manager = MakeManager();
    MakeText(Key::Home, [](LocalizedText& t) { t.isUpper = true; });
    EXPECT_EQ(shown, "HOME");
    // No frame runs between the choice and the check: the widget has to refresh during
    // ChooseLanguage itself.
    manager->ChooseLanguage(LanguageChoose::Russian);
    EXPECT_EQ(shown, "ГЛАВНАЯ");
    manager->ChooseLanguage(LanguageChoose::Turkish);
    MakeText(Key::Level, [](LocalizedText& t) { t.isUpper = true; });
    EXPECT_EQ(shown, "SEVİYE") << "Turkish upper case keeps the dot on the i";
}

TEST_F(LocalizedTextTest, ANotLocalizedWidgetKeepsItsAuthoredText) {
    LocalizationManager* manager = MakeManager();
    MakeText(Key::Home, [](LocalizedText& t) { t.isNotLocalize = true; });
    manager->ChooseLanguage(LanguageChoose::French);
    EXPECT_EQ(shown, "authored");
    // The count also catches a write that happened to put the same text back.
    EXPECT_EQ(writes, 0);
}

TEST_F(LocalizedTextTest, AFailedDecorationKeepsThePreviousText) {
    UseResources({{"English", "<L><Star></Star><Home>Home</Home></L>"}});
    MakeManager();
    LocalizedText* text = MakeText(Key::Home, [](LocalizedText& t) { t.isUpperFrChar = true; });
    EXPECT_EQ(shown, "Home");
    // The lookup succeeds with an empty string, and making its first letter upper case then fails.
    // Both the shown text and the widget's own text() must stay at "Home".
    text->SetLanguage("Star"); // empty text: there is no first letter
    EXPECT_EQ(shown, "Home");
    EXPECT_EQ(text->text(), "Home");
    EXPECT_EQ(text->SetText("Star"), "") << "SetText gives the plain text back";
}

TEST_F(LocalizedTextTest, SetTextAppliesOnlyCaseAndColon) {
    MakeManager();
    LocalizedText* text = MakeText(Key::Level, [](LocalizedText& t) {
        t.isUpper = t.isHaveSpecial = t.isHaveSpecial4 = t.isHaveNumber = true;
        t.numberAdd = 5;
    });
    // "Coin" is put in upper case and gets its colon; the enclosing signs and the 5 are left out,
    // although the widget shows them for its own key.
    EXPECT_EQ(text->SetText("Coin"), "COIN:");
    EXPECT_EQ(shown, "<< LEVEL: >> 5") << "SetText leaves the widget alone";
}

TEST_F(LocalizedTextTest, FirstLetterToUpperCase) {
    EXPECT_EQ(LocalizedText::FirstLetterToUpperCase("hELLO wORLD"), "Hello world");
    // "É" takes two bytes in UTF-8, so the first letter must be taken as a whole character and not
    // as a byte.
    EXPECT_EQ(LocalizedText::FirstLetterToUpperCase("éCOLE"), "École");
    EXPECT_EQ(LocalizedText::FirstLetterToUpperCase("x"), "X");
    try {
        LocalizedText::FirstLetterToUpperCase("");
        // Reached only when nothing was thrown; the exact message is checked below.
        FAIL() << "an empty text has no first letter";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "There is no first letter");
    }
}

TEST_F(LocalizedTextTest, WithoutAManagerTheWidgetIsLeftAlone) {
    MakeText(Key::Home);
    EXPECT_EQ(shown, "authored");
}

} // namespace
