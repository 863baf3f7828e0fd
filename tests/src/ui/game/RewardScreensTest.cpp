// Pictures of the reward popups, the rating prompt and the fail popup in the real story scene, at several
// window shapes and languages, for a person to look at. Runs only when LIFELINE_SHOT_DIR names a folder;
// it still checks that every popup opens in every shape and language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/platform/Harness.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameControl.h"
#include "localization/LocalizationManager.h"
#include "platform/CC_Ads.h"
#include "platform/DesktopVideoProvider.h"
#include "platform/ReviewService.h"
#include "src/platform/FakeReviewService.h"
#include "src/platform/FakeRewardedVideoProvider.h"
#include "src/support/TempDataDir.h"
#include "ui/game/GameMenu.h"
#include "ui/game/PanelUnlockSkin.h"
#include "ui/game/PlanesUIControl.h"
#include "ui/game/PopComplete.h"
#include "ui/game/PopFail.h"
#include "ui/game/PopGivesGift.h"
#include "ui/game/PopJoinYourCrew.h"
#include "ui/game/PopRate.h"
#include "ui/game/PopUnlockChallenge.h"
#include "ui/game/PopUnlockSkin.h"

namespace {

using namespace Tarnwick::UI::Game;

struct ScreenCase {
    // Used both as the end of the picture's file name and as the test's name, so it must be unique
    // and hold only letters, digits and underscores.
    const char* name;
    int width, height;
    LanguageChoose language;
};

class RewardScreens : public ::testing::TestWithParam<ScreenCase> {
protected:
    // Without the folder variable the skip returns before anything is built, and the test body
    // does not run. TearDown still runs then, so it must not touch the harness, which is null.
    void SetUp() override {
        const char* dir = std::getenv("LIFELINE_SHOT_DIR");
        if (!dir) GTEST_SKIP() << "set LIFELINE_SHOT_DIR to take the pictures";
        shots = dir;
        // Set before the harness exists, so the game finds the fake provider from the start. The
        // lambda holds a pointer to this fixture, which is why TearDown has to replace it.
        CC_Ads::SetProviderFactory(
            [this] { return std::make_unique<testsupport::FakeRewardedVideoProvider>(&video); });
        engine::ApplicationOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.headless = true;
        options.audio = false;
        options.inlineLoads = true;
        harness = std::make_unique<engine::Harness>(options);
    }
    void TearDown() override {
        CC_Ads::SetProviderFactory([] { return std::make_unique<DesktopVideoProvider>(); });
        ReviewService::SetInstance(nullptr);
    }
    template <typename T>
    T* Find() {
        return harness->world().FindObjectOfType<T>();
    }
    // Builds names such as gift_Phone_German.png. EXPECT is used so that one failed picture is
    // reported without ending the remaining popups.
    void Shot(const std::string& what) {
        std::string error;
        EXPECT_TRUE(harness->Screenshot(shots + "/" + what + "_" + GetParam().name + ".png", &error))
            << error;
    }

    // The folder and the fake video state come before the harness, so they outlive it when the
    // members are destroyed in reverse order.
    testsupport::TempDataDir data;
    testsupport::FakeVideoState video;
    std::unique_ptr<engine::Harness> harness;
    std::string shots;
};

// Plays one level to its end through the skip button, pictures the complete popup on the way, then
// opens the other popups one after another. The save files are written before the scene is loaded,
// because the stores take their content from them while loading.
TEST_P(RewardScreens, EveryPopupOpens) {
    // Level 40 just won and the fire crew almost unlocked, so the complete popup shows it all.
    testsupport::WriteText(data.File("GameData.json"),
                           R"({"GameNormal": {"LevelSelect": 38, "LevelCurrent": 38}})");
    testsupport::WriteText(
        data.File("UserData.json"),
        R"({"GroupSkin": [{"Name": "Skin_02_Fire_Crew", "IsOwn": false, "UnlockProccess": 0.6}]})");
    std::string error;
    ASSERT_TRUE(harness->LoadScene("Story", &error)) << error;
    using Tarnwick::Game::GameControl;
    // The instance is tested first because the control does not exist until the scene has come up.
    // The wait is bounded to 900 steps.
    ASSERT_TRUE(harness->StepUntil(
        [] {
            return GameControl::Instance() &&
                   GameControl::Instance()->State() == Tarnwick::Game::GameState::Run;
        },
        900));
    LocalizationManager::Instance()->ChooseLanguage(GetParam().language);
    harness->Step(40);
    GameMenu* menu = GameControl::Instance()->GetGameMenu();
    // Skipping a level costs a video. The click asks for it, and FinishVideo then reports it as
    // watched, which lets the level count as won and brings the complete popup.
    menu->OnClick_Skip();
    testsupport::FinishVideo(video, true);
    PopComplete* complete = menu->GetPopComplete();
    ASSERT_TRUE(complete->firework_Paper);
    ASSERT_TRUE(harness->StepUntil([&] { return complete->firework_Paper->isPlaying(); }, 60 * 20));
    // The two confetti pictures fall 25 and 75 steps after the particles start, so a change to the
    // burst's timing may call for new numbers here.
    harness->Step(25);
    Shot("confetti_rising");
    harness->Step(50);
    Shot("confetti_falling");
    // IsEnable alone turns true before the popup has finished appearing, so IsShowDone is awaited
    // as well.
    ASSERT_TRUE(harness->StepUntil([&] { return complete->IsEnable() && complete->IsShowDone(); }, 60 * 20));
    harness->Step(40);
    Shot("complete");
    complete->Hide();
    harness->Step(30);

    // One row per popup. The closure hides the differing arguments of the Show methods, the base
    // pointer serves for the open check and for Hide, and frames is how long the popup runs before
    // its picture is taken.
    struct Popup {
        const char* what;
        Tarnwick::UI::Animation::MenuBase* pop;
        std::function<void()> show;
        int frames;
    };
    // From here on data names the game store and hides the fixture's folder member of the same
    // name.
    auto* data = Tarnwick::Data::GameData::Instance();
    auto* skin = Find<PopUnlockSkin>();
    auto* gift = Find<PopGivesGift>();
    auto* challenge = Find<PopUnlockChallenge>();
    auto* crew = Find<PopJoinYourCrew>();
    auto* rate = Find<PopRate>();
    // Checked together before the table is built, because the closures use these pointers without
    // testing them.
    ASSERT_TRUE(skin && gift && challenge && crew && rate && menu->GetPopFail());
    const Popup popups[] = {
        {"unlock_skin", skin, [&] { skin->Show(0.0f, false); }, 120},
        {"gift", gift, [&] { gift->Show(0.0f, false); }, 40},
        {"challenge", challenge,
         [&] {
             // The popup takes its challenge name from the raised flag, and with no flag up the
             // name would be empty.
             data->GameHurryUp().SetNewUnlock(true);
             challenge->Show(0.0f, false);
         },
         40},
        {"crew", crew, [&] { crew->Show(0.0f); }, 200},
        {"rate", rate, [&] { rate->Show(); }, 75},
        {"fail", menu->GetPopFail(), [&] { menu->GetPopFail()->Show(0.0f); }, 60},
    };
    for (const Popup& p : popups) {
        SCOPED_TRACE(p.what);
        p.show();
        // Asked before the first step, so each popup must count as open as soon as its show call
        // returns.
        EXPECT_TRUE(p.pop->IsEnable());
        harness->Step(p.frames);
        Shot(p.what);
        p.pop->Hide();
        // Gives the closing popup 60 steps to leave, so it does not appear in the next one's
        // picture.
        harness->Step(60);
    }

    // Five stars: the thanks with its confetti.
    ReviewService::SetInstance(std::make_unique<testsupport::FakeReviewService>());
    rate->Show();
    harness->Step(75);
    // Stars are numbered from 0, so 4 is the fifth star.
    rate->OnClick_Star(4);
    ASSERT_TRUE(harness->StepUntil([&] { return rate->IsThanksShown(); }, 120));
    harness->Step(30);
    Shot("rate_thanks");
}

// The sizes cover different proportions: 1080x1920 and 540x960 are both 9:16 at two resolutions,
// 540x1170 is narrower, 768x1024 is 3:4 and 900x900 is square.
INSTANTIATE_TEST_SUITE_P(Shapes, RewardScreens,
                         ::testing::Values(ScreenCase{"Phone_English", 1080, 1920, LanguageChoose::English},
                                           ScreenCase{"SmallPhone_English", 540, 960,
                                                      LanguageChoose::English},
                                           ScreenCase{"Phone_German", 1080, 1920, LanguageChoose::German},
                                           ScreenCase{"Phone_Arabic", 1080, 1920, LanguageChoose::Arabic},
                                           ScreenCase{"Tall_Japanese", 540, 1170, LanguageChoose::Japanese},
                                           ScreenCase{"Tablet_German", 768, 1024, LanguageChoose::German},
                                           ScreenCase{"Tablet_Arabic", 768, 1024, LanguageChoose::Arabic},
                                           ScreenCase{"Square_German", 900, 900, LanguageChoose::German},
                                           ScreenCase{"Phone_Japanese", 1080, 1920, LanguageChoose::Japanese},
                                           ScreenCase{"Phone_Chinese", 1080, 1920, LanguageChoose::Chinese},
                                           ScreenCase{"Phone_Korean", 1080, 1920, LanguageChoose::Korean},
                                           ScreenCase{"Tablet_Japanese", 768, 1024, LanguageChoose::Japanese},
                                           ScreenCase{"Tablet_Chinese", 768, 1024, LanguageChoose::Chinese},
                                           ScreenCase{"Tablet_Korean", 768, 1024, LanguageChoose::Korean}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
