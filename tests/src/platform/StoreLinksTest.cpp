/*
 * Checks which web addresses the CC_Interface bridge opens, and in which order, for rating,
 * joining the group, promotions and updates. The addresses come from the current NetConfig, and a
 * fake DeviceFacts lists them in opened instead of leaving the game. Both are process-wide, so the
 * fixture installs them before each test and clears them after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/FakeDeviceFacts.h"
#include "net/NetConfig.h"
#include "platform/CC_Interface.h"
#include <memory>

namespace {

class StoreLinks : public ::testing::Test {
protected:
    void SetUp() override {
        auto fake = std::make_unique<testsupport::FakeDeviceFacts>();
        // Kept for reading opened; the fake itself belongs to DeviceFacts until TearDown replaces
        // it.
        facts = fake.get();
        engine::DeviceFacts::SetInstance(std::move(fake));
        VantorNetWork::NetConfig c;
        c.packageId = "io.lifeline.game";
        c.storeDetailsUrl = "https://store.example/store/apps/details";
        c.groupAppLink = "https://social.example/app/group/1234";
        c.groupWebUrl = "https://social.example/groups/1234";
        VantorNetWork::NetConfig::SetCurrent(c);
        bridge = world.CreateGameObject("Bridge")->AddComponent<CC_Interface>();
    }
    void TearDown() override {
        engine::DeviceFacts::SetInstance(nullptr);
        VantorNetWork::NetConfig::Reset();
    }
    engine::World world;
    CC_Interface* bridge = nullptr;
    testsupport::FakeDeviceFacts* facts = nullptr;
};

// The page address is storeDetailsUrl with "?id=" and packageId added.
TEST_F(StoreLinks, FiveStarsOpenThisGamesStorePage) {
    bridge->RateInApp();
    ASSERT_EQ(facts->opened.size(), 1u);
    EXPECT_EQ(facts->opened[0], "https://store.example/store/apps/details?id=io.lifeline.game");
}

// Both addresses are opened in one call, and the order matters: the app link goes first and the
// web page second.
TEST_F(StoreLinks, TheFanGroupOpensTheAppLinkThenTheWebPage) {
    bridge->JoinGroup();
    EXPECT_EQ(facts->opened, (std::vector<std::string>{"https://social.example/app/group/1234",
                                                       "https://social.example/groups/1234"}));
}

// The link starts out empty, so the first call does nothing; once linkPush is set, the same call
// opens exactly that address.
TEST_F(StoreLinks, AnEmptyPromotionLinkOpensNothing) {
    bridge->OnOpenGamePush();
    EXPECT_TRUE(facts->opened.empty());
    bridge->linkPush = "https://store.example/other";
    bridge->OnOpenGamePush();
    EXPECT_EQ(facts->opened, (std::vector<std::string>{"https://store.example/other"}));
}

TEST_F(StoreLinks, WithoutAStoreAddressNothingIsOpened) {
    // A default NetConfig replaces the fixture's addresses, so both calls below have nothing to
    // open and must not open a bare or partial address.
    VantorNetWork::NetConfig::SetCurrent(VantorNetWork::NetConfig{});
    bridge->OpenUpdate();
    bridge->JoinGroup();
    EXPECT_TRUE(facts->opened.empty());
}

} // namespace
