#pragma once
// Starts the platform's analytics service and its push messages once, when the game starts. The game
// sends it no named events; collection follows the settings' analytics switch.
#include <string>

#include "engine/core/Registry.h"
#include "tool/PersistentSingleton.h"

namespace VantorNetWork {

class AnalyticsLogger : public KTool::PersistentSingleton<AnalyticsLogger> {
public:
    ENGINE_REFLECT(AnalyticsLogger);

    static AnalyticsLogger* current() { return Registered(); }

    void Start() override;
    void OnDestroy() override;

    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& message);

    bool IsInitAnalytics() const { return isInitAnalytics; }

private:
    bool isInitAnalytics = false;
};

} // namespace VantorNetWork
