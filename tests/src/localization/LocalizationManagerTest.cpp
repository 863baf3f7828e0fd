/*
 * Drives a real LocalizationManager through its start, language changes and damaged input, and
 * reads the results back through its getters, the preferences and the log. The fixture starts each
 * test as an American English device, so a test that needs another device language sets the
 * override before it makes the manager, which picks its language as it comes up. Tests of the
 * loading itself swap in their own XML files first, for the same reason.
 */
#include <gtest/gtest.h>

#include "LocalizationTestSupport.h"
#include "engine/platform/Prefs.h"
#include "localization/NotificationCenter.h"

namespace {

using engine::Locale;
using testsupport::LogContains;

class LocalizationManagerTest : public loctest::LocalizationTest {};

// Has no behaviour of its own; it only gives AddObserver a component to register under.
class Listener : public engine::Component {};

TEST_F(LocalizationManagerTest, DeviceLanguagesMapToTheGameLanguages) {
    // A bare "zh" gives Chinese, while "zh" with either country listed here gives English.
    // Indonesian is reached by "id" and by its older code "in", and "PT" shows that the case of
    // the code does not matter. A language the game lacks, such as "nl", and an empty locale both
    // end at English.
    const std::pair<Locale, LanguageChoose> cases[] = {
        {{"pt", "BR"}, LanguageChoose::Portuguese}, {{"pt", "PT"}, LanguageChoose::Portuguese},
        {{"zh", "CN"}, LanguageChoose::English},    {{"zh", "TW"}, LanguageChoose::English},
        {{"zh", ""}, LanguageChoose::Chinese},      {{"ar", "EG"}, LanguageChoose::Arabic},
        {{"en", "GB"}, LanguageChoose::English},    {{"fr", "CA"}, LanguageChoose::French},
        {{"de", "AT"}, LanguageChoose::German},     {{"id", "ID"}, LanguageChoose::Indonesian},
        {{"in", "ID"}, LanguageChoose::Indonesian}, {{"it", "IT"}, LanguageChoose::Italian},
        {{"ja", "JP"}, LanguageChoose::Japanese},   {{"ko", "KR"}, LanguageChoose::Korean},
        {{"ru", "RU"}, LanguageChoose::Russian},    {{"es", "MX"}, LanguageChoose::Spanish},
        {{"tr", "TR"}, LanguageChoose::Turkish},    {{"vi", "VN"}, LanguageChoose::Vietnamese},
        {{"PT", "br"}, LanguageChoose::Portuguese}, {{"nl", "NL"}, LanguageChoose::English},
        {{"", ""}, LanguageChoose::English},
    };
    for (auto& [locale, language] : cases)
        EXPECT_EQ(LocalizationManager::LanguageOfSystem(locale), language)
            << locale.language << "_" << locale.country;
}

TEST_F(LocalizationManagerTest, FirstRunOnABrazilianDeviceChoosesPortugueseAndStoresIt) {
    engine::Device::SetSystemLanguageOverride(Locale{"pt", "BR"});
    LocalizationManager* manager = MakeManager();
    EXPECT_EQ(manager->language(), LanguageChoose::Portuguese);
    // The default of -1 tells a missing entry from a stored one; 9 is the number Portuguese is
    // stored under, so the order of the languages is part of the saved data.
    EXPECT_EQ(engine::Prefs::GetInt("Language", -1), 9);
    EXPECT_TRUE(manager->GetIsReady());
    EXPECT_EQ(manager->GetLocalizedValue(Key::Level), "Nível");
    EXPECT_EQ(manager->GetLocalizedValue("Chapter"), "Capítulo");
}

TEST_F(LocalizationManagerTest, FirstRunOnASimplifiedChineseDeviceChoosesEnglish) {
    engine::Device::SetSystemLanguageOverride(Locale{"zh", "CN"});
    LocalizationManager* manager = MakeManager();
    EXPECT_EQ(manager->language(), LanguageChoose::English);
    EXPECT_EQ(engine::Prefs::GetInt("Language", -1), 2);
    EXPECT_EQ(manager->GetLocalizedValue(Key::Next), "Next");
}

TEST_F(LocalizationManagerTest, TheChoiceSurvivesARestartWhateverTheDevice) {
    LocalizationManager* manager = MakeManager();
    manager->ChooseLanguage(LanguageChoose::French);
    EXPECT_EQ(manager->GetLocalizedValue(Key::Home), "Accueil");
    // The device now asks for German, so French after the restart can only come from the stored
    // preference.
    engine::Device::SetSystemLanguageOverride(Locale{"de", "DE"});
    manager = Restart(manager);
    EXPECT_EQ(manager->language(), LanguageChoose::French);
    EXPECT_EQ(manager->GetLocalizedValue(Key::Home), "Accueil");
}

TEST_F(LocalizationManagerTest, ADamagedStoredLanguageFallsBackToTheDevice) {
    // 99 is outside the range of languages, so the manager must take the device's Korean and write
    // its number, 8, over the bad value.
    engine::Prefs::SetInt("Language", 99);
    engine::Device::SetSystemLanguageOverride(Locale{"ko", "KR"});
    LocalizationManager* manager = MakeManager();
    EXPECT_EQ(manager->language(), LanguageChoose::Korean);
    EXPECT_EQ(engine::Prefs::GetInt("Language"), 8);
    // An invalid choice at run time changes nothing, whereas an invalid stored value leads back to
    // the device language.
    manager->ChooseLanguage(static_cast<LanguageChoose>(-1));
    EXPECT_EQ(manager->language(), LanguageChoose::Korean) << "no language is refused";
}

TEST_F(LocalizationManagerTest, ChoosingALanguagePostsChangeLanguage) {
    LocalizationManager* manager = MakeManager();
    auto* listener = world.CreateGameObject("Listener")->AddComponent<Listener>();
    std::vector<std::string> heard;
    // The handler looks up a text while the notification is being delivered. It hears "Tạm dừng"
    // only if the new language is loaded before ChangeLanguage is posted, which is what listeners
    // that refresh themselves depend on.
    NotificationCenter::DefaultCenter().AddObserver(listener, "ChangeLanguage", [&](const Notification& n) {
        EXPECT_EQ(n.sender, manager);
        heard.push_back(n.data.at("LG") + ":" +
                        LocalizationManager::Instance()->GetLocalizedValue(Key::Pause));
    });
    manager->ChooseLanguage(LanguageChoose::Vietnamese);
    manager->ChooseLanguage(LanguageChoose::German);
    EXPECT_EQ(heard, (std::vector<std::string>{"Vietnamese:Tạm dừng", "German:Pause"}));
}

TEST_F(LocalizationManagerTest, ADuplicateKeyStopsTheLoadingAtTheSecondOccurrence) {
    // Star and Level are taken, the comment is skipped, and the second Star ends the loading. That
    // leaves 2 entries: the first Star keeps its value and Next, which comes after the duplicate,
    // is never reached.
    UseResources({{"English", "<Localize><Star>Star</Star><Level>Level</Level><!-- note -->"
                              "<Star>Again</Star><Next>Next</Next></Localize>"}});
    LocalizationManager* manager = MakeManager();
    EXPECT_FALSE(manager->GetIsReady());
    EXPECT_EQ(manager->EntryCount(), 2u);
    EXPECT_EQ(manager->GetLocalizedValue(Key::Star), "Star");
    EXPECT_EQ(manager->GetLocalizedValue(Key::Level), "Level");
    EXPECT_EQ(manager->GetLocalizedValue(Key::Next), "Localized text not found");
    EXPECT_TRUE(LogContains("Localize/English: duplicate key \"Star\""));
}

TEST_F(LocalizationManagerTest, AMissingOrBrokenResourceLeavesNothingToShow) {
    // The root element is never closed, so the document does not parse. Unlike with a duplicate
    // key, even the Star before the break is not kept.
    UseResources({{"English", "<Localize><Star>Star</Star>"}});
    LocalizationManager* manager = MakeManager();
    EXPECT_FALSE(manager->GetIsReady());
    EXPECT_EQ(manager->GetLocalizedValue(Key::Star), "Localized text not found");
    EXPECT_TRUE(LogContains("Localize/English"));

    manager->ChooseLanguage(LanguageChoose::Japanese); // no such file among ours
    EXPECT_FALSE(manager->GetIsReady());
    // A language without a file leaves the table empty, and each lookup then gives the fixed
    // fallback text.
    EXPECT_EQ(manager->EntryCount(), 0u);
    EXPECT_EQ(manager->GetLocalizedValue("Anything"), "Localized text not found");
}

TEST_F(LocalizationManagerTest, EntriesTakeTheWholeInnerText) {
    // The root's name is free and the white space between entries is ignored. Star joins "A & "
    // from the decoded entity, "B" without its tags, and " <C>" word for word from the CDATA
    // section, which makes "A & B <C>".
    UseResources(
        {{"English", "<?xml version=\"1.0\"?><Texts>\n  <Star>A &amp; <b>B</b><![CDATA[ <C>]]></Star>\n"
                     "  <Level></Level>\n</Texts>"}});
    LocalizationManager* manager = MakeManager();
    EXPECT_TRUE(manager->GetIsReady());
    EXPECT_EQ(manager->GetLocalizedValue(Key::Star), "A & B <C>");
    // An empty element is a real entry with an empty value, not a missing one, so the fallback
    // text does not appear.
    EXPECT_EQ(manager->GetLocalizedValue(Key::Level), "");
}

TEST_F(LocalizationManagerTest, ALaterManagerRemovesItself) {
    LocalizationManager* first = MakeManager();
    LocalizationManager* second = MakeManager();
    EXPECT_TRUE(second->IsDuplicate());
    // The second manager already knows that it is a duplicate; the frame lets its removal happen,
    // and the instance must still be the first one afterwards.
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(LocalizationManager::Instance(), first);
}

} // namespace
