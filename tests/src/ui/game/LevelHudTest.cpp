#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/Harness.h"
#include "game/GameControlNormal.h"
#include "game/LevelNormal.h"
#include "platform/CC_Ads.h"
#include "platform/DesktopVideoProvider.h"
#include "platform/RewardedVideoOverlay.h"
#include "src/platform/FakeRewardedVideoProvider.h"
#include "src/support/TempDataDir.h"
#include "tool/ui/PopupMessage.h"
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
        CC_Ads::SetProviderFactory(
            [this] { return std::make_unique<testsupport::FakeRewardedVideoProvider>(&video); });
    }
    void TearDown() override {
        CC_Ads::SetProviderFactory([] { return std::make_unique<DesktopVideoProvider>(); });
        engine::Time::SetTimeScale(1.0f);
    }
    void Play() {
        ASSERT_TRUE(harness.ok()) << harness.error();
        std::string error;
        ASSERT_TRUE(harness.LoadScene("Story", &error)) << error;
        ASSERT_TRUE(harness.StepUntil([] { return Control() && Control()->State() == GameState::Run; }, 600));
        harness.Step(40); // the HUD's slide-in is over
        menu = Control()->GetGameMenu();
        ASSERT_NE(menu, nullptr);
    }
    static GameControlNormal* Control() { return dynamic_cast<GameControlNormal*>(GameControl::Instance()); }
    /// A tap at a point read off a 540 × 960 screenshot (y from the top).
    void Tap(float x, float yFromTop) {
        harness.PointerDown({x, 960 - yFromTop});
        harness.Step(1);
        harness.PointerUp({x, 960 - yFromTop});
        harness.Step(1);
    }

    testsupport::TempDataDir dir;
    testsupport::FakeVideoState video;
    engine::Harness harness{540, 960, false};
    GameMenu* menu = nullptr;
};

TEST_F(LevelHud, ShowsTheLevelNumberAndACounterThatSaysWhatItCounts) {
    Play();
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(menu->CounterText(),
              "Saved: 0 (need " + std::to_string(Control()->Level()->HumanNeedHelp_1()) + ")");
}

TEST_F(LevelHud, ThePauseButtonFreezesTheLevelAndThePopupsContinueResumesIt) {
    Play();
    Tap(50, 48);
    EXPECT_EQ(Control()->State(), GameState::Pause);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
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
    ASSERT_EQ(video.shows, 1);
    testsupport::FinishVideo(video, false);
    harness.Step(2);
    EXPECT_EQ(Control()->State(), GameState::Run) << "a video closed early skips nothing";
    EXPECT_TRUE(menu->IsShown());
    harness.Step(40);
    menu->OnClick_Skip();
    ASSERT_EQ(video.shows, 2);
    testsupport::FinishVideo(video, true);
    EXPECT_EQ(Control()->State(), GameState::End);
    EXPECT_FALSE(menu->IsShown());
}

TEST_F(LevelHud, ReplayReloadsTheLevel) {
    Play();
    menu->OnClick_Replay();
    EXPECT_TRUE(Control()->IsLoadingLevel());
    ASSERT_TRUE(harness.StepUntil([] { return Control()->State() == GameState::Run; }, 300));
}

/// A story whose third level is listed but has no file; the progress points at it.
class MissingLevel : public LevelHud {
protected:
    void SetUp() override {
        LevelHud::SetUp();
        roots = engine::Resources::Roots();
        std::string error;
        auto text = engine::Resources::Load<engine::TextAsset>("data/GameDefault", &error);
        ASSERT_TRUE(text) << error;
        engine::Json data = engine::Json::parse(text->text());
        auto& levels = data["GameNormal"]["Chapters"][0]["Levels"];
        levels.insert(levels.begin() + 2, engine::Json{{"Name", "Level_Gone"}, {"Star", 0}});
        const std::string root = dir.path() + "/assets";
        testsupport::WriteText(root + "/data/GameDefault.json", data.dump());
        std::vector<std::string> withTemp = {root};
        withTemp.insert(withTemp.end(), roots.begin(), roots.end());
        engine::Resources::SetRoots(withTemp);
        engine::Resources::UnloadAll();
        progress = R"({"GameNormal": {"LevelSelect": 2, "LevelCurrent": 2}})";
        testsupport::WriteText(dir.File("GameData.json"), progress);
    }
    void TearDown() override {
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
            GameControl* c = GameControl::Instance();
            popup = c && c->GetGameMenu() ? c->GetGameMenu()->PopupMessage() : nullptr;
            return popup && popup->IsEnable();
        },
        600));
    EXPECT_NE(popup->Message().find("LEVEL 3"), std::string::npos) << popup->Message();
    EXPECT_NE(popup->Message().find("LEVEL 2"), std::string::npos) << popup->Message();
    EXPECT_EQ(Control()->State(), GameState::End);
    harness.Step(30);
    // The progress on disk still reads and still holds the level reached.
    const engine::Json saved = engine::Json::parse(testsupport::ReadText(dir.File("GameData.json")));
    EXPECT_EQ(saved["GameNormal"]["LevelCurrent"].get<int>(), 2);
    popup->OnClick_First();
    ASSERT_TRUE(harness.StepUntil([] { return Control()->State() == GameState::Run; }, 600));
    EXPECT_EQ(Control()->Level()->gameObject()->name(), "Level_2");
}

/// The real desktop card in place of the fake.
class DesktopVideo : public LevelHud {
protected:
    void SetUp() override {}
};

TEST_F(DesktopVideo, TheCardCountsDownThenItsCloseButtonPaysTheSkip) {
    Play();
    menu->OnClick_Skip();
    harness.Step(1);
    auto* card = engine::FindObjectOfType<RewardedVideoOverlay>();
    ASSERT_NE(card, nullptr);
    card->OnClick_Close();
    harness.Step(1);
    EXPECT_NE(engine::FindObjectOfType<RewardedVideoOverlay>(), nullptr)
        << "no closing before the countdown ends";
    harness.Step(60 * 5 + 5);
    EXPECT_TRUE(card->IsWatched());
    card->OnClick_Close();
    EXPECT_EQ(Control()->State(), GameState::End) << "the level was skipped";
}

TEST_F(DesktopVideo, SkippingTheCardEarlyEarnsNothing) {
    Play();
    menu->OnClick_Skip();
    harness.Step(30);
    auto* card = engine::FindObjectOfType<RewardedVideoOverlay>();
    ASSERT_NE(card, nullptr);
    card->OnClick_Skip();
    harness.Step(2);
    EXPECT_EQ(engine::FindObjectOfType<RewardedVideoOverlay>(), nullptr);
    EXPECT_EQ(Control()->State(), GameState::Run);
}

} // namespace
