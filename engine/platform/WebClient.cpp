/*
 * Holds the one installed web client, made on first use, and the offline client, which queues
 * requests in Send and fails them in Pump.
 */
#include "engine/platform/WebClient.h"

namespace engine {
namespace {

std::unique_ptr<WebClient>& Installed() {
    static std::unique_ptr<WebClient> client = MakeCurlWebClient();
    return client;
}

} // namespace

WebClient* WebClient::Instance() { return Installed().get(); }

void WebClient::SetInstance(std::unique_ptr<WebClient> client) {
    Installed() = client ? std::move(client) : MakeCurlWebClient();
}

void OfflineWebClient::Send(WebRequest request, Callback done) {
    waiting_.emplace_back(std::move(request), std::move(done));
}

void OfflineWebClient::Pump() {
    // Taken out first: a callback may call Send, which then fills the emptied list for the next
    // Pump instead of growing the vector being looped over.
    auto due = std::move(waiting_);
    waiting_.clear();
    for (auto& [request, done] : due) {
        WebResponse response;
        response.error = "offline";
        if (done) done(response);
    }
}

} // namespace engine
