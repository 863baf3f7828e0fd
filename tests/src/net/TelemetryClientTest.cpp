/*
 * Drives the telemetry client against HTTP servers on loopback and checks what arrives, what stays
 * queued and which remote configuration is in force. Most tests set the addresses, start the
 * NetManager, log events and then call Pump, which moves the web client and the post queue forward
 * until a condition holds. Posts go through a queue kept on disk, while the configuration is
 * fetched by a GET outside it. The configuration tests skip the network and hand answers straight
 * to the manager's callback. Manager, settings, web client and configuration cache are shared by
 * the whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WebClient.h"
#include "net/CSMessage.h"
#include "net/LogManager.h"
#include "net/NetConfig.h"
#include "net/NetManager.h"
#include "net/NetRequester.h"
#include "net/PostQueue.h"
#include "net/RemoteConfigManager.h"
#include "src/support/TempDataDir.h"
#include "support/LoopbackServer.h"
#include "tool/Version.h"

namespace {

using namespace VantorNetWork;
using testsupport::ReceivedRequest;
using testsupport::RecordingServer;

// The access key is expected in a header and the API key in the query of play messages. The tests
// look for these exact texts, both where they belong and in the log, where neither may appear.
constexpr const char* accessKey = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* apiKey = "A1h4H9d4J4r8R6v9R9y0T2s2Z0k9N5j3";

// Holds the temporary data directory, the world and the queue's clock for one test. The clock
// starts at zero and moves only inside Pump, so retry times do not depend on how fast the test
// runs.
class TelemetryClient : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::WebClient::SetInstance(nullptr);
        RemoteConfigManager::ForgetCache();
        // A callback can capture a test's local by reference, as the one counting in raised does,
        // so none may be left over when the next test delivers an answer.
        NetManager::ClearOnCallback();
    }
    void TearDown() override {
        // Shutdown comes before the resets, so the client is stopped before its settings and web
        // client are taken away.
        NetManager::Shutdown();
        RemoteConfigManager::ForgetCache();
        NetConfig::Reset();
        engine::WebClient::SetInstance(nullptr);
    }

    /// Points the client at a server on loopback (port 0: nothing listens).
    void Configure(int port) {
        NetConfig c;
        std::string base = "http://127.0.0.1:" + std::to_string(port);
        c.apiServer = base;
        c.accessKey = accessKey;
        // Play messages have their own address, stored under the package id, with the API key in
        // its query. Registration and configuration use apiServer. Both lead to the same port
        // here, and the tests tell them apart by path.
        c.gameUris[c.packageId] = base + "/?apikey=" + apiKey;
        c.requestTimeoutSeconds = 2.0f;
        NetConfig::SetCurrent(c);
    }

    /// Frames until pred holds; the queue's clock is moved far ahead so retries are due at once.
    bool Pump(const std::function<bool()>& pred, bool retryAtOnce = false, double seconds = 10.0) {
        // Two clocks are at work: the deadline follows real time, since sockets do, while the
        // queue sees only the clock member.
        auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (std::chrono::steady_clock::now() < until) {
            engine::WebClient::Instance()->Pump();
            // A step of 1000 seconds is longer than the longest retry delay of 300, so a failed
            // post is due again on the next pass. The normal step is about one frame.
            clock += retryAtOnce ? 1000.0 : 0.016;
            NetManager::Instance().Pump(clock);
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more after the deadline, so a condition met during the last sleep still
        // counts.
        return pred();
    }

    // Compares the path without its query, which is kept in params: a post to "/?apikey=..." is
    // found under "/".
    static std::vector<ReceivedRequest> At(const RecordingServer& s, const std::string& path) {
        std::vector<ReceivedRequest> out;
        for (auto& r : s.Received())
            if (r.path == path) out.push_back(r);
        return out;
    }

    testsupport::TempDataDir dir;
    engine::World world;
    double clock = 0.0;
};

TEST_F(TelemetryClient, RegistersThenSendsALevelMessageWithItsExactBodyAndHeaders) {
    RecordingServer server;
    Configure(server.port());
    NetManager::Instance().Start(NetConfig::Current().TelemetryUri());
    LogManager::LogLevel(7, LevelDifficulty::Normal, 12, PassLevelStatus::FailAfterPassed, "story_mode");
    // The server sees a post before the client has handled the answer, so the test also waits for
    // the queue to empty.
    ASSERT_TRUE(
        Pump([&] { return At(server, "/").size() == 1 && NetManager::Instance().Queue().Size() == 0; }));

    auto reg = At(server, "/api/user.jsp");
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(reg[0].Header("access-key"), accessKey);
    engine::Json r = engine::Json::parse(reg[0].body);
    std::vector<std::string> keys;
    for (auto& [k, v] : r.items()) keys.push_back(k);
    // A vector is compared, so the order of the members matters as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"clientTime", "request_id", "player_id", "player_name",
                                              "version", "platform", "country", "timezone"}));
    std::string id = r["player_id"];
    EXPECT_FALSE(id.empty());
    // The request id is the millisecond count followed directly by the device identifier.
    std::string requestId = r["request_id"];
    ASSERT_TRUE(requestId.ends_with(id));
    // Cuts the identifier off the end and leaves the digits: "1700000000000abc" with the
    // identifier "abc" leaves "1700000000000".
    std::string millis = requestId.substr(0, requestId.size() - id.size());
    EXPECT_FALSE(millis.empty());
    EXPECT_EQ(millis.find_first_not_of("0123456789"), std::string::npos);

    auto play = At(server, "/");
    EXPECT_EQ(play[0].method, "POST");
    EXPECT_EQ(play[0].params.find("apikey")->second, apiKey);
    EXPECT_FALSE(play[0].HasHeader("access-key")) << "play messages never carry the access key";
    EXPECT_EQ(play[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(play[0].Header("Accept"), "text/json");
    EXPECT_EQ(play[0].Header("Transfer-Encoding"), "chunked");
    engine::Json m = engine::Json::parse(play[0].body);
    // The time differs on each run. It is removed so that the rest can be compared as one exact
    // text, including member order and the lower-case status name.
    m.erase("clientTime");
    EXPECT_EQ(m.dump(), R"({"level":7,"difficulty":"normal","duration":12,"status":"failafterpassed",)"
                        R"("where":"story_mode","country":")" +
                            NetManager::Instance().country + R"(","version":")" +
                            std::string(KTool::ApplicationVersion()) + R"(","platform":"android"})");

    // Start also asked for the configuration. That request carries the access key, unlike the play
    // message above.
    auto config = At(server, "/api/remote_config.jsp");
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(config[0].Header("access-key"), accessKey);
    EXPECT_EQ(config[0].params.find("environment")->second, "RELEASED");
}

TEST_F(TelemetryClient, AMessageBuiltBeforeTheStartCarriesTheDefaults) {
    // No Start has run in this test, so the message takes its country, version and platform from
    // the defaults and not from the device.
    CSLevelLog m;
    engine::Json j = m.ToJson();
    EXPECT_EQ(j["country"], "EN");
    EXPECT_EQ(j["version"], "1.0");
    EXPECT_EQ(j["platform"], "PC");
}

TEST_F(TelemetryClient, NoKeyOrApiKeyReachesTheLog) {
    RecordingServer server;
    Configure(server.port());
    NetRequester::Instance();
    world.Frame(1.0f / 60.0f); // the requester starts the client
    LogManager::LogLevel(1, LevelDifficulty::Normal, 3, PassLevelStatus::Pass, "story_mode");
    ASSERT_TRUE(Pump([&] { return At(server, "/").size() == 1; }));
    // The check runs after a complete exchange, so entries written while starting, sending and
    // receiving are covered. Both keys were in use by then, one in a header and one in an address.
    for (const auto& e : engine::Log::Recent()) {
        EXPECT_EQ(e.text.find(accessKey), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find(apiKey), std::string::npos) << e.text;
    }
}

TEST_F(TelemetryClient, MessagesWaitOnDiskWhileTheServerIsDownAndArriveInOrderAfterARestart) {
    // The number is kept because the server of the second half must listen on the same port: the
    // queued posts are retried there.
    int port = testsupport::ClosedPort();
    Configure(port);
    NetManager::Instance().Start(NetConfig::Current().TelemetryUri());
    for (int level = 1; level <= 3; ++level)
        LogManager::LogLevel(level, LevelDifficulty::Normal, level, PassLevelStatus::Pass, "story_mode");
    // Every attempt fails: nothing is lost.
    Pump([&] { return false; }, true, 0.5);
    // Four and not five: the configuration request is a GET and does not wait in the queue.
    EXPECT_EQ(NetManager::Instance().Queue().Size(), 4u); // the registration and three levels
    // The game closes once the last attempt has failed (an attempt still under way could reach the
    // server started below and count twice).
    Pump([&] { return engine::WebClient::Instance()->InFlight() == 0; }, false, 5.0);
    // Ends the first run. The next call to Instance begins a second one, which finds the four
    // posts again in the same data directory.
    NetManager::Shutdown();

    // Next run, same port, now with a server.
    httplib::Server raw;
    // The handler runs on the server's threads while the test thread reads the list, so both sides
    // take the mutex.
    std::vector<std::string> bodies;
    std::mutex m;
    raw.Post(".*", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(m);
        bodies.push_back(req.path + " " + req.body);
        res.set_content("{}", "application/json");
    });
    // One request per connection, so each delivery opens its own and none is kept open between
    // posts.
    raw.set_keep_alive_max_count(1);
    // Binding happens before the thread exists. A failed assertion leaves the test at once, and a
    // std::thread destroyed while still joinable ends the whole process.
    ASSERT_TRUE(raw.bind_to_port("127.0.0.1", port));
    std::thread t([&] { raw.listen_after_bind(); });
    testsupport::WaitUntilListening(raw);
    // Sets the address without calling Start, which would queue another registration and make five
    // posts of the four expected.
    NetManager::Instance().uri = NetConfig::Current().TelemetryUri();
    EXPECT_EQ(NetManager::Instance().Queue().Size(), 4u);
    // The result is stored and asserted only after stop and join, because returning early with the
    // thread still running would terminate the process.
    bool all = Pump(
        [&] {
            std::lock_guard<std::mutex> lock(m);
            return bodies.size() == 4 && NetManager::Instance().Queue().Size() == 0;
        },
        true);
    raw.stop();
    t.join();
    ASSERT_TRUE(all);
    EXPECT_TRUE(bodies[0].starts_with("/api/user.jsp "));
    // For these posts the stored text is "/", a space and the body, so dropping two characters
    // leaves the JSON. The registration sits at index 0, which puts level n at index n.
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(engine::Json::parse(bodies[level].substr(2))["level"], level) << bodies[level];
    EXPECT_EQ(NetManager::Instance().Queue().Size(), 0u);
}

TEST_F(TelemetryClient, APostAnsweredWith500IsDeliveredAGetAnsweredWith500Fails) {
    RecordingServer server([](const ReceivedRequest&) {
        RecordingServer::Answer a;
        a.status = 500;
        a.body = R"({"data":{"coinAddPush":9}})";
        return a;
    });
    Configure(server.port());
    NetManager::Instance().Start(NetConfig::Current().TelemetryUri());
    // An empty queue shows that the posts were taken as delivered although each was answered with
    // 500. The configuration request has only reached the server at this point.
    ASSERT_TRUE(Pump([&] {
        return NetManager::Instance().Queue().Size() == 0 && At(server, "/api/remote_config.jsp").size() == 1;
    }));
    // The failure is handled when the answer comes back, so the checks below wait until no request
    // is under way.
    ASSERT_TRUE(Pump([&] { return engine::WebClient::Instance()->InFlight() == 0; }));
    EXPECT_FALSE(RemoteConfigManager::Config().data) << "an error answer is not a configuration";
    EXPECT_TRUE(testsupport::LogContains("failed remote callback"));
}

TEST_F(TelemetryClient, QueueKeepsTheNewestWhenFull) {
    PostQueue q(dir.File("q.json"), 3);
    // With room for three, pushing 0 to 4 drops 0 and 1 from the front and leaves 2, 3 and 4.
    for (int i = 0; i < 5; ++i) q.Push({"", false, std::to_string(i)});
    ASSERT_EQ(q.Size(), 3u);
    EXPECT_EQ(q.Posts().front().body, "2");
    EXPECT_EQ(q.Posts().back().body, "4");
}

TEST_F(TelemetryClient, ADamagedQueueFileIsKeptAsideAndTheQueueStartsEmpty) {
    // The closing bracket of the array is missing, so the text cannot be parsed. The same bytes
    // must turn up again in the file set aside.
    testsupport::WriteText(dir.File("q.json"), "[{\"body\": 3}");
    PostQueue q(dir.File("q.json"), 10);
    q.Load();
    EXPECT_EQ(q.Size(), 0u);
    EXPECT_EQ(testsupport::ReadText(dir.File("q.json.unreadable")), "[{\"body\": 3}");
}

TEST_F(TelemetryClient, RetriesBackOffUpToFiveMinutes) {
    // The delay doubles from the first failure to the second. If it kept doubling it would be 320
    // seconds at the seventh, so by the twentieth the limit of 300 applies.
    EXPECT_DOUBLE_EQ(PostQueue::RetryDelay(1), 5.0);
    EXPECT_DOUBLE_EQ(PostQueue::RetryDelay(2), 10.0);
    EXPECT_DOUBLE_EQ(PostQueue::RetryDelay(20), 300.0);
}

TEST_F(TelemetryClient, WithCollectionOffNothingAboutThePlayerIsSent) {
    RecordingServer server;
    Configure(server.port());
    // Has to come before Start, which would otherwise queue the registration.
    NetManager::SetCollectionEnabled(false);
    NetManager::Instance().Start(NetConfig::Current().TelemetryUri());
    LogManager::LogLevel(2, LevelDifficulty::Normal, 4, PassLevelStatus::Pass, "story_mode");
    LogManager::LogResource(FlowType::sink, "shop_skin", "coin", 500, 7);
    // The configuration is still fetched with collection off, so its arrival proves that the
    // client is running and that the missing posts were held back on purpose.
    ASSERT_TRUE(Pump([&] { return At(server, "/api/remote_config.jsp").size() == 1; }));
    EXPECT_TRUE(At(server, "/").empty());
    EXPECT_TRUE(At(server, "/api/user.jsp").empty());
    // The parameter is still present in the query, but its value is empty.
    EXPECT_EQ(At(server, "/api/remote_config.jsp")[0].params.find("player_id")->second, "");
}

TEST_F(TelemetryClient, WithoutAddressesNothingIsSentOrQueued) {
    NetConfig::SetCurrent(NetConfig{});
    NetManager::Instance().Start(NetConfig::Current().TelemetryUri());
    LogManager::LogLevel(2, LevelDifficulty::Normal, 4, PassLevelStatus::Pass, "story_mode");
    // No Pump is needed: without an address a message is dropped when it is logged and does not
    // wait for a later run.
    EXPECT_EQ(NetManager::Instance().Queue().Size(), 0u);
    EXPECT_EQ(engine::WebClient::Instance()->InFlight(), 0u);
}

TEST_F(TelemetryClient, ResourceEventsCarryTheirFlowAndAZeroGrantSendsNothing) {
    RecordingServer server;
    Configure(server.port());
    // Only the address is set, without Start, so no registration is queued ahead of the resource
    // events.
    NetManager::Instance().uri = NetConfig::Current().TelemetryUri();
    LogManager::LogResource(FlowType::source, "level_complete", "coin", 0, 3);
    LogManager::LogResource(FlowType::sink, "Shop_Skin", "coin", 500, 7);
    // Posts arrive in the order they were logged, so a message for the zero grant would have come
    // first and failed the checks for the sink below.
    ASSERT_TRUE(Pump([&] { return At(server, "/").size() == 1; }));
    engine::Json m = engine::Json::parse(At(server, "/")[0].body);
    EXPECT_EQ(m["flowType"], "sink");
    EXPECT_EQ(m["itemType"], "shop_skin");
    EXPECT_EQ(m["itemId"], "");
    EXPECT_EQ(m["amount"], 500);
    EXPECT_EQ(m["level"], 7);
}

// --- remote configuration -------------------------------------------------------------------------

class RemoteConfig : public TelemetryClient {
protected:
    // Passes a body to the manager as a successful answer, so the configuration tests need neither
    // a server nor Pump.
    void Answer(const std::string& body) {
        engine::WebResponse r;
        r.status = 200;
        r.body = body;
        NetManager::Instance().CallbackSuccess(r);
    }
};

TEST_F(RemoteConfig, FirstRunOfflineUsesTheFallbacks) {
    EXPECT_FALSE(RemoteConfigManager::Config().data);
    // With no configuration at all the value is 5. Once an answer exists but lacks this member,
    // the value is 3, as the next test shows.
    EXPECT_EQ(RemoteConfigManager::LevelRateGame(), 5);
    EXPECT_EQ(RemoteConfigManager::StepLevelRateGame(), 5);
}

TEST_F(RemoteConfig, AnAnswerIsAppliedCachedAndStaysInForceOfflineAfterARestart) {
    int raised = 0;
    NetManager::AddOnCallback([&] { ++raised; });
    Answer(R"({"code":"0","msg":"ok","data":{"adr_NameGamePush":"Other","adr_urlLinkGamePush":"https://s/o",)"
           R"("adr_urlLinkIconGamePush":"https://s/o.png","coinAddPush":150,"adr_StepLevelRateGame":4}})");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(RemoteConfigManager::StepLevelRateGame(), 4);
    EXPECT_EQ(RemoteConfigManager::LevelRateGame(), 3) << "a member the answer lacks takes its default";
    // Drops the copy in memory and reads the preferences again, so the values below can only come
    // from what was stored.
    RemoteConfigManager::ForgetCache();
    engine::Prefs::Reload();
    ASSERT_TRUE(RemoteConfigManager::Config().data);
    EXPECT_EQ(RemoteConfigManager::Config().data->coinAddPush, 150);
    EXPECT_EQ(RemoteConfigManager::Config().data->adr_NameGamePush, "Other");
}

TEST_F(RemoteConfig, AnswersThatDoNotReadLeaveTheLastGoodOneInForce) {
    Answer(R"({"data":{"coinAddPush":150}})");
    // Puts a good answer in force first. The bad ones cover a wrong type, data that is not an
    // object, cut-off text, a negative amount, an array at the top and plain words. All contain
    // the word data, so they get past the check for that word.
    for (const char* bad :
         {R"({"data":{"coinAddPush":"lots"}})", R"({"data":[1,2]})", R"({"data":{"coinAddPush":1)",
          R"({"data":{"coinAddPush":-5}})", R"(["data"])", "data data data"}) {
        Answer(bad);
        ASSERT_TRUE(RemoteConfigManager::Config().data) << bad;
        EXPECT_EQ(RemoteConfigManager::Config().data->coinAddPush, 150) << bad;
    }
}

TEST_F(RemoteConfig, AnAnswerWithoutTheWordDataIsIgnoredEvenWhenItIsValidJson) {
    Answer(R"({"data":{"coinAddPush":150}})");
    Answer(R"({"code":"1","msg":"nothing"})");
    EXPECT_EQ(RemoteConfigManager::Config().data->coinAddPush, 150);
}

TEST_F(RemoteConfig, AStoredTextThatDoesNotParseBecomesAnEmptyConfiguration) {
    // Written straight to the preferences while the cache is empty, so the first call to Config
    // has to read the broken text.
    engine::Prefs::SetString(RemoteConfigManager::REMOTE_CONFIG_KEY, "{broken");
    EXPECT_FALSE(RemoteConfigManager::Config().data);
    EXPECT_EQ(RemoteConfigManager::LevelRateGame(), 5);
}

TEST(NetSettings, RedactUrlHidesEveryQueryValue) {
    // Only the values after the equals signs are replaced. Host, path and parameter names stay
    // readable, and an address without a query comes back unchanged.
    EXPECT_EQ(RedactUrl("https://t.example/?apikey=SECRET"), "https://t.example/?apikey=***");
    EXPECT_EQ(RedactUrl("https://a/x?player_id=42&environment=DEV"),
              "https://a/x?player_id=***&environment=***");
    EXPECT_EQ(RedactUrl("https://a/x"), "https://a/x");
}

TEST(NetSettings, WrongTypesAreRefusedAndUnknownMembersIgnored) {
    NetConfig c;
    std::string error;
    // A refusal also fills in the error text, which has to name the member at fault.
    EXPECT_FALSE(NetConfig::Parse(R"({"apiServer": 3})", c, &error));
    EXPECT_NE(error.find("apiServer"), std::string::npos);
    EXPECT_FALSE(NetConfig::Parse(R"({"environment": "PROD"})", c, &error));
    EXPECT_FALSE(NetConfig::Parse(R"({"queueLimit": 1e12})", c, &error));
    EXPECT_TRUE(NetConfig::Parse(R"({"apiServer": "https://a", "somethingNew": 1})", c, &error));
    EXPECT_EQ(c.apiServer, "https://a");
}

TEST(NetSettings, TheShippedSettingsAreOffline) {
    // Both variables are removed between the reset and the first call to Current, so values from
    // the surrounding environment cannot take part in the result.
    NetConfig::Reset();
    unsetenv("LIFELINE_API_SERVER");
    unsetenv("LIFELINE_TELEMETRY_URI");
    const NetConfig& c = NetConfig::Current();
    EXPECT_EQ(c.apiServer, "");
    EXPECT_EQ(c.TelemetryUri(), "");
    NetConfig::Reset();
}

} // namespace
