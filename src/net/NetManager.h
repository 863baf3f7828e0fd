#pragma once
// Connection facts of the telemetry client, and the building and sending of its messages.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/WebClient.h"

namespace VantorNetWork {

class CSMessage;
class PostQueue;

class NetManager {
public:
    /// The one instance, made on first use.
    static NetManager& Instance();
    /// Drops the instance (waiting posts are written first); the next Instance() starts afresh.
    static void Shutdown();

    NetManager();
    ~NetManager();

    /// Takes the telemetry address and the device facts, registers the player and asks for the
    /// remote configuration.
    void Start(const std::string& uri);
    /// Posts to the telemetry server, without the access key.
    void Send(const CSMessage& message);
    /// Posts to url, with the access key when isRequired.
    void Send(const std::string& url, bool isRequired, const CSMessage& message);
    void SendNotifyUser();
    /// Asks the remote API server for the configuration (keyValue: an optional key, empty at start).
    void LoadRemoteConfig(const std::string& keyValue);
    void CallbackSuccess(const engine::WebResponse& response);
    void CallbackFail(const engine::WebResponse& response);

    /// Sends what waits, one post at a time (the requester calls this every frame).
    void Pump(double now);
    PostQueue& Queue();

    /// Whether anything about the player may be sent (the settings' analytics switch, on by default).
    static bool IsCollectionEnabled();
    static void SetCollectionEnabled(bool enabled);

    /// Raised after a remote configuration has been received and put in force.
    static void AddOnCallback(std::function<void()> fn);
    static void ClearOnCallback();

    std::string uri;
    std::string platform = "PC";
    std::string version = "1.0";
    std::string country = "EN";
    bool started = false;

private:
    void Enqueue(std::string url, bool requireKey, const CSMessage& message);
    std::unique_ptr<PostQueue> queue_;
    // When Pump last looked for a queue file left by an earlier run (a look a frame is a wasted stat).
    double lastLook_ = 0.0;
    bool looked_ = false;
};

} // namespace VantorNetWork
