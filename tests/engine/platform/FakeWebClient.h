#pragma once
// A web client the test answers by hand: it records each request and replies when told to.
#include <deque>
#include <string>
#include <utility>

#include "engine/platform/WebClient.h"

namespace testsupport {

class FakeWebClient : public engine::WebClient {
public:
    struct Sent {
        engine::WebRequest request;
        Callback done;
    };
    std::deque<Sent> sent;

    void Send(engine::WebRequest request, Callback done) override {
        sent.push_back({std::move(request), std::move(done)});
    }
    void Pump() override {
        auto due = std::move(ready_);
        ready_.clear();
        for (auto& [done, response] : due) done(response);
    }
    /// Answers the oldest request at the next Pump.
    void Answer(int status, std::string body) {
        engine::WebResponse response;
        response.status = status;
        response.body = std::move(body);
        ready_.emplace_back(std::move(sent.front().done), std::move(response));
        sent.pop_front();
    }

private:
    std::deque<std::pair<Callback, engine::WebResponse>> ready_;
};

} // namespace testsupport
