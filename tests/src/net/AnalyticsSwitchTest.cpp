// The analytics switch of the settings menu, over a server on loopback: switched off, nothing about the
// player leaves the game, in this run or the next.
#include <gtest/gtest.h>

#include "data/UserData.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/FakeDeviceFacts.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationManager.h"
#include "net/AnalyticsLogger.h"
#include "net/LogManager.h"
#include "net/NetManager.h"
#include "net/NetRequester.h"
#include "net/PostQueue.h"
#include "net/RemoteConfigManager.h"
#include "src/net/FakeAnalyticsService.h"
#include "src/net/NetSupport.h"
#include "src/support/TempDataDir.h"
#include "ui/home/HomeMenu.h"
#include "ui/setting/BtnSwitch.h"
#include "ui/setting/SettingMenu.h"

namespace {

using namespace VantorNetWork;
using testsupport::At;
using testsupport::RecordingServer;

// Runs the whole game against a recording server and a fake analytics service. Both belong to the
// fixture and not to the harness, so they live through Restart() and their records cover every run
// of a test.
class AnalyticsSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        // The fakes and the server address must be in place before Start(), because the game
        // begins to use them as it comes up.
        engine::DeviceFacts::SetInstance(std::make_unique<testsupport::FakeDeviceFacts>());
        auto fake = std::make_unique<testsupport::FakeAnalyticsService>();
        analytics = fake.get();
        AnalyticsService::SetInstance(std::move(fake));
        // Dropped before and after each test, so that no configuration kept from another test
        // takes the place of a request.
        RemoteConfigManager::ForgetCache();
        testsupport::ConfigureServices(server.Url());
        Start();
    }
    void TearDown() override {
        // The game goes first, while the network client and the services it uses still exist; only
        // then are those taken away.
        harness.reset();
        NetManager::Shutdown();
        NetConfig::Reset();
        RemoteConfigManager::ForgetCache();
        AnalyticsService::SetInstance(nullptr);
        engine::DeviceFacts::SetInstance(nullptr);
    }
    /// Starts the game as main does: the telemetry client and the analytics starter, then the intro.
    void Start() {
        harness = std::make_unique<engine::Harness>(540, 960, false);
        ASSERT_TRUE(harness->ok()) << harness->error();
        NetRequester::Instance();
        AnalyticsLogger::Instance();
        std::string error;
        ASSERT_TRUE(harness->LoadScene("Intro", &error)) << error;
        // The intro leads to the home menu by itself. The wait ends as soon as the menu is enabled
        // and fails after 900 frames.
        ASSERT_TRUE(harness->StepUntil(
            [&] {
                auto* home = harness->world().FindObjectOfType<Tarnwick::UI::Home::HomeMenu>();
                return home && home->IsEnable();
            },
            900));
        harness->Step(40);
    }
    void Restart() {
        harness.reset();
        NetManager::Shutdown();
        // Reading the preferences again drops what was only in memory, so the new run knows just
        // what the old one had stored.
        engine::Prefs::Reload();
        Start();
    }
    Tarnwick::UI::Setting::SettingMenu* OpenSettings() {
        harness->world().FindObjectOfType<Tarnwick::UI::Home::HomeMenu>()->OnClick_Setting();
        harness->Step(30);
        auto* settings = harness->world().FindObjectOfType<Tarnwick::UI::Setting::SettingMenu>();
        EXPECT_TRUE(settings && settings->IsEnable());
        return settings;
    }
    /// Everything the game reports about a player, at once.
    void ReportEverything() {
        // Covers a coin grant, a finished level, a watched ad and the user message, so a single
        // path that ignores the switch is enough to make a later count wrong.
        Tarnwick::Data::UserData::Instance()->GrantCoin(40, "popup_gives_gift");
        LogManager::LogLevel(3, LevelDifficulty::Normal, 9, PassLevelStatus::Pass, "story_mode");
        LogManager::LogAds(AdsType::RewardedVideo, "ads_free_coin", 3);
        NetManager::Instance().SendNotifyUser();
    }

    // Members are destroyed in reverse order, so the harness would go before the server and the
    // data directory even without the reset in TearDown.
    testsupport::TempDataDir dir;
    RecordingServer server;
    testsupport::FakeAnalyticsService* analytics = nullptr;
    std::unique_ptr<engine::Harness> harness;
};

// Goes through three stages: on, off across a restart, and on again. The server's list is never
// cleared, so the counts at the end speak for all stages: anything sent while the switch was off
// would show up there as an extra request.
TEST_F(AnalyticsSwitch, OffNothingAboutThePlayerIsSentNowOrAfterARestartAndOnItFlowsAgain) {
    // On by default: the player is registered at start and the analytics service collects.
    ASSERT_TRUE(
        testsupport::StepUntilReal(*harness, [&] { return At(server, "/api/user.jsp").size() == 1; }));
    EXPECT_TRUE(analytics->collecting);
    auto* settings = OpenSettings();
    ASSERT_TRUE(settings->btnAnalytics);
    EXPECT_TRUE(settings->btnAnalytics->State());
    settings->btnAnalytics->OnClick_Switch();
    EXPECT_FALSE(NetManager::IsCollectionEnabled());
    EXPECT_FALSE(analytics->collecting);
    ReportEverything();
    // The condition never holds, so the game simply runs for half a second of real time, in which
    // a wrongly sent message could arrive.
    testsupport::StepUntilReal(
        *harness, [] { return false; }, 0.5);

    Restart();
    // Each start asks for the remote configuration once, so the second request belongs to the new
    // run and is the one at index 1.
    ASSERT_TRUE(testsupport::StepUntilReal(*harness,
                                           [&] { return At(server, "/api/remote_config.jsp").size() == 2; }));
    // The parameter is still sent, only with an empty value.
    EXPECT_EQ(At(server, "/api/remote_config.jsp")[1].params.find("player_id")->second, "")
        << "the configuration is asked for without saying who asks";
    EXPECT_FALSE(analytics->collecting) << "the service follows the stored switch";
    settings = OpenSettings();
    EXPECT_FALSE(settings->btnAnalytics->State()) << "the switch shows what is stored";
    ReportEverything();
    testsupport::StepUntilReal(
        *harness, [] { return false; }, 0.5);

    // Back on: the next event arrives, and it is the first play message the server ever saw.
    settings->btnAnalytics->OnClick_Switch();
    EXPECT_TRUE(analytics->collecting);
    // The 7 differs from the 40 coins granted while the switch was off, so the amount in the
    // message tells which event got through.
    Tarnwick::Data::UserData::Instance()->GrantCoin(7, "ads_free_coin");
    ASSERT_TRUE(testsupport::StepUntilReal(*harness, [&] { return At(server, "/").size() == 1; }));
    // A few more frames give a second, unwanted message the chance to arrive before the list is
    // read again.
    harness->Step(10);
    auto posts = At(server, "/");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(engine::Json::parse(posts[0].body)["amount"], 7);
    EXPECT_EQ(At(server, "/api/user.jsp").size(), 1u) << "only the registration sent before the switch";
}

TEST_F(AnalyticsSwitch, SwitchedOffWhileMessagesWaitTheyAreDropped) {
    ASSERT_TRUE(
        testsupport::StepUntilReal(*harness, [&] { return At(server, "/api/user.jsp").size() == 1; }));
    auto* settings = OpenSettings();
    // Messages waiting for the next frame when the switch goes off.
    for (int level = 1; level <= 3; ++level)
        LogManager::LogLevel(level, LevelDifficulty::Normal, 5, PassLevelStatus::Pass, "story_mode");
    // No frame has run since the three calls, so all of them are still in the queue when the
    // switch goes off.
    EXPECT_EQ(NetManager::Instance().Queue().Size(), 3u);
    settings->btnAnalytics->OnClick_Switch();
    testsupport::StepUntilReal(
        *harness, [] { return false; }, 0.5);
    EXPECT_TRUE(At(server, "/").empty());
    // An empty queue alone could also mean that the messages went out; together with the empty
    // list of the server it shows that they were dropped.
    EXPECT_EQ(NetManager::Instance().Queue().Size(), 0u);
}

TEST_F(AnalyticsSwitch, TheRowIsLocalizedInEveryLanguage) {
    auto* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    auto* loc = LocalizationManager::Instance();
    // Goes through the languages by number, 0 to 13, so a new language needs a higher limit here.
    for (int l = 0; l < 14; ++l) {
        loc->ChooseLanguage(static_cast<LanguageChoose>(l));
        const std::string text = loc->GetLocalizedValue(Key::Analytics);
        EXPECT_FALSE(text.empty()) << l;
        EXPECT_NE(text, "Analytics") << "a real text, not the key, in language " << l;
    }
}

} // namespace
