/*
 * Checks the language files from two sides. The raw XML of each language must hold every key once
 * and nothing else; then the manager is switched through the languages and must return a real text
 * for each key. Comparing with English texts and looking for characters of the expected script
 * catches entries left untranslated or filed under the wrong language.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <set>

#include "LocalizationTestSupport.h"
#include "localization/Key.h"
#include "localization/LanguageChoose.h"

namespace {

class LanguageFilesTest : public loctest::LocalizationTest {};

// Decodes UTF-8: the lead byte gives the length n and its low bits, and each following byte adds
// six more. For C4 B1, n is 2, C4 leaves 4, and 4 shifted by six with 0x31 added gives 0x131. The
// input is taken to be well formed; a sequence cut off at the end of the string stops there.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

bool AnyIn(const std::string& s, char32_t lo, char32_t hi) {
    for (char32_t cp : CodePoints(s))
        if (cp >= lo && cp <= hi) return true;
    return false;
}

TEST_F(LanguageFilesTest, EveryLanguageHasEveryKeyOnceAndNothingElse) {
    for (int i = 0; i < languageCount; ++i) {
        const std::string name = engine::EnumName(static_cast<LanguageChoose>(i));
        std::string error;
        auto asset = engine::Resources::Load<engine::TextAsset>("Localize/" + name, &error);
        ASSERT_TRUE(asset) << error;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(asset->text().data(), asset->text().size())) << name;
        // A multiset keeps repeated names, so a key entered twice counts as 2. With the total
        // equal to the number of keys and each key found once, there is no room for an unknown
        // name.
        std::multiset<std::string> found;
        for (pugi::xml_node n : doc.document_element().children())
            if (n.type() == pugi::node_element) found.insert(n.name());
        EXPECT_EQ(found.size(), allLocalizationKeys.size()) << name;
        for (Key key : allLocalizationKeys)
            EXPECT_EQ(found.count(engine::EnumName(key)), 1u) << name << " " << engine::EnumName(key);
    }
}

TEST_F(LanguageFilesTest, EveryLanguageLoadsCompletelyInItsOwnScript) {
    LocalizationManager* manager = MakeManager();
    const std::string english[] = {"Level", "Chapter"};
    for (int i = 0; i < languageCount; ++i) {
        auto language = static_cast<LanguageChoose>(i);
        manager->ChooseLanguage(language);
        const std::string name = engine::EnumName(language);
        ASSERT_TRUE(manager->GetIsReady()) << name;
        EXPECT_EQ(manager->EntryCount(), allLocalizationKeys.size()) << name;
        for (Key key : allLocalizationKeys) {
            std::string text = manager->GetLocalizedValue(key);
            EXPECT_FALSE(text.empty()) << name << " " << engine::EnumName(key);
            EXPECT_NE(text, manager->missingTextString);
        }
        // These two texts have a value filled in at {0}, so a translation that drops the
        // placeholder would lose it.
        for (Key key : {Key::ChallengeOpenAtLevel, Key::YouAreSmarterThan})
            EXPECT_NE(manager->GetLocalizedValue(key).find("{0}"), std::string::npos) << name;
        if (language != LanguageChoose::English) {
            EXPECT_NE(manager->GetLocalizedValue(Key::Tutorial_1), "Draw the rope to the safe house") << name;
            EXPECT_NE(manager->GetLocalizedValue(Key::NoInternetMessage),
                      "No internet connection. Please check your network and try again.")
                << name;
        }
    }
    // Switches the shared manager to the language before reading, so each call stands on its own
    // whatever was chosen before.
    auto textOf = [&](LanguageChoose l, Key k) {
        manager->ChooseLanguage(l);
        return manager->GetLocalizedValue(k);
    };
    // Each range is a Unicode block of the script, and one character from it is enough. Japanese
    // is tested by katakana, because Chinese characters would not tell the two languages apart.
    EXPECT_TRUE(AnyIn(textOf(LanguageChoose::Arabic, Key::Level), 0x0600, 0x06FF));
    EXPECT_TRUE(AnyIn(textOf(LanguageChoose::Chinese, Key::Level), 0x4E00, 0x9FFF));
    EXPECT_TRUE(AnyIn(textOf(LanguageChoose::Japanese, Key::Level), 0x30A0, 0x30FF));
    EXPECT_TRUE(AnyIn(textOf(LanguageChoose::Korean, Key::Level), 0xAC00, 0xD7AF));
    EXPECT_TRUE(AnyIn(textOf(LanguageChoose::Russian, Key::Level), 0x0400, 0x04FF));
    EXPECT_EQ(textOf(LanguageChoose::Vietnamese, Key::Chapter), "Chương");
    EXPECT_TRUE(AnyIn(textOf(LanguageChoose::Vietnamese, Key::NoInternetMessage), 0x1EA0, 0x1EFF));
    // A range of one character: the dotless i of Turkish.
    EXPECT_TRUE(AnyIn(textOf(LanguageChoose::Turkish, Key::Star), 0x0131, 0x0131));
}

} // namespace
