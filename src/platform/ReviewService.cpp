/*
 * Keeps the installed review service in a function-local static that starts as NoReviewService, so
 * Instance() works before any SetInstance().
 */
#include "platform/ReviewService.h"

namespace {

std::unique_ptr<ReviewService>& Installed() {
    static std::unique_ptr<ReviewService> service = std::make_unique<NoReviewService>();
    return service;
}

} // namespace

ReviewService* ReviewService::Instance() { return Installed().get(); }

void ReviewService::SetInstance(std::unique_ptr<ReviewService> service) {
    // The previous service is destroyed here, so do not keep a pointer from Instance() across this
    // call.
    Installed() = service ? std::move(service) : std::make_unique<NoReviewService>();
}
