/*
 * Runs the analytics starter against a fake service, once for each combination in the list at the
 * end. AnalyticsLogger::Instance() creates the starter and a frame lets it run; the test then
 * compares the state of the starter and of the service with what the case expects. Finally it
 * destroys the starter and checks that nothing of it is left in the service.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "net/AnalyticsLogger.h"
#include "net/AnalyticsService.h"
#include "net/NetManager.h"
#include "src/net/FakeAnalyticsService.h"
#include "src/support/TempDataDir.h"

namespace {

using VantorNetWork::AnalyticsLogger;

// The first two flags are the conditions of a case, the last two the expected outcome.
struct StartCase {
    const char* name;
    bool available;
    bool switchOn;
    bool started;
    bool collecting;
};

class AnalyticsStart : public ::testing::TestWithParam<StartCase> {
protected:
    void SetUp() override {
        engine::Log::Clear();
        auto fake = std::make_unique<testsupport::FakeAnalyticsService>();
        // SetInstance takes the ownership, so this plain pointer is good only until TearDown
        // replaces the instance.
        service = fake.get();
        VantorNetWork::AnalyticsService::SetInstance(std::move(fake));
    }
    void TearDown() override { VantorNetWork::AnalyticsService::SetInstance(nullptr); }
    testsupport::TempDataDir dir;
    engine::World world;
    testsupport::FakeAnalyticsService* service = nullptr;
};

TEST_P(AnalyticsStart, StartsTheServiceOnlyWhenItIsAvailableAndCollectsAsTheSwitchSays) {
    const StartCase& c = GetParam();
    service->available = c.available;
    VantorNetWork::NetManager::SetCollectionEnabled(c.switchOn);
    // Set back after the switch was stored, so that a true value below can only come from the
    // starter.
    service->collecting = false;
    AnalyticsLogger* logger = AnalyticsLogger::Instance();
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(logger->IsInitAnalytics(), c.started);
    EXPECT_EQ(service->collecting, c.collecting);
    // Push handlers are installed only on a successful start, which is also why the token is sent
    // only in that case.
    EXPECT_EQ(static_cast<bool>(service->onMessage), c.started);
    if (!c.available) {
        const auto& log = engine::Log::Recent();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& e) {
            return e.text.find("analytics dependencies") != std::string::npos;
        }));
    }
    if (c.started) {
        // Plays the service delivering a device token; the whole recent log is then searched for
        // it.
        service->onToken("secret-device-token");
        for (const auto& e : engine::Log::Recent())
            EXPECT_EQ(e.text.find("secret-device-token"), std::string::npos) << "the token is never written";
    }
    engine::Destroy(logger->gameObject());
    world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(service->onMessage) << "the handlers go with the starter";
    EXPECT_EQ(AnalyticsLogger::current(), nullptr);
}

// The unavailable case has its switch on, so its missing collection is due to the service alone.
// The names become part of the test names, where GoogleTest accepts no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, AnalyticsStart,
                         ::testing::Values(StartCase{"AvailableAndOn", true, true, true, true},
                                           StartCase{"AvailableAndOff", true, false, true, false},
                                           StartCase{"Unavailable", false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
