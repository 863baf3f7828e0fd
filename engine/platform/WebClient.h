#pragma once
// The one seam for web requests: GET and POST with headers and a time-out, answered on the main thread.
// Until a networked client is installed the game is offline: every request fails with "offline".
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct WebRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    float timeoutSeconds = 10.0f;
};

struct WebResponse {
    int status = 0;
    std::string body;
    /// Why no answer came (connection, time-out, offline); empty when the server answered.
    std::string error;
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

class WebClient {
public:
    using Callback = std::function<void(const WebResponse&)>;
    virtual ~WebClient() = default;
    /// Starts a request. The callback never runs inside Send, only from a later Pump.
    virtual void Send(WebRequest request, Callback done) = 0;
    /// Runs the callbacks of finished requests; the application calls it once a frame.
    virtual void Pump() = 0;

    /// The installed client (never null).
    static WebClient* Instance();
    /// Replaces the client (tests install a fake); null restores the offline default.
    static void SetInstance(std::unique_ptr<WebClient> client);
};

/// No network: each request fails with "offline" on the next Pump.
class OfflineWebClient : public WebClient {
public:
    void Send(WebRequest request, Callback done) override;
    void Pump() override;

private:
    std::vector<std::pair<WebRequest, Callback>> waiting_;
};

} // namespace engine
