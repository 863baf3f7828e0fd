#pragma once
// Runs the telemetry client's web requests and starts the client when it first becomes active.
// Kept for the whole run; requests never block a frame (their answers arrive between frames).
#include <functional>
#include <string>

#include "engine/core/Registry.h"
#include "engine/platform/WebClient.h"
#include "tool/PersistentSingleton.h"

namespace VantorNetWork {

class NetRequester : public KTool::PersistentSingleton<NetRequester> {
public:
    ENGINE_REFLECT(NetRequester);
    using WebCallback = std::function<void(const engine::WebResponse&)>;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// POSTs data as JSON; any HTTP answer counts as delivered, only a network failure as an error.
    void Send(const std::string& uri, const std::string& data, bool isRequireKey, WebCallback callbackSuccess,
              WebCallback callbackError = {});
    /// GETs url with the access key; an HTTP error status counts as a failure.
    void Get(const std::string& url, WebCallback callbackSuccess, WebCallback callbackFail = {});
    /// GETs the remote configuration.
    void LoadEvent(const std::string& url, WebCallback callbackSuccess, WebCallback callbackError) {
        Get(url, std::move(callbackSuccess), std::move(callbackError));
    }
};

} // namespace VantorNetWork
