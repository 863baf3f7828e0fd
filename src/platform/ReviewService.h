#pragma once
// The one seam to the in-app review service. Where there is none, the caller falls back to the store page.
#include <functional>
#include <memory>

class ReviewService {
public:
    virtual ~ReviewService() = default;
    /// Asks the system to show its review prompt; done(false) when it cannot (the caller may open the
    /// store page instead). done runs on the main thread, possibly later.
    virtual void RequestReview(std::function<void(bool shown)> done) = 0;

    /// The installed service (never null).
    static ReviewService* Instance();
    /// Replaces it (a platform build, tests); null restores the no-service default.
    static void SetInstance(std::unique_ptr<ReviewService> service);
};

/// No review prompt on this platform.
class NoReviewService : public ReviewService {
public:
    void RequestReview(std::function<void(bool)> done) override {
        if (done) done(false);
    }
};
