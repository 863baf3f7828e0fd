/*
 * Tests the more-games list below the level of the scenes: reading it, picking an entry, opening
 * its page and loading its icon. CC_MoreGame::ReadList parses the text and puts the links and
 * icons into the CC_Interface component that the fixture creates in a bare world. RandomApp then
 * makes one entry the current one, and clickMoreGame opens that entry's link through the fake
 * device facts. The last test adds a loopback server and pumps the web client by hand until the
 * icon reaches an image.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/FakeDeviceFacts.h"
#include "engine/platform/WebClient.h"
#include "engine/render/ImageLibrary.h"
#include "engine/ui/Image.h"
#include "platform/CC_Interface.h"
#include "platform/CC_MoreGame.h"
#include "support/LoopbackServer.h"
#include <memory>

namespace {

// Builds a list document from pairs of link and icon. The texts go in as they are, so a pair
// containing "&" or "<" would not give well-formed XML.
std::string List(const std::vector<std::pair<std::string, std::string>>& apps) {
    std::string x = "<?xml version=\"1.0\"?><moregames>";
    for (auto& [link, icon] : apps) x += "<app><link>" + link + "</link><icon>" + icon + "</icon></app>";
    return x + "</moregames>";
}

class MoreGames : public ::testing::Test {
protected:
    void SetUp() override {
        auto fake = std::make_unique<testsupport::FakeDeviceFacts>();
        facts = fake.get();
        engine::DeviceFacts::SetInstance(std::move(fake));
        bridge = world.CreateGameObject("Bridge")->AddComponent<CC_Interface>();
    }
    void TearDown() override { engine::DeviceFacts::SetInstance(nullptr); }
    engine::World world;
    CC_Interface* bridge = nullptr;
    testsupport::FakeDeviceFacts* facts = nullptr;
};

TEST_F(MoreGames, AListWhoseOnlyEntryIsThisGameLeavesItEmpty) {
    // True means that the document was read as a list. It says nothing about entries, so the
    // result is true although this game's own entry was left out.
    EXPECT_TRUE(CC_MoreGame::ReadList(
        List({{"https://store/apps/details?id=io.lifeline.game", "https://i/1.png"}}), "io.lifeline.game"));
    EXPECT_TRUE(bridge->linkApp.empty());
}

TEST_F(MoreGames, DocumentsThatAreNotListsAddNothing) {
    for (const char* bad :
         {"Page not found", "<moregames><app>", "<other><app><link>x</link></app></other>", ""})
        EXPECT_FALSE(CC_MoreGame::ReadList(bad, "io.lifeline.game")) << bad;
    EXPECT_TRUE(bridge->linkApp.empty());
}

TEST_F(MoreGames, TheTapOpensTheGamePickedLastAndAnEmptyIconKeepsThePreviousAddress) {
    // With one entry the random choice can only fall on it, which makes the picks in this test
    // predictable.
    CC_MoreGame::ReadList(List({{"https://store/a", "https://i/a.png"}}), "io.lifeline.game");
    bridge->RandomApp();
    EXPECT_EQ(bridge->UrlIconMoreGame, "https://i/a.png");
    // The two lists run in parallel: the icon at an index belongs to the link at the same index,
    // so they are replaced together.
    bridge->linkApp = {"https://store/b"};
    bridge->linkIcon = {""};
    bridge->RandomApp();
    EXPECT_EQ(bridge->UrlMoreGame, "https://store/b");
    EXPECT_EQ(bridge->UrlIconMoreGame, "https://i/a.png");
    bridge->clickMoreGame();
    EXPECT_EQ(facts->opened, (std::vector<std::string>{"https://store/b"}));
}

TEST_F(MoreGames, TheRotationPutsTheDownloadedIconOnTheButton) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    // 64 KiB is ample for a blank 64 by 64 picture, whose raw pixels take 16384 bytes. The string
    // is cut to the length actually written, which has to be read before the stream is closed.
    std::string png(1 << 16, '\0');
    SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    engine::ImageLibrary::Get()->SavePNG_RW(s, rw, 0);
    png.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    // The picture is captured by value after it was cut to size, so the server answers from its
    // own copy.
    testsupport::RecordingServer server([png](const testsupport::ReceivedRequest&) {
        testsupport::RecordingServer::Answer a;
        a.body = png;
        return a;
    });
    bridge->linkApp = {"https://store/a"};
    bridge->linkIcon = {server.Url("/a.png")};
    auto* img = world.CreateGameObject("Icon")->AddComponent<engine::ui::Image>();
    bridge->RandomIconMoregame(img);
    bool shown = false;
    // Each pass takes in finished downloads and then runs a frame so the component can use them.
    // The sleep gives the server's threads time, and 2000 passes allow at least two seconds.
    for (int i = 0; i < 2000 && !shown; ++i) {
        engine::WebClient::Instance()->Pump();
        world.Frame(1.0f / 60.0f);
        shown = img->sprite() != nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(bridge->count, 1);
}

} // namespace
