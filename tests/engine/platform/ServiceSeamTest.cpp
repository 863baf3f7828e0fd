#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/DeviceFacts.h"
#include "engine/platform/FakeDeviceFacts.h"
#include "engine/platform/FakeWebClient.h"
#include "engine/platform/Harness.h"
#include "engine/platform/WebClient.h"
#include "src/support/TempDataDir.h"
#include "support/ParamName.h"

namespace {

TEST(WebClientSeam, OfflineRequestsFailOnTheNextPumpNeverInsideSend) {
    engine::WebClient::SetInstance(std::make_unique<engine::OfflineWebClient>());
    // Stays empty until the callback runs, which tells "no answer yet" apart from "answered with
    // an error".
    std::optional<engine::WebResponse> got;
    engine::WebClient::Instance()->Send({"GET", "https://example.invalid/config", {}, {}, 5},
                                        [&](const engine::WebResponse& r) { got = r; });
    EXPECT_FALSE(got) << "answers come between frames, not from Send";
    engine::WebClient::Instance()->Pump();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok());
    EXPECT_EQ(got->error, "offline");
}

TEST(WebClientSeam, TheApplicationPumpsTheInstalledClientEveryFrame) {
    auto fake = std::make_unique<testsupport::FakeWebClient>();
    // Kept before the move gives the fake away; good only until the next SetInstance.
    auto* client = fake.get();
    engine::WebClient::SetInstance(std::move(fake));
    // Starting the application must leave an installed client in place: the request below has to
    // reach the fake.
    engine::Harness harness(90, 160, false);
    ASSERT_TRUE(harness.ok()) << harness.error();
    std::optional<engine::WebResponse> got;
    engine::WebClient::Instance()->Send(
        {"POST", "https://example.invalid/log", {{"Content-Type", "application/json"}}, "{}", 5},
        [&](const engine::WebResponse& r) { got = r; });
    ASSERT_EQ(client->sent.size(), 1u);
    EXPECT_EQ(client->sent.front().request.headers.front().second, "application/json");
    // Only prepares the answer. The callback runs when the next Step pumps the client.
    client->Answer(200, "ok");
    EXPECT_FALSE(got);
    harness.Step();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok());
    EXPECT_EQ(got->body, "ok");
    // Removes the fake, so later code in this process does not talk to it.
    engine::WebClient::SetInstance(nullptr);
}

struct AddressCase {
    // A label for the test's name. ParamName turns it into one, since names may not hold the
    // spaces used here.
    const char* what;
    const char* url;
    bool opens;
};

class WebAddresses : public ::testing::TestWithParam<AddressCase> {};

// Addresses come from remote data; only plain web addresses may reach the system's opener.
TEST_P(WebAddresses, OnlyHttpAndHttpsAreOpened) {
    EXPECT_EQ(engine::DeviceFacts::IsWebAddress(GetParam().url), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Cases, WebAddresses,
                         ::testing::Values(AddressCase{"https", "https://example.org/game", true},
                                           AddressCase{"http", "http://example.org", true},
                                           AddressCase{"file", "file:///etc/passwd", false},
                                           AddressCase{"javascript", "javascript:alert(1)", false},
                                           AddressCase{"no host", "https:///path", false},
                                           AddressCase{"bare scheme", "https://", false},
                                           AddressCase{"space inside", "https://example.org/a b", false},
                                           AddressCase{"newline inside", "https://example.org/\n--x", false},
                                           AddressCase{"empty", "", false}),
                         [](const auto& info) { return testsupport::ParamName(info.param.what); });

TEST(DeviceFactsSeam, AFakeReplacesTheDesktopAndNullRestoresIt) {
    auto fake = std::make_unique<testsupport::FakeDeviceFacts>();
    // Kept to look inside the fake after ownership has moved; not to be used once null is set
    // below.
    auto* facts = fake.get();
    engine::DeviceFacts::SetInstance(std::move(fake));
    EXPECT_EQ(engine::DeviceFacts::Instance()->TimeZoneName(), "Europe/London");
    EXPECT_FALSE(engine::DeviceFacts::Instance()->OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(engine::DeviceFacts::Instance()->OpenURL("https://example.org"));
    // One entry after two calls: the refused file address was not recorded as opened.
    EXPECT_EQ(facts->opened.size(), 1u);
    engine::DeviceFacts::SetInstance(nullptr);
    EXPECT_NE(dynamic_cast<engine::DesktopDeviceFacts*>(engine::DeviceFacts::Instance()), nullptr);
}

TEST(DeviceFactsSeam, TheDesktopIdentifierIsMadeOnceAndKept) {
    // Comes first, so the temporary directory is already in use when the identifier is asked for.
    testsupport::TempDataDir dir;
    engine::DesktopDeviceFacts facts("2.0.0", "lifeline");
    const std::string id = facts.DeviceUniqueIdentifier();
    // 32 lower-case hexadecimal digits, as the next check confirms.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A second object made without arguments gives the same identifier, so it depends neither on
    // the arguments nor on one object's memory.
    EXPECT_EQ(engine::DesktopDeviceFacts().DeviceUniqueIdentifier(), id);
    EXPECT_EQ(facts.ApplicationVersion(), "2.0.0");
    EXPECT_FALSE(facts.OpenURL("ftp://example.org")) << "refused before the system is asked";
}

} // namespace
