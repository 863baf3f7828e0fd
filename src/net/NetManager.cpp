/*
 * Carries messages from the game to the servers. Start stores the telemetry address and client
 * facts, then registers the player and asks for the remote configuration. Both Send forms put the
 * JSON body on a queue backed by a file, and Pump, called with the current time, later hands the
 * posts to NetRequester and reports the results to the queue. The remote configuration request
 * skips the queue, and a reply that is accepted runs the listeners. The collection switch is
 * tested both on queuing and on pumping.
 */
#include "net/NetManager.h"

#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "net/AnalyticsService.h"
#include "net/CSMessage.h"
#include "net/NetConfig.h"
#include "net/NetRequester.h"
#include "net/PostQueue.h"
#include "net/RemoteConfigManager.h"
#include "tool/Version.h"

namespace VantorNetWork {
namespace {

std::unique_ptr<NetManager>& Held() {
    static std::unique_ptr<NetManager> held;
    return held;
}

// Kept apart from the manager, so listeners can be added before it exists and remain after
// Shutdown.
std::vector<std::function<void()>>& Listeners() {
    static std::vector<std::function<void()>> listeners;
    return listeners;
}

constexpr const char* collectionKey = "analytics_collection";

std::string Now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string ApiAddress(const std::string& path) {
    const std::string& server = NetConfig::Current().apiServer;
    if (server.empty()) return {};
    // Drops one trailing slash, because path brings its own: "host/" with "/api/user.jsp" gives
    // "host/api/user.jsp". An empty result tells the callers that no server is set.
    return (server.back() == '/' ? server.substr(0, server.size() - 1) : server) + path;
}

} // namespace

NetManager& NetManager::Instance() {
    // After Shutdown this makes a fresh manager, without the address and facts that Start had set.
    if (!Held()) Held() = std::make_unique<NetManager>();
    return *Held();
}

void NetManager::Shutdown() { Held().reset(); }

NetManager::NetManager() = default;
NetManager::~NetManager() = default;

PostQueue& NetManager::Queue() {
    if (!queue_) {
        queue_ = std::make_unique<PostQueue>(engine::Paths::DataFile("PlayMessages.json"),
                                             static_cast<std::size_t>(NetConfig::Current().queueLimit));
        queue_->Load();
    }
    return *queue_;
}

// Collection counts as on until the player has stored a choice.
bool NetManager::IsCollectionEnabled() { return engine::Prefs::GetInt(collectionKey, 1) != 0; }
void NetManager::SetCollectionEnabled(bool enabled) {
    engine::Prefs::SetInt(collectionKey, enabled ? 1 : 0);
    AnalyticsService::Instance()->SetCollectionEnabled(enabled);
    // Switched off: what still waits was said about the player and is not sent any more.
    if (!enabled && Held() && Held()->queue_) Held()->queue_->Clear();
}

void NetManager::AddOnCallback(std::function<void()> fn) { Listeners().push_back(std::move(fn)); }
void NetManager::ClearOnCallback() { Listeners().clear(); }

void NetManager::Start(const std::string& address) {
    uri = address;
    // The facts must be in place before SendNotifyUser, which copies them into its message.
    version = KTool::ApplicationVersion();
    platform = "android";
    std::string region = engine::DeviceFacts::Instance()->RegionName();
    // An unknown region leaves the country as it was.
    if (!region.empty()) country = region;
    started = true;
    SendNotifyUser();
    LoadRemoteConfig("");
}

void NetManager::Send(const CSMessage& message) { Enqueue({}, false, message); }

void NetManager::Send(const std::string& url, bool isRequired, const CSMessage& message) {
    Enqueue(url, isRequired, message);
}

void NetManager::Enqueue(std::string url, bool requireKey, const CSMessage& message) {
    if (!IsCollectionEnabled()) return;
    // Used just to test that an address exists. The post keeps url as given, and an empty one
    // stands for the telemetry address, which Pump looks up when sending. A post saved under an
    // old address thus goes to the current one.
    std::string target = url.empty() ? uri : url;
    std::string body = message.ToJson().dump();
    engine::Log::Warning(Now() + " " + message.TypeName() + " " + body);
    if (target.empty()) {
        engine::Log::Warning(message.TypeName() + ": no server address; not sent");
        return;
    }
    Queue().Push(QueuedPost{std::move(url), requireKey, std::move(body)});
}

void NetManager::SendNotifyUser() {
    if (!IsCollectionEnabled()) return;
    std::string address = ApiAddress("/api/user.jsp");
    if (address.empty()) return;
    CSNotifyUser m;
    std::string id = engine::DeviceFacts::Instance()->DeviceUniqueIdentifier();
    // The clock in front of the device id sets apart requests made by one device at different
    // times.
    m.request_id = std::to_string(LocalClockMilliseconds()) + id;
    m.player_id = id;
    m.player_name = id;
    m.version = version;
    m.platform = platform;
    m.country = country;
    m.timezone = engine::DeviceFacts::Instance()->TimeZoneName();
    Send(address, true, m);
}

void NetManager::LoadRemoteConfig(const std::string& keyValue) {
    std::string address = ApiAddress("/api/remote_config.jsp");
    if (address.empty()) return;
    // With collection off the server is asked without saying who asks.
    address +=
        "?player_id=" +
        (IsCollectionEnabled() ? engine::DeviceFacts::Instance()->DeviceUniqueIdentifier() : std::string());
    if (!keyValue.empty()) address += "&key=" + keyValue;
    address += "&environment=" + NetConfig::Current().environment;
    engine::Log::Info("_url: " + RedactUrl(address));
    // The callbacks go through Instance() and do not capture this, so a reply that arrives after
    // Shutdown does not touch a destroyed manager.
    NetRequester::Instance()->LoadEvent(
        address, [](const engine::WebResponse& r) { Instance().CallbackSuccess(r); },
        [](const engine::WebResponse& r) { Instance().CallbackFail(r); });
}

void NetManager::CallbackSuccess(const engine::WebResponse& response) {
    // A quick text test: a reply that does not contain "data" is dropped before parsing, and the
    // listeners are not called.
    if (response.body.empty() || response.body.find("data") == std::string::npos) return;
    CSRemoteConfig receiver;
    engine::Log::Info("---------------callback true");
    if (!receiver.OnData(response.body)) return;
    // Runs over a copy, since a listener may add or clear listeners and so invalidate the loop's
    // iterators.
    for (auto& fn : std::vector<std::function<void()>>(Listeners())) fn();
}

void NetManager::CallbackFail(const engine::WebResponse& response) {
    // A network error has its own text; otherwise the start of the body is logged, cut at 200
    // characters.
    engine::Log::Warning("failed remote callback: " +
                         (response.IsNetworkError() ? response.error : response.body.substr(0, 200)));
}

void NetManager::Pump(double now) {
    if (!queue_) {
        // While no queue is loaded, the disk is checked at most once a second: after a look at
        // 10.0, calls before 11.0 return here. A clock that has gone backwards causes a new look
        // at once.
        if (looked_ && now >= lastLook_ && now - lastLook_ < 1.0) return;
        looked_ = true;
        lastLook_ = now;
        if (!engine::Files::Exists(engine::Paths::DataFile("PlayMessages.json"))) return;
    }
    // Also covers posts left on disk by an earlier run, which SetCollectionEnabled does not reach
    // while the queue is not loaded.
    if (!IsCollectionEnabled()) {
        Queue().Clear();
        return;
    }
    Queue().Pump(now, [this](const QueuedPost& post, std::function<void(bool)> done) {
        std::string target = post.url.empty() ? uri : post.url;
        // Without an address the post is reported as failed, and the requester is not called.
        if (target.empty()) {
            done(false);
            return;
        }
        // The outcome reaches the queue through done, true from the success callback and false
        // from the failure one.
        NetRequester::Instance()->Send(
            target, post.body, post.requireKey, [done](const engine::WebResponse&) { done(true); },
            [done](const engine::WebResponse&) { done(false); });
    });
}

} // namespace VantorNetWork
