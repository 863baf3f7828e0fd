/*
 * Answers the dependency check from a flag and keeps the collection switch, the events and the
 * push handlers in public fields. A test sets the flag before the game asks, reads the rest
 * afterwards, and can call the handlers itself to play an incoming token or message.
 */
#pragma once
// An analytics service that keeps what it was sent, for tests.
#include <string>
#include <utility>
#include <vector>

#include "net/AnalyticsService.h"

namespace testsupport {

class FakeAnalyticsService : public VantorNetWork::AnalyticsService {
public:
    bool available = true;
    bool collecting = false;
    std::vector<std::pair<std::string, Parameters>> events;
    std::function<void(const std::string&)> onToken, onMessage;

    void CheckDependencies(std::function<void(bool)> done) override {
        // The answer comes before the call returns, so no waiting is needed.
        if (done) done(available);
    }
    void SetCollectionEnabled(bool enabled) override { collecting = enabled; }
    void LogEvent(const std::string& name, const Parameters& parameters) override {
        events.emplace_back(name, parameters);
    }
    void SetPushHandlers(std::function<void(const std::string&)> token,
                         std::function<void(const std::string&)> message) override {
        onToken = std::move(token);
        onMessage = std::move(message);
    }
};

} // namespace testsupport
