/*
 * Holds the one installed analytics service, which starts as the do-nothing default, so callers
 * can use it without a null test.
 */
#include "net/AnalyticsService.h"

namespace VantorNetWork {
namespace {

std::unique_ptr<AnalyticsService>& Installed() {
    static std::unique_ptr<AnalyticsService> service = std::make_unique<NoAnalyticsService>();
    return service;
}

} // namespace

AnalyticsService* AnalyticsService::Instance() { return Installed().get(); }

void AnalyticsService::SetInstance(std::unique_ptr<AnalyticsService> service) {
    // Assignment destroys the former service, so a pointer taken earlier from Instance() must not
    // be kept across this call.
    Installed() = service ? std::move(service) : std::make_unique<NoAnalyticsService>();
}

} // namespace VantorNetWork
