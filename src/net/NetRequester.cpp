/*
 * Turns POST and GET calls into requests on the shared web client and hands each answer to one of
 * two callbacks. Start passes the configured telemetry address to NetManager, and Update then
 * pumps its queue every frame; a duplicate instance does neither. Both kinds of request take their
 * timeout and access key from the current NetConfig, and addresses are logged only as RedactUrl
 * returns them.
 */
#include "net/NetRequester.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "net/NetConfig.h"
#include "net/NetManager.h"

namespace VantorNetWork {

ENGINE_REGISTER_COMPONENT(NetRequester, engine::Component);
void NetRequester::Reflect(engine::TypeBuilder<NetRequester>&) {}

namespace {

// Answers can be long or binary; the log keeps a readable start of them.
std::string Shortened(const std::string& text) {
    // The limit counts bytes: a text of 250 comes out as its first 200 plus three dots, while one
    // of exactly 200 passes unchanged.
    constexpr std::size_t most = 200;
    return text.size() <= most ? text : text.substr(0, most) + "...";
}

} // namespace

void NetRequester::Awake() { PersistentSingleton<NetRequester>::Awake(); }

void NetRequester::Start() {
    if (IsDuplicate()) return;
    std::string address = NetConfig::Current().TelemetryUri();
    engine::Log::Info("Start Connect With: " + RedactUrl(address));
    NetManager::Instance().Start(address);
}

void NetRequester::Update() {
    if (IsDuplicate()) return;
    NetManager::Instance().Pump(engine::Time::unscaledTime());
}

void NetRequester::Send(const std::string& uri, const std::string& data, bool isRequireKey,
                        WebCallback callbackSuccess, WebCallback callbackError) {
    const NetConfig& config = NetConfig::Current();
    engine::WebRequest r;
    r.method = "POST";
    r.url = uri;
    r.body = data;
    r.timeoutSeconds = config.requestTimeoutSeconds;
    r.headers = {{"Accept", "text/json"}, {"Content-Type", "application/json"}};
    if (isRequireKey) r.headers.emplace_back("access-key", config.accessKey);
    // Built before sending, since the answer may arrive when uri no longer exists; the lambda
    // keeps its own copy.
    std::string shown = RedactUrl(uri);
    engine::WebClient::Instance()->Send(
        std::move(r), [shown, callbackSuccess, callbackError](const engine::WebResponse& res) {
            // HTTP status is not looked at here: a 500 answer still reaches callbackSuccess,
            // because the server was reached.
            if (res.IsNetworkError()) {
                if (callbackError) callbackError(res);
                engine::Log::Warning(shown + ": " + res.error);
                return;
            }
            if (callbackSuccess) callbackSuccess(res);
            engine::Log::Info("Response-Send: " + Shortened(res.body) + " ");
        });
}

void NetRequester::Get(const std::string& url, WebCallback callbackSuccess, WebCallback callbackFail) {
    const NetConfig& config = NetConfig::Current();
    engine::WebRequest r;
    r.url = url;
    r.timeoutSeconds = config.requestTimeoutSeconds;
    r.headers = {{"access-key", config.accessKey}};
    std::string shown = RedactUrl(url);
    engine::WebClient::Instance()->Send(std::move(r), [shown, callbackSuccess,
                                                       callbackFail](const engine::WebResponse& res) {
        // Stricter than Send: a 404 or 500 goes to callbackFail, so an error page is never handed
        // on as the content asked for.
        if (res.IsNetworkError() || res.IsHttpError()) {
            if (callbackFail) callbackFail(res);
            engine::Log::Warning(shown + ": " +
                                 (res.IsNetworkError() ? res.error : "HTTP " + std::to_string(res.status)));
            return;
        }
        if (callbackSuccess) callbackSuccess(res);
        engine::Log::Info("Response-Get: " + Shortened(res.body) + " ");
    });
}

} // namespace VantorNetWork
