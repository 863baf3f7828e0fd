/*
 * Connects the platform's analytics service to the game at start-up. Start asks the service
 * whether it can run; on a yes the callback passes on the player's collection switch, installs the
 * token and message handlers and sets isInitAnalytics. OnDestroy takes the handlers out again when
 * that flag is set.
 */
#include "net/AnalyticsLogger.h"

#include "engine/core/Log.h"
#include "net/AnalyticsService.h"
#include "net/NetManager.h"

namespace VantorNetWork {

ENGINE_REGISTER_COMPONENT(AnalyticsLogger, engine::Component);
void AnalyticsLogger::Reflect(engine::TypeBuilder<AnalyticsLogger>&) {}

void AnalyticsLogger::Start() {
    if (IsDuplicate()) return;
    // The answer may come after this object is destroyed, so the callbacks hold a Ref and test it
    // before use.
    engine::Ref<AnalyticsLogger> self(this);
    AnalyticsService::Instance()->CheckDependencies([self](bool available) {
        if (!self) return;
        if (!available) {
            // A platform without the service at all is no fault of this run.
            if (dynamic_cast<NoAnalyticsService*>(AnalyticsService::Instance()))
                engine::Log::Info("no analytics service on this platform");
            else
                engine::Log::Error("Could not resolve all analytics dependencies: unavailable");
            return;
        }
        AnalyticsService* service = AnalyticsService::Instance();
        // Set before the handlers go in, so the service knows the player's choice before push
        // traffic is wired up.
        service->SetCollectionEnabled(NetManager::IsCollectionEnabled());
        AnalyticsLogger* me = self.get();
        service->SetPushHandlers(
            [self](const std::string& token) {
                if (self) self->OnTokenReceived(token);
            },
            [self](const std::string& message) {
                if (self) self->OnMessageReceived(message);
            });
        engine::Log::Info("Analytics and push messages started");
        me->isInitAnalytics = true;
    });
}

void AnalyticsLogger::OnDestroy() {
    // A duplicate returns early from Start and keeps the flag false, so destroying it leaves the
    // live logger's handlers in place.
    if (isInitAnalytics) AnalyticsService::Instance()->SetPushHandlers({}, {});
    isInitAnalytics = false;
    PersistentSingleton::OnDestroy();
}

// The token identifies the device: it is never written out.
void AnalyticsLogger::OnTokenReceived(const std::string&) {
    engine::Log::Info("Received a push registration token");
}

void AnalyticsLogger::OnMessageReceived(const std::string& message) {
    engine::Log::Info("Received a push message: " + message);
}

} // namespace VantorNetWork
