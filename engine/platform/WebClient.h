#pragma once
// The one seam for web requests: GET and POST with headers and a time-out, answered on the main thread.
// The game's client is libcurl's multi interface (MakeCurlWebClient); tests install fakes or talk to real
// servers on loopback. Requests never block the frame: callbacks run from Pump, never inside Send.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct WebRequest {
    std::string method = "GET";
    std::string url;
    /// Header lines as name/value pairs, sent in this order.
    std::vector<std::pair<std::string, std::string>> headers;
    /// The upload of a POST (sent with chunked transfer).
    std::string body;
    float timeoutSeconds = 10.0f;
    /// A response body larger than this ends the request as a network error.
    std::size_t maxResponseBytes = 1u << 20;
};

struct WebResponse {
    int status = 0;
    std::string body;
    /// Why no answer came (connection, time-out, bad certificate, too large, offline); empty when the
    /// server answered.
    std::string error;
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    bool IsNetworkError() const { return !error.empty(); }
    bool IsHttpError() const { return error.empty() && status >= 400; }
};

class WebClient {
public:
    using Callback = std::function<void(const WebResponse&)>;
    virtual ~WebClient() = default;
    /// Starts a request. The callback never runs inside Send, only from a later Pump.
    virtual void Send(WebRequest request, Callback done) = 0;
    /// Runs the callbacks of finished requests; the application calls it once a frame. Never waits.
    virtual void Pump() = 0;
    /// Requests started and not yet called back.
    virtual std::size_t InFlight() const { return 0; }

    /// The installed client (never null): the libcurl client unless another was installed.
    static WebClient* Instance();
    /// Replaces the client (tests install a fake); null restores the libcurl client.
    static void SetInstance(std::unique_ptr<WebClient> client);
};

/// No network: each request fails with "offline" on the next Pump.
class OfflineWebClient : public WebClient {
public:
    void Send(WebRequest request, Callback done) override;
    void Pump() override;
    std::size_t InFlight() const override { return waiting_.size(); }

private:
    std::vector<std::pair<WebRequest, Callback>> waiting_;
};

/// A web client on libcurl's multi interface; TLS peers and host names are always verified.
std::unique_ptr<WebClient> MakeCurlWebClient();

} // namespace engine
