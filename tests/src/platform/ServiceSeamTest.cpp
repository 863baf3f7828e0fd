/*
 * Checks the replaceable service instances for reviews and analytics, first with none installed
 * and then with a fake. Instance() can be called in both states, so callers need no null check:
 * without a service the callback simply hears false. The installed instance is shared by the whole
 * process, which is why both tests clear it at the start and at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "net/AnalyticsService.h"
#include "platform/ReviewService.h"
#include "src/net/FakeAnalyticsService.h"
#include "src/platform/FakeReviewService.h"

namespace {

TEST(ReviewServiceSeam, WithoutAServiceTheCallerHearsNoAtOnce) {
    ReviewService::SetInstance(nullptr);
    std::optional<bool> shown;
    ReviewService::Instance()->RequestReview([&](bool s) { shown = s; });
    ASSERT_TRUE(shown);
    EXPECT_FALSE(*shown);

    auto fake = std::make_unique<testsupport::FakeReviewService>();
    // The raw pointer is taken before the move, because SetInstance takes over ownership and
    // leaves fake empty.
    auto* review = fake.get();
    ReviewService::SetInstance(std::move(fake));
    ReviewService::Instance()->RequestReview([&](bool s) { shown = s; });
    EXPECT_TRUE(*shown);
    EXPECT_EQ(review->requests, 1);
    // Removes the fake so that a later test does not meet it; review must not be used after this.
    ReviewService::SetInstance(nullptr);
}

TEST(AnalyticsServiceSeam, WithoutAServiceTheCheckFailsAndAFakeHearsEvents) {
    using VantorNetWork::AnalyticsService;
    AnalyticsService::SetInstance(nullptr);
    std::optional<bool> available;
    AnalyticsService::Instance()->CheckDependencies([&](bool a) { available = a; });
    ASSERT_TRUE(available);
    EXPECT_FALSE(*available);

    // From here on a recording fake replaces the missing service, and calls made through
    // Instance() show up in its fields.
    auto fake = std::make_unique<testsupport::FakeAnalyticsService>();
    auto* analytics = fake.get();
    AnalyticsService::SetInstance(std::move(fake));
    AnalyticsService::Instance()->SetCollectionEnabled(true);
    AnalyticsService::Instance()->LogEvent("level_end", {{"level", "3"}});
    EXPECT_TRUE(analytics->collecting);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].second.at("level"), "3");
    AnalyticsService::SetInstance(nullptr);
}

} // namespace
