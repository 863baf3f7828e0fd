// The home screen's more-games button over a list server on loopback, and without one.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/FakeDeviceFacts.h"
#include "engine/ui/Image.h"
#include "net/NetManager.h"
#include "net/RemoteConfigManager.h"
#include "platform/CC_Interface.h"
#include "src/net/NetSupport.h"
#include "src/support/TempDataDir.h"
#include "ui/home/BtnMoreGame.h"
#include "ui/home/HomeMenu.h"
#include "ui/shop/ShopMenu.h"

namespace {

/// Answers the more-games list with list (read when asked, so a test can fill it in once it knows the
/// server's address) and every other path with the icon picture.
testsupport::RecordingServer::Answerer ListThenIcons(const std::string& list, const std::string& png) {
    // Both strings are captured by reference, so they have to outlive the server. The tests
    // declare them before it, which means they are destroyed after it, and fill in the list before
    // the game starts and can ask for it.
    return [&list, &png](const testsupport::ReceivedRequest& r) {
        testsupport::RecordingServer::Answer a;
        a.body = r.path == "/more_game/files/android.xml" ? list : png;
        return a;
    };
}

using Tarnwick::UI::Home::BtnMoreGame;

// Starts the real game in a harness and finds the button in its home scene. Tests set the network
// addresses before calling OpenHome, because the game begins its requests while it runs.
class MoreGamesButton : public ::testing::Test {
protected:
    void SetUp() override {
        auto fake = std::make_unique<testsupport::FakeDeviceFacts>();
        // DeviceFacts takes ownership on the next line. This plain pointer is kept to read the
        // opened links and is valid until TearDown clears the instance.
        facts = fake.get();
        engine::DeviceFacts::SetInstance(std::move(fake));
        VantorNetWork::RemoteConfigManager::ForgetCache();
    }
    void TearDown() override {
        VantorNetWork::NetManager::Shutdown();
        VantorNetWork::NetConfig::Reset();
        engine::DeviceFacts::SetInstance(nullptr);
    }
    /// Starts the game at a scene (the intro, as players do) and waits for the home menu.
    void OpenHome(const char* scene = "Intro") {
        // A failed assertion in a helper returns only from the helper. The test itself carries on,
        // possibly with button still null.
        ASSERT_TRUE(harness.ok()) << harness.error();
        std::string error;
        ASSERT_TRUE(harness.LoadScene(scene, &error)) << error;
        ASSERT_TRUE(harness.StepUntil(
            [&] {
                // Looked up again on each step, because the home menu does not exist until the
                // intro has led to it.
                auto* home = harness.world().FindObjectOfType<Tarnwick::UI::Home::HomeMenu>();
                return home && home->IsEnable();
            },
            900));
        // The argument includes inactive objects, which is needed because the button is hidden
        // while it has no icon.
        button = harness.world().FindObjectOfType<BtnMoreGame>(true);
        ASSERT_NE(button, nullptr);
    }

    testsupport::TempDataDir dir;
    engine::Harness harness{540, 960, false};
    testsupport::FakeDeviceFacts* facts = nullptr;
    BtnMoreGame* button = nullptr;
};

TEST_F(MoreGamesButton, ShowsOnceTheFirstIconArrivesAndOpensThatGamesPage) {
    const std::string png = testsupport::TestPng();
    std::string list;
    // The server starts with an empty list because the icon addresses need its port, which is
    // known only once it is running.
    testsupport::RecordingServer server(ListThenIcons(list, png));
    // The first entry carries this game's own id and must be passed over, so the only entry left
    // to pick is the second.
    list = "<?xml version=\"1.0\"?><moregames>"
           "<app><link>https://store.example/apps/details?id=io.lifeline.game</link><icon>" +
           server.Url("/self.png") +
           "</icon></app>"
           "<app><link>https://store.example/apps/details?id=sky.ferry</link><icon>" +
           server.Url("/sky.png") + "</icon></app></moregames>";
    testsupport::ConfigureServices(server.Url());
    OpenHome();
    harness.Step(2);
    EXPECT_FALSE(button->gameObject()->activeSelf()) << "hidden while it has no icon";
    // The list and then the icon are fetched over real sockets, so the wait follows real time and
    // not a frame count.
    ASSERT_TRUE(testsupport::StepUntilReal(harness, [&] { return button->gameObject()->activeSelf(); }));
    EXPECT_TRUE(button->imgGameIcon->sprite());
    EXPECT_TRUE(testsupport::At(server, "/self.png").empty()) << "this game is never promoted";
    harness.Step(40);
    button->OnClick_MoreGame();
    EXPECT_EQ(facts->opened, (std::vector<std::string>{"https://store.example/apps/details?id=sky.ferry"}));
}

TEST_F(MoreGamesButton, AnIconThatArrivesWhileTheShopIsOpenShowsOnTheWayHome) {
    const std::string png = testsupport::TestPng();
    std::string list;
    testsupport::RecordingServer server(ListThenIcons(list, png));
    list =
        "<?xml version=\"1.0\"?><moregames><app><link>https://store.example/apps/details?id=sky.ferry</link>"
        "<icon>" +
        server.Url("/sky.png") + "</icon></app></moregames>";
    testsupport::ConfigureServices(server.Url());
    OpenHome();
    auto* home = harness.world().FindObjectOfType<Tarnwick::UI::Home::HomeMenu>();
    // Opens the shop before the icon has been waited for, so the download finishes while the home
    // menu is hidden.
    home->OnClick_Shop();
    // The shop's frames are the heavy ones (a sanitizer build draws them slowly): the download gets longer.
    ASSERT_TRUE(testsupport::StepUntilReal(
        harness, [&] { return button->imgGameIcon->sprite() != nullptr; }, 60.0));
    harness.Step(2);
    // The sprite has arrived, yet the button cannot be seen while its menu is hidden.
    // activeInHierarchy takes the parents into account, whereas activeSelf would report only the
    // button's own switch.
    EXPECT_FALSE(button->gameObject()->activeInHierarchy()) << "the home menu is hidden";
    harness.world().FindObjectOfType<Tarnwick::UI::Shop::ShopMenu>()->OnClick_Back();
    harness.Step(60);
    EXPECT_TRUE(button->gameObject()->activeInHierarchy());
}

TEST_F(MoreGamesButton, StartedWithoutTheStoresTheButtonStaysHidden) {
    // As `--scene Home` starts it: no intro, so no progress or user data.
    VantorNetWork::NetConfig::SetCurrent(VantorNetWork::NetConfig{});
    OpenHome("Home");
    // Three seconds at 60 frames each, long enough for the button to appear if anything were going
    // to show it.
    harness.Step(60 * 3);
    EXPECT_FALSE(button->gameObject()->activeInHierarchy());
}

TEST_F(MoreGamesButton, WithoutAListServerTheButtonStaysHidden) {
    VantorNetWork::NetConfig::SetCurrent(VantorNetWork::NetConfig{});
    OpenHome();
    // Runs eight seconds of frames before checking that nothing was shown, no list was read and no
    // request is under way.
    harness.Step(60 * 8);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_TRUE(CC_Interface::Instance()->linkApp.empty());
    EXPECT_EQ(engine::WebClient::Instance()->InFlight(), 0u);
}

} // namespace
