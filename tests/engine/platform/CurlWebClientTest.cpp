/*
 * Tests the web client made by MakeCurlWebClient against servers on this machine, so no outside
 * network is needed. In most tests a request goes through SendAndWait, which pumps the client
 * until the callback has delivered a response, and the checks then look at that response or at
 * what the server recorded. Transport failures come from a table of cases, each starting its own
 * endpoint; a time-out and an unverifiable certificate have tests of their own. A response counts
 * as a network error when no complete, acceptable answer came back, while an HTTP error status is
 * still an answer.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/platform/WebClient.h"
#include "support/LoopbackServer.h"

namespace {

using engine::WebRequest;
using engine::WebResponse;

/// Pumps the client until its request has called back (or ten seconds pass).
WebResponse SendAndWait(engine::WebClient& client, WebRequest request) {
    WebResponse got;
    bool done = false;
    client.Send(std::move(request), [&](const WebResponse& r) {
        got = r;
        done = true;
    });
    // The steady clock is used because a change to the system time cannot shorten or stretch the
    // wait.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < until) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
    // function must return one. After a time-out the caller gets a default-made response.
    EXPECT_TRUE(done) << "no callback within ten seconds";
    return got;
}

// libcurl and its many libraries are mapped at the first request, not at start: a run that sends nothing
// never loads them. (Each test runs in a process of its own.)
TEST(CurlWebClient, LoadsLibcurlOnlyWhenTheFirstRequestIsSent) {
    auto loaded = [] {
        // RTLD_NOLOAD makes dlopen return a handle only if the library is already mapped, so the
        // probe does not itself load what it looks for. A handle that is found adds a reference,
        // which dlclose gives back.
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
        if (lib) dlclose(lib);
        return lib != nullptr;
    };
    // The later checks mean something only if the library is absent at the start, so the test
    // stops here otherwise.
    ASSERT_FALSE(loaded()) << "the test program itself links libcurl";
    auto client = engine::MakeCurlWebClient();
    client->Pump();
    EXPECT_FALSE(loaded()) << "made and pumped with nothing to send";
    testsupport::RecordingServer server;
    WebRequest r;
    r.url = server.Url("/ping");
    EXPECT_EQ(SendAndWait(*client, r).status, 200);
    EXPECT_TRUE(loaded());
}

TEST(CurlWebClient, PostsTheBodyChunkedWithItsHeaders) {
    testsupport::RecordingServer server;
    auto client = engine::MakeCurlWebClient();
    WebRequest r;
    r.method = "POST";
    r.url = server.Url("/log?apikey=abc");
    r.headers = {{"Content-Type", "application/json"}, {"X-Test", "yes"}};
    r.body = R"({"a":1,"b":"two"})";
    WebResponse res = SendAndWait(*client, r);
    EXPECT_FALSE(res.IsNetworkError()) << res.error;
    EXPECT_EQ(res.status, 200);
    auto got = server.Received();
    // ASSERT, because got[0] below must exist.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    // The recorded path leaves off the query: "/log?apikey=abc" arrives as "/log".
    EXPECT_EQ(got[0].path, "/log");
    EXPECT_EQ(got[0].body, r.body);
    EXPECT_EQ(got[0].Header("X-Test"), "yes");
    EXPECT_EQ(got[0].Header("Transfer-Encoding"), "chunked");
}

TEST(CurlWebClient, CallbacksNeverRunInsideSend) {
    testsupport::RecordingServer server;
    auto client = engine::MakeCurlWebClient();
    bool called = false;
    WebRequest r;
    // Nothing listens on this port, so the request is bound to fail, and quickly. Even then the
    // callback has to wait for a Pump, and the request counts as in flight until then.
    r.url = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/";
    client->Send(r, [&](const WebResponse&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(client->InFlight(), 1u);
}

/// Where a case's request goes, and the server that answers there (kept alive for the request).
struct Endpoint {
    std::string url;
    // A shared_ptr<void> can own any kind of server and still destroys it as its real type. It
    // stays empty when no server is wanted, as for a refused connection.
    std::shared_ptr<void> server;
};

struct FailureCase {
    // Becomes the suffix of the test's name, so gtest needs it to be unique and made of letters,
    // digits and underscores.
    const char* name;
    // A function rather than a ready endpoint, so that the server starts when its case runs and
    // not when the table is built.
    std::function<Endpoint()> start;
    bool networkError;
    // Compared only when networkError is false; the other cases put 0 here.
    long status;
};

Endpoint Raw(const std::string& reply) {
    auto s = std::make_shared<testsupport::RawServer>(reply);
    return {s->Url(), s};
}

// The claimed length is separate from the body so that a reply can promise more than it sends:
// TruncatedBody claims 500 bytes and sends the 9 of "only part" before the connection closes.
std::string HttpReply(const std::string& statusLine, const std::string& body, std::size_t claimedLength) {
    return statusLine + "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(claimedLength) +
           "\r\nConnection: close\r\n\r\n" + body;
}

class CurlWebClientFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CurlWebClientFailures, EndAsTheyShould) {
    const FailureCase& c = GetParam();
    // Held until the end of the test, since it owns the server that answers the request.
    Endpoint at = c.start();
    auto client = engine::MakeCurlWebClient();
    WebRequest r;
    r.url = at.url;
    // 65536 bytes: more than the small replies need, less than the 204800 of HugeBodyRefused.
    r.maxResponseBytes = 64 * 1024;
    WebResponse res = SendAndWait(*client, r);
    EXPECT_EQ(res.IsNetworkError(), c.networkError) << res.error;
    if (!c.networkError) {
        EXPECT_EQ(res.status, c.status);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CurlWebClientFailures,
    ::testing::Values(
        FailureCase{
            "ConnectionRefused",
            [] {
                return Endpoint{"http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/", {}};
            },
            true, 0},
        FailureCase{"GarbageBytes", [] { return Raw("\x01\x02garbage\xff\xfe not http at all\r\n\r\n"); },
                    true, 0},
        FailureCase{"TruncatedBody", [] { return Raw(HttpReply("HTTP/1.1 200 OK", "only part", 500)); }, true,
                    0},
        FailureCase{"HugeBodyRefused",
                    [] {
                        // The length given for this body is true, so its size is the only reason
                        // to refuse it.
                        std::string big(200 * 1024, 'x');
                        return Raw(HttpReply("HTTP/1.1 200 OK", big, big.size()));
                    },
                    true, 0},
        FailureCase{"ServerError500IsAnAnswer",
                    [] { return Raw(HttpReply("HTTP/1.1 500 Internal Server Error", "no", 2)); }, false,
                    500}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(CurlWebClient, ASlowServerEndsInATimeOut) {
    testsupport::RecordingServer server([](const testsupport::ReceivedRequest&) {
        testsupport::RecordingServer::Answer a;
        // Five times the request's 0.3 seconds, so the time-out comes first, and still far below
        // the ten seconds of SendAndWait.
        a.delayMs = 1500;
        return a;
    });
    auto client = engine::MakeCurlWebClient();
    WebRequest r;
    r.url = server.Url("/slow");
    r.timeoutSeconds = 0.3f;
    WebResponse res = SendAndWait(*client, r);
    EXPECT_TRUE(res.IsNetworkError());
}

TEST(CurlWebClient, RefusesAServerWhoseCertificateItCannotVerify) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("lifeline-tls-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    // The certificate is signed with its own key, so no known authority vouches for it, while its
    // name and dates fit the server. "-nodes" leaves the key without a passphrase, so the server
    // can load it unattended.
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 2 -keyout " +
                       key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make a test certificate";
    httplib::SSLServer server(cert.c_str(), key.c_str());
    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    // Binding comes before the thread starts, so the port is already known when the address is
    // built.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread t([&] { server.listen_after_bind(); });
    // Without this wait a refused connection could pass for a refused certificate, as both are
    // network errors.
    testsupport::WaitUntilListening(server);

    auto client = engine::MakeCurlWebClient();
    WebRequest r;
    r.url = "https://127.0.0.1:" + std::to_string(port) + "/";
    WebResponse res = SendAndWait(*client, r);
    EXPECT_TRUE(res.IsNetworkError());
    EXPECT_EQ(res.body, "");
    // listen_after_bind returns only once the server is stopped, so stop has to come before join.
    server.stop();
    t.join();
    fs::remove_all(dir);
}

} // namespace
