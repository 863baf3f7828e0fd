/*
 * Loads the real scenes in a 540 x 960 harness and checks the HUD of a running level: title,
 * counter, pause, skip and replay, the language of a challenge, and the message shown when a level
 * can't be played. LevelHud replaces the video service with a fake whose state lives in the
 * fixture, and its Play() loads the story and waits until the level runs, which is when menu
 * becomes usable. Derived fixtures prepare files, resource roots or a level override before the
 * scene is loaded, because loading reads them. Much of this is global state, so the TearDown()
 * methods put it back for the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Json.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameControlNormal.h"
#include "game/LevelNormal.h"
#include "localization/LocalizationManager.h"
#include "platform/CC_Ads.h"
#include "platform/DesktopVideoProvider.h"
#include "platform/RewardedVideoOverlay.h"
#include "src/platform/FakeRewardedVideoProvider.h"
#include "src/support/TempDataDir.h"
#include "tool/ui/PopupMessage.h"
#include "tool/ui/Proccess.h"
#include "ui/game/GameMenu.h"
#include "ui/game/PopPause.h"

using Tarnwick::Game::GameControl;
using Tarnwick::Game::GameControlNormal;
using Tarnwick::Game::GameState;
using Tarnwick::UI::Game::GameMenu;

namespace {

/// The story scene with a fake video service, run until the level plays.
class LevelHud : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before any scene is loaded. The factory captures this fixture and gives each
        // provider a pointer to video, so it must not stay in place after the test.
        CC_Ads::SetProviderFactory(
            [this] { return std::make_unique<testsupport::FakeRewardedVideoProvider>(&video); });
    }
    void TearDown() override {
        // Replaces the factory that refers to this fixture, which is about to be destroyed.
        CC_Ads::SetProviderFactory([] { return std::make_unique<DesktopVideoProvider>(); });
        // The time scale is global. A test that stops while the game is paused would otherwise
        // leave the next one with a standing clock.
        engine::Time::SetTimeScale(1.0f);
    }
    void Play() {
        ASSERT_TRUE(harness.ok()) << harness.error();
        std::string error;
        ASSERT_TRUE(harness.LoadScene("Story", &error)) << error;
        // Control() is null until the scene has created its game control, so it is tested before
        // its state is read. The wait lasts 600 frames at most.
        ASSERT_TRUE(harness.StepUntil([] { return Control() && Control()->State() == GameState::Run; }, 600));
        harness.Step(40); // the HUD's slide-in is over
        menu = Control()->GetGameMenu();
        ASSERT_NE(menu, nullptr);
    }
    // Null while there is no game control, and also when the running one is of another type.
    // ChallengeHud therefore asks GameControl::Instance() directly.
    static GameControlNormal* Control() { return dynamic_cast<GameControlNormal*>(GameControl::Instance()); }
    /// A tap at a point read off a 540 × 960 screenshot (y from the top).
    void Tap(float x, float yFromTop) {
        // The pointer's y counts from the bottom of the window. Tap(50, 48) therefore presses at
        // (50, 912), near the upper left corner.
        harness.PointerDown({x, 960 - yFromTop});
        harness.Step(1);
        harness.PointerUp({x, 960 - yFromTop});
        harness.Step(1);
    }

    // Members are built in this order and destroyed in reverse. The data directory and the video
    // state are there before the harness starts and are still there while it shuts down.
    testsupport::TempDataDir dir;
    testsupport::FakeVideoState video;
    engine::Harness harness{540, 960, false};
    GameMenu* menu = nullptr;
};

TEST_F(LevelHud, ShowsTheLevelNumberAndACounterThatSaysWhatItCounts) {
    Play();
    EXPECT_TRUE(menu->IsShown());
    // The needed number is read from the level itself, so a change to the level's data doesn't
    // break the test. Nobody has been saved yet, hence the 0.
    EXPECT_EQ(menu->CounterText(),
              "Saved: 0 (need " + std::to_string(Control()->Level()->HumanNeedHelp_1()) + ")");
}

TEST_F(LevelHud, ThePauseButtonFreezesTheLevelAndThePopupsContinueResumesIt) {
    Play();
    Tap(50, 48);
    EXPECT_EQ(Control()->State(), GameState::Pause);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Taken once the game is paused, so the 30 frames that follow must leave it exactly as it is.
    const float played = Control()->PlayTime();
    harness.Step(30);
    EXPECT_FLOAT_EQ(Control()->PlayTime(), played) << "no play time passes while paused";
    Tap(50, 48);
    EXPECT_EQ(Control()->State(), GameState::Pause) << "the pause popup covers the HUD";
    ASSERT_NE(menu->GetPopPause(), nullptr);
    menu->GetPopPause()->OnClick_Continue();
    EXPECT_EQ(Control()->State(), GameState::Run);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelHud, SkipAdvancesOnlyAfterAWatchedVideo) {
    Play();
    menu->OnClick_Skip();
    // Counts the videos shown so far. It reaches 2 below, which proves that a video closed early
    // doesn't use up the skip.
    ASSERT_EQ(video.shows, 1);
    testsupport::FinishVideo(video, false);
    harness.Step(2);
    EXPECT_EQ(Control()->State(), GameState::Run) << "a video closed early skips nothing";
    EXPECT_TRUE(menu->IsShown());
    harness.Step(40);
    menu->OnClick_Skip();
    ASSERT_EQ(video.shows, 2);
    testsupport::FinishVideo(video, true);
    // No step is needed: the level has ended by the time the watched video has been reported.
    EXPECT_EQ(Control()->State(), GameState::End);
    EXPECT_FALSE(menu->IsShown());
}

TEST_F(LevelHud, ReplayReloadsTheLevel) {
    Play();
    menu->OnClick_Replay();
    // Loading begins within the click, so this holds before the next frame. The wait below then
    // covers the load itself.
    EXPECT_TRUE(Control()->IsLoadingLevel());
    ASSERT_TRUE(harness.StepUntil([] { return Control()->State() == GameState::Run; }, 300));
}

struct PlayedLevelCase {
    const char* name;
    /// What follows --level: a resource, or a file path of a story level or of a copy of one.
    enum class Given { Resource, StoryFile, OwnFile } given;
    // Always a resource path. For the two file cases SetUp() turns it into a path on disk.
    const char* level;
    LanguageChoose language;
    // Expected both in the HUD and as the control's level name.
    const char* title;
};

/// One level played in place of the story's selection, as with --level.
class PlayedLevel : public LevelHud, public ::testing::WithParamInterface<PlayedLevelCase> {
protected:
    void SetUp() override {
        LevelHud::SetUp();
        roots = engine::Resources::Roots();
        const PlayedLevelCase& c = GetParam();
        std::string level = c.level;
        // Both file cases need the place on disk of the story's own level, which Resolve() finds
        // from the resource path.
        if (c.given != PlayedLevelCase::Given::Resource)
            level = engine::Resources::Resolve(typeid(engine::Prefab), level);
        if (c.given == PlayedLevelCase::Given::OwnFile) {
            // The copy gets a new name and a folder outside the story, so its title can't come
            // from a place in the story's list. In French, Bonus_Level_2 must become BONUS NIVEAU
            // 2.
            engine::Json copy = engine::Json::parse(testsupport::ReadText(level));
            copy["name"] = "Bonus_Level_2";
            level = dir.path() + "/mine/Bonus_Level_2.json";
            std::filesystem::create_directories(dir.path() + "/mine");
            testsupport::WriteText(level, copy.dump());
        }
        // Set before Play(), because the level is chosen while the scene loads.
        GameControlNormal::SetLevelOverride(level);
    }
    void TearDown() override {
        // The override is static and would otherwise replace the level in every later test that
        // loads the story.
        GameControlNormal::SetLevelOverride("");
        engine::Resources::SetRoots(roots);
        engine::Resources::UnloadAll();
        if (auto* loc = LocalizationManager::Instance()) loc->ChooseLanguage(LanguageChoose::English);
        LevelHud::TearDown();
    }
    std::vector<std::string> roots;
};

TEST_P(PlayedLevel, IsTitledAsTheLevelSelectionTitlesIt) {
    Play();
    LocalizationManager::Instance()->ChooseLanguage(GetParam().language);
    // The HUD was first shown before the language changed, so it is shown again to have its title
    // written in the chosen one.
    menu->Show();
    engine::Transform* title = menu->transform()->Find("TopBar/Title");
    ASSERT_NE(title, nullptr);
    auto* text = title->GetComponent<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    // Numbers count on through the chapters: the first has 12 levels, so Level_1 of Chapter_2 is
    // LEVEL 13, whether it is given as a resource or as a file.
    EXPECT_EQ(text->text(), GetParam().title);
    EXPECT_EQ(Control()->LevelName(), GetParam().title) << "the complete popup reads the same";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PlayedLevel,
    ::testing::Values(PlayedLevelCase{"FirstChapter", PlayedLevelCase::Given::Resource,
                                      "Game/Normal/Chapter_1/Level_5", LanguageChoose::English, "LEVEL 5"},
                      PlayedLevelCase{"SecondChapterCountsOn", PlayedLevelCase::Given::Resource,
                                      "Game/Normal/Chapter_2/Level_1", LanguageChoose::English, "LEVEL 13"},
                      PlayedLevelCase{"InFrench", PlayedLevelCase::Given::Resource,
                                      "Game/Normal/Chapter_1/Level_5", LanguageChoose::French, "NIVEAU 5"},
                      PlayedLevelCase{"StoryFile", PlayedLevelCase::Given::StoryFile,
                                      "Game/Normal/Chapter_2/Level_1", LanguageChoose::English, "LEVEL 13"},
                      PlayedLevelCase{"OwnFile", PlayedLevelCase::Given::OwnFile,
                                      "Game/Normal/Chapter_1/Level_5", LanguageChoose::French,
                                      "BONUS NIVEAU 2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelHud, ALevelOfAnotherModePlayedOnItsOwnIsNamedInTheMessageThatRefusesIt) {
    ASSERT_TRUE(harness.ok()) << harness.error();
    GameControlNormal::SetLevelOverride("Game/Hardest/Level_14");
    std::string error;
    const bool loaded = harness.LoadScene("Story", &error);
    KTool::UI::PopupMessage* popup = nullptr;
    // The outcome is stored instead of asserted at once. A failed assertion would leave the test
    // before the override is cleared.
    const bool shown =
        loaded && harness.StepUntil(
                      [&] {
                          GameControl* c = GameControl::Instance();
                          // The control and its menu come into being while the scene loads, so
                          // each link is checked on every frame and popup stays null until all
                          // exist.
                          popup = c && c->GetGameMenu() ? c->GetGameMenu()->PopupMessage() : nullptr;
                          return popup && popup->IsEnable();
                      },
                      600);
    GameControlNormal::SetLevelOverride("");
    ASSERT_TRUE(loaded) << error;
    ASSERT_TRUE(shown);
    // rfind() with position 0 finds a match only at the very start, so this means "begins with".
    // The space after the name keeps a longer name such as Level_140 from passing.
    EXPECT_EQ(popup->Message().rfind("Game/Hardest/Level_14 ", 0), 0u) << popup->Message();
    EXPECT_EQ(Control()->State(), GameState::End);
}

/// A story whose third level is listed but has no file; the progress points at it.
class MissingLevel : public LevelHud {
protected:
    void SetUp() override {
        LevelHud::SetUp();
        roots = engine::Resources::Roots();
        std::string error;
        // Read before the roots change, so the story is the regular one apart from the entry
        // inserted below.
        auto text = engine::Resources::Load<engine::TextAsset>("data/GameDefault", &error);
        ASSERT_TRUE(text) << error;
        engine::Json data = engine::Json::parse(text->text());
        auto& levels = data["GameNormal"]["Chapters"][0]["Levels"];
        // Inserted at index 2, which makes it the third level and moves the old third one to
        // fourth place. No file is written for it.
        levels.insert(levels.begin() + 2, engine::Json{{"Name", "Level_Gone"}, {"Star", 0}});
        const std::string root = dir.path() + "/assets";
        testsupport::WriteText(root + "/data/GameDefault.json", data.dump());
        std::vector<std::string> withTemp = {root};
        // The first root wins: the changed story is found here, and the remaining assets still
        // come from the old roots.
        withTemp.insert(withTemp.end(), roots.begin(), roots.end());
        engine::Resources::SetRoots(withTemp);
        // Without this, a story file already in memory could be used in place of the changed one.
        engine::Resources::UnloadAll();
        progress = R"({"GameNormal": {"LevelSelect": 2, "LevelCurrent": 2}})";
        // Both values are 2, counted from 0, so the game starts on the entry without a file.
        testsupport::WriteText(dir.File("GameData.json"), progress);
    }
    void TearDown() override {
        // The old roots come back before unloading, so nothing read afterwards is taken from the
        // temporary directory.
        engine::Resources::SetRoots(roots);
        engine::Resources::UnloadAll();
        LevelHud::TearDown();
    }
    std::vector<std::string> roots;
    std::string progress;
};

TEST_F(MissingLevel, EndsOnTheMessagePopupAndOffersTheLastLevelThatExists) {
    ASSERT_TRUE(harness.ok()) << harness.error();
    std::string error;
    ASSERT_TRUE(harness.LoadScene("Story", &error)) << error;
    KTool::UI::PopupMessage* popup = nullptr;
    ASSERT_TRUE(harness.StepUntil(
        [&] {
            // Asked anew on each frame, since neither the control nor its menu need exist while
            // the scene is still loading.
            GameControl* c = GameControl::Instance();
            popup = c && c->GetGameMenu() ? c->GetGameMenu()->PopupMessage() : nullptr;
            return popup && popup->IsEnable();
        },
        600));
    // The message has to name both levels: 3, which can't be loaded, and 2, which is offered in
    // its place.
    EXPECT_NE(popup->Message().find("LEVEL 3"), std::string::npos) << popup->Message();
    EXPECT_NE(popup->Message().find("LEVEL 2"), std::string::npos) << popup->Message();
    EXPECT_EQ(Control()->State(), GameState::End);
    harness.Step(30);
    // The progress on disk still reads and still holds the level reached.
    const engine::Json saved = engine::Json::parse(testsupport::ReadText(dir.File("GameData.json")));
    // Falling back to level 2 must not cost the player anything: the saved value stays 2 and isn't
    // lowered to the index 1 of the offered level.
    EXPECT_EQ(saved["GameNormal"]["LevelCurrent"].get<int>(), 2);
    // Takes the offer. The level that then runs is index 1, the last entry before the gap.
    popup->OnClick_First();
    ASSERT_TRUE(harness.StepUntil([] { return Control()->State() == GameState::Run; }, 600));
    EXPECT_EQ(Control()->Level()->gameObject()->name(), "Level_2");
}

/// The real desktop card in place of the fake.
class DesktopVideo : public LevelHud {
protected:
    // Leaves out LevelHud::SetUp(), so the fake factory isn't installed and a skip opens the real
    // card. The inherited TearDown() still runs.
    void SetUp() override {}
};

TEST_F(DesktopVideo, TheCardCountsDownThenItsCloseButtonPaysTheSkip) {
    Play();
    menu->OnClick_Skip();
    harness.Step(1);
    auto* card = engine::FindObjectOfType<RewardedVideoOverlay>();
    ASSERT_NE(card, nullptr);
    // Pressed right after the card opens, when the button must not work yet. The step below gives
    // a wrong closing time to take effect.
    card->OnClick_Close();
    harness.Step(1);
    // Searched for again instead of using card, which would point to a destroyed object if the
    // click had closed it.
    EXPECT_NE(engine::FindObjectOfType<RewardedVideoOverlay>(), nullptr)
        << "no closing before the countdown ends";
    // Five seconds are 300 frames, and five more allow for a countdown that ends slightly late.
    harness.Step(60 * 5 + 5);
    EXPECT_TRUE(card->IsWatched());
    card->OnClick_Close();
    // The level ends within the click on the close button, so no step is needed in between.
    EXPECT_EQ(Control()->State(), GameState::End) << "the level was skipped";
}

TEST_F(DesktopVideo, SkippingTheCardEarlyEarnsNothing) {
    Play();
    menu->OnClick_Skip();
    harness.Step(30);
    auto* card = engine::FindObjectOfType<RewardedVideoOverlay>();
    ASSERT_NE(card, nullptr);
    // This is the card's own skip button, not the one in the HUD: it leaves the video before the
    // countdown is over, so the level must go on running.
    card->OnClick_Skip();
    // Gives the card time to be removed before the search below.
    harness.Step(2);
    EXPECT_EQ(engine::FindObjectOfType<RewardedVideoOverlay>(), nullptr);
    EXPECT_EQ(Control()->State(), GameState::Run);
}

/// The time-limit challenge played in a language, from a progress file that opens every challenge.
struct HudLanguage {
    // Used as the last part of the test's name and as its printed form.
    const char* name;
    const char* language; // the device's language code
    int fillOrigin;       // where the bar's fill starts: 0 left, 1 right
};
// GoogleTest finds this by its name and argument type. Without it, a failure would print the bytes
// of the struct instead of the language.
void PrintTo(const HudLanguage& c, std::ostream* os) { *os << c.name; }

class ChallengeHud : public ::testing::TestWithParam<HudLanguage> {
protected:
    void SetUp() override {
        // Set before the scene loads, so that the language is picked from this code just as on a
        // device of that language.
        engine::Device::SetSystemLanguageOverride(engine::Locale{GetParam().language, ""});
        // Reads the preferences afresh, so values held in memory from an earlier test don't carry
        // over into this one.
        engine::Prefs::Reload();
        testsupport::WriteText(dir.File("GameData.json"),
                               R"({"GameNormal": {"LevelSelect": 70, "LevelCurrent": 70}})");
        ASSERT_TRUE(harness.ok()) << harness.error();
        std::string error;
        ASSERT_TRUE(harness.LoadScene("HurryUp", &error)) << error;
        ASSERT_TRUE(harness.StepUntil(
            [] { return GameControl::Instance() && GameControl::Instance()->State() == GameState::Run; },
            600));
        harness.Step(5);
        menu = GameControl::Instance()->GetGameMenu();
        ASSERT_NE(menu, nullptr);
    }
    // An empty optional removes the override, so later tests see the device's own language again.
    void TearDown() override { engine::Device::SetSystemLanguageOverride(std::nullopt); }

    // Declared before the harness, so the directory exists when the harness starts and goes away
    // after it.
    testsupport::TempDataDir dir;
    engine::Harness harness{540, 960, false};
    GameMenu* menu = nullptr;
};

TEST_P(ChallengeHud, BarFillsFromTheSideTheLanguageIsReadFrom) {
    KTool::UI::Proccess* bar = menu->Proccess();
    ASSERT_TRUE(bar && bar->imtProccess);
    // Arabic is read from the right, so its bar starts at 1. The other three languages start at 0.
    EXPECT_EQ(bar->imtProccess->fillOrigin(), GetParam().fillOrigin);
}

TEST_P(ChallengeHud, SkipLabelFitsItsButtonAtAReadableSize) {
    engine::Transform* label = menu->transform()->Find("TopBar/Skip/Label");
    ASSERT_NE(label, nullptr);
    auto* text = label->gameObject()->GetComponent<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    // Fitting alone isn't enough, as a text shrunk to a tiny size would fit too. The size check
    // below rules that out, and both print the label to show which wording failed.
    EXPECT_TRUE(text->Layout().fits) << text->text() << " spills out of its button";
    EXPECT_GE(text->shownFontSize(), 20.0f) << text->text();
}

INSTANTIATE_TEST_SUITE_P(Languages, ChallengeHud,
                         ::testing::Values(HudLanguage{"English", "en", 0}, HudLanguage{"German", "de", 0},
                                           HudLanguage{"Arabic", "ar", 1}, HudLanguage{"Japanese", "ja", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
