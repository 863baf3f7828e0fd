// The cross-promotion popup on the home screen: when it offers itself, what it shows, and what the
// download button pays.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/FakeDeviceFacts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/NetManager.h"
#include "net/RemoteConfigManager.h"
#include "src/net/NetSupport.h"
#include "src/support/TempDataDir.h"
#include "tool/iofile/WriteFile.h"
#include "ui/gamepush/GamePushMenu.h"
#include "ui/home/HomeMenu.h"

namespace {

using Tarnwick::Data::UserData;
using Tarnwick::UI::GamePush::GamePushMenu;
using VantorNetWork::RemoteConfigManager;

// The link is also the key under which a promotion counts as followed, so the tests promote,
// record and compare this same text.
constexpr const char* storeLink = "https://store.example/apps/details?id=sky.ferry";

class GamePush : public ::testing::Test {
protected:
    // The static state is reset first, then the save file is written, and only then is the scene
    // loaded, since loading reads that file. The home screen makes its own first check while
    // starting, so after SetUp totalLevel already holds the current progress.
    void SetUp() override {
        engine::Log::Clear();
        auto fake = std::make_unique<testsupport::FakeDeviceFacts>();
        // The pointer is kept before ownership moves to DeviceFacts. It stays usable for reading
        // the opened links until TearDown clears the instance.
        facts = fake.get();
        engine::DeviceFacts::SetInstance(std::move(fake));
        RemoteConfigManager::ForgetCache();
        GamePushMenu::totalLevel = -1;
        ASSERT_TRUE(harness.ok()) << harness.error();
        // Twelve levels into the story, so that earlier checks can lie five or ten levels back.
        testsupport::WriteText(dir.File("GameData.json"),
                               R"({"GameNormal":{"LevelSelect":11,"LevelCurrent":12}})");
        std::string error;
        ASSERT_TRUE(harness.LoadScene("Intro", &error)) << error;
        ASSERT_TRUE(harness.StepUntil(
            [&] {
                auto* home = harness.world().FindObjectOfType<Tarnwick::UI::Home::HomeMenu>();
                return home && home->IsEnable();
            },
            900));
        harness.Step(40);
        menu = harness.world().FindObjectOfType<GamePushMenu>();
        ASSERT_NE(menu, nullptr);
        total = Tarnwick::Data::GameData::Instance()->AllGameTotalLevel();
        // Tests place the last check up to ten levels back. With at least 12 levels the mark stays
        // at 2 or more, well away from the -1 that stands for no check yet.
        ASSERT_GE(total, 12);
    }
    // Each of these is process-wide state that would outlive the fixture and reach the next test.
    void TearDown() override {
        VantorNetWork::NetManager::Shutdown();
        RemoteConfigManager::ForgetCache();
        engine::DeviceFacts::SetInstance(nullptr);
        GamePushMenu::totalLevel = -1;
    }
    // Replaces the whole configuration. An empty name is allowed and is how a case describes a
    // promotion without a game.
    static void Promote(const std::string& name, const std::string& link, const std::string& icon, int coin) {
        VantorNetWork::RemoteConfigData config;
        config.data = VantorNetWork::DataRemote{};
        config.data->adr_NameGamePush = name;
        config.data->adr_urlLinkGamePush = link;
        config.data->adr_urlLinkIconGamePush = icon;
        config.data->coinAddPush = coin;
        RemoteConfigManager::SetConfig(config);
    }

    // Declared before the harness, so the private folder is in place when the harness is
    // constructed and is removed after it.
    testsupport::TempDataDir dir;
    engine::Harness harness{540, 960, false};
    testsupport::FakeDeviceFacts* facts = nullptr;
    GamePushMenu* menu = nullptr;
    int total = 0;
};

// The second half repeats the first check with a promotion ready. If -1 were taken as a real level
// count, a total of 12 would look like 13 levels of progress and the popup would be offered.
// Instead the check has to record the total and decline.
TEST_F(GamePush, TheFirstCheckOfARunOnlyRecordsTheProgress) {
    EXPECT_EQ(GamePushMenu::totalLevel, total) << "the home screen's start made the first check";
    EXPECT_FALSE(menu->IsShowWanted());
    GamePushMenu::totalLevel = -1;
    Promote("Sky Ferry", storeLink, "https://i.example/sky.png", 300);
    EXPECT_FALSE(menu->CheckShow());
    EXPECT_EQ(GamePushMenu::totalLevel, total);
}

// Which link the player followed earlier: none, the one promoted now, or a different one that must
// not block the new offer.
enum class Followed { None, ThisLink, OtherLink };

struct ShowCase {
    const char* name;
    int levelsSinceLastCheck;
    bool configured;
    const char* gameName;
    Followed followed;
    bool shows;
    // Whether the check moves totalLevel up to the current total. This is separate from shows: the
    // two differ when enough levels were won but there is nothing to offer.
    bool recordsProgress;
};

class GamePushShowRule : public GamePush, public ::testing::WithParamInterface<ShowCase> {};

// Below five levels the mark stays where it was, so progress adds up: four levels now and one more
// later make five. From five on the mark moves even when no offer follows, as with a missing
// configuration, an empty name or a followed link, and the next offer is then five levels away.
TEST_P(GamePushShowRule, OffersItselfOncePerFiveLevelsForALinkNotYetFollowed) {
    const ShowCase& c = GetParam();
    if (c.configured) Promote(c.gameName, storeLink, "https://i.example/sky.png", 300);
    if (c.followed == Followed::ThisLink) UserData::Instance()->DownloadGame_AddLink(storeLink);
    if (c.followed == Followed::OtherLink)
        UserData::Instance()->DownloadGame_AddLink("https://store.example/old");
    GamePushMenu::totalLevel = total - c.levelsSinceLastCheck;
    EXPECT_EQ(menu->CheckShow(), c.shows);
    EXPECT_EQ(GamePushMenu::totalLevel, c.recordsProgress ? total : total - c.levelsSinceLastCheck);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GamePushShowRule,
    ::testing::Values(ShowCase{"FourLevelsAreTooFew", 4, true, "Sky Ferry", Followed::None, false, false},
                      ShowCase{"FiveLevelsOffer", 5, true, "Sky Ferry", Followed::None, true, true},
                      ShowCase{"MoreThanFiveOffer", 9, true, "Sky Ferry", Followed::None, true, true},
                      ShowCase{"NoConfiguration", 5, false, "", Followed::None, false, true},
                      ShowCase{"NoGameName", 5, true, "", Followed::None, false, true},
                      ShowCase{"AFollowedLinkNeverAgain", 10, true, "Sky Ferry", Followed::ThisLink, false,
                               true},
                      ShowCase{"ANewLinkIsOffered", 5, true, "Sky Ferry", Followed::OtherLink, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePush, DownloadRecordsTheLinkAndPaysInOneWriteBeforeTheStoreOpens) {
    // A local server stands in for the icon's host and answers with a small picture, since the
    // popup opens only once its icon has arrived.
    testsupport::RecordingServer server([](const testsupport::ReceivedRequest&) {
        testsupport::RecordingServer::Answer a;
        a.body = testsupport::TestPng();
        return a;
    });
    Promote("Sky Ferry", storeLink, server.Url("/sky.png"), 300);
    GamePushMenu::totalLevel = total - 5;
    ASSERT_TRUE(menu->CheckShow());
    menu->Show();
    // The icon comes over a real connection, so the wait goes by real time and not by a number of
    // simulated frames.
    ASSERT_TRUE(testsupport::StepUntilReal(harness, [&] { return menu->IsEnable(); }));
    harness.Step(30);
    EXPECT_EQ(menu->txtGameName->text(), "SKY FERRY");
    EXPECT_EQ(menu->txtGameCoin->text(), "+300");
    ASSERT_TRUE(menu->imgGameIcon->sprite());
    EXPECT_EQ(menu->imgGameIcon->sprite()->name(), GamePushMenu::_sprite_name);

    UserData* user = UserData::Instance();
    // Read before the tap, so the payment is checked as a difference and does not depend on the
    // starting balance.
    const int coins = user->Coin();
    menu->OnClick_Download();
    EXPECT_EQ(facts->opened, (std::vector<std::string>{storeLink}));
    EXPECT_EQ(user->Coin(), coins + 300);
    EXPECT_TRUE(user->DownloadGame_ContainsLink(storeLink));
    EXPECT_FALSE(user->IsChange()) << "the write was started by the tap itself";
    // The change flag is already down while the writer is still running, so the file may be read
    // only after the next wait has ended. The coins and the link must then both be in it.
    ASSERT_TRUE(user->Writer()->IsRuning());
    ASSERT_TRUE(harness.StepUntil([&] { return !user->Writer()->IsRuning(); }, 300));
    engine::Json saved = engine::Json::parse(testsupport::ReadText(dir.File("UserData.json")));
    EXPECT_EQ(saved["Coin"], coins + 300);
    EXPECT_EQ(saved["DownloadGame"], engine::Json::array({storeLink}));
    ASSERT_TRUE(harness.StepUntil([&] { return !menu->IsEnable(); }, 5));

    // Once followed, never offered again for this link.
    GamePushMenu::totalLevel = total - 10;
    // Ten levels of progress are more than enough, so the followed link is the one thing left that
    // can refuse the offer.
    EXPECT_FALSE(menu->CheckShow());
    menu->OnClick_Download();
    EXPECT_EQ(user->Coin(), coins + 300) << "a hidden popup pays nothing";
}

// The server answers 404 with a text body, so there is a reply but no picture in it. The popup
// must stay closed, the icon must stay empty and the failure must be logged with its status.
TEST_F(GamePush, WithoutItsIconThePopupNeverShowsAndTheErrorIsLogged) {
    testsupport::RecordingServer server([](const testsupport::ReceivedRequest&) {
        testsupport::RecordingServer::Answer a;
        a.status = 404;
        a.body = "Page not found";
        return a;
    });
    Promote("Sky Ferry", storeLink, server.Url("/sky.png"), 300);
    // Shortened so that the popup's own waiting ends within the time this test spends.
    menu->timeOut = 1.0f;
    menu->Show();
    // The condition is never true, so this runs the game for the full second of real time. The 90
    // steps after it leave room for a late opening that would be wrong.
    testsupport::StepUntilReal(
        harness, [] { return false; }, 1.0);
    harness.Step(90);
    EXPECT_FALSE(menu->IsEnable());
    EXPECT_FALSE(menu->imgGameIcon->sprite());
    const auto& log = engine::Log::Recent();
    // SetUp cleared the log, so a matching entry comes from this test. Other entries may surround
    // it, hence the search through the list.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& e) {
        return e.text.find("promoted game icon: HTTP 404") != std::string::npos;
    }));
}

} // namespace
