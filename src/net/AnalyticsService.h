#pragma once
// The one seam to the analytics service and its push-messaging companion: the dependency check, the
// collection switch, events, and the push token and message callbacks. Without a service nothing is sent.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace VantorNetWork {

class AnalyticsService {
public:
    using Parameters = std::map<std::string, std::string>;
    virtual ~AnalyticsService() = default;
    /// Checks that the service can run; done(true) when it can. done runs on the main thread, later.
    virtual void CheckDependencies(std::function<void(bool available)> done) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
    /// Where push tokens and push messages go once the companion reports them.
    virtual void SetPushHandlers(std::function<void(const std::string& token)> onToken,
                                 std::function<void(const std::string& message)> onMessage) = 0;

    /// The installed service (never null).
    static AnalyticsService* Instance();
    /// Replaces it (a platform build, tests); null restores the no-service default.
    static void SetInstance(std::unique_ptr<AnalyticsService> service);
};

/// No analytics on this platform: the dependency check fails and events go nowhere.
class NoAnalyticsService : public AnalyticsService {
public:
    void CheckDependencies(std::function<void(bool)> done) override {
        if (done) done(false);
    }
    void SetCollectionEnabled(bool) override {}
    void LogEvent(const std::string&, const Parameters&) override {}
    void SetPushHandlers(std::function<void(const std::string&)>,
                         std::function<void(const std::string&)>) override {}
};

} // namespace VantorNetWork
