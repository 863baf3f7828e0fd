/*
 * Drives rewarded-video requests from the static CC_Interface::RequestRewardAds through the CC_Ads
 * component to a fake provider that records its calls in a FakeVideoState. The fixture builds one
 * bridge object in a world; the tests ask for a video, then play the provider's part by firing the
 * closed and rewarded events, and read the answers that came back. A request gets a single answer,
 * and it is true only if the reward arrived before the close. Two tests make their own world to
 * cover having no bridge and having two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/CC_Ads.h"
#include "platform/CC_Interface.h"
#include "src/platform/FakeRewardedVideoProvider.h"

namespace {

class RewardedVideoBridge : public ::testing::Test {
protected:
    // The object stays inactive while it is put together, so the provider is in place before
    // activation wakes the components. The single frame then gives them their first update before
    // a test looks at the state.
    void SetUp() override {
        auto* g = world.CreateGameObject("Bridge");
        g->SetActive(false);
        g->AddComponent<CC_Interface>();
        ads = g->AddComponent<CC_Ads>();
        ads->SetProvider(std::make_unique<testsupport::FakeRewardedVideoProvider>(&video));
        g->SetActive(true);
        world.Frame(1.0f / 60);
    }
    /// Asks for a video and records each answer.
    void Ask() {
        CC_Interface::RequestRewardAds([this](bool ok) { answers.push_back(ok); }, "NORMAL MODE", 3);
    }
    engine::World world;
    testsupport::FakeVideoState video;
    CC_Ads* ads = nullptr;
    // Its size counts the callbacks, and its order is the order in which they ran, which is not
    // always the order of the requests.
    std::vector<bool> answers;
};

TEST_F(RewardedVideoBridge, StartsTheServiceOnceWithTheFixedUserId) {
    EXPECT_EQ(video.inits, 1);
    EXPECT_EQ(video.userId, "QuillanGame");
    EXPECT_EQ(CC_Interface::Instance(), ads->GetComponent<CC_Interface>());
}

struct Outcome {
    const char* name;
    bool watched;
    bool expected;
};

class RewardedVideoOutcome : public RewardedVideoBridge, public ::testing::WithParamInterface<Outcome> {};

// Showing the video and answering are separate steps: shows goes to 1 inside the request, while
// the answer waits for the close. With "ClosedEarly" no reward comes, so the one answer is false.
TEST_P(RewardedVideoOutcome, TheCompletionHearsOnceWhenTheVideoCloses) {
    Ask();
    EXPECT_EQ(video.shows, 1);
    EXPECT_TRUE(answers.empty()) << "nothing until the video closes";
    testsupport::FinishVideo(video, GetParam().watched);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], GetParam().expected);
    video.events.closed();
    EXPECT_EQ(answers.size(), 1u) << "a stray close calls nobody twice";
}

INSTANTIATE_TEST_SUITE_P(Videos, RewardedVideoOutcome,
                         ::testing::Values(Outcome{"WatchedToTheEnd", true, true},
                                           Outcome{"ClosedEarly", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedVideoBridge, NoVideoReadyFailsBeforeTheRequestReturns) {
    video.ready = false;
    Ask();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]);
    EXPECT_EQ(video.shows, 0);
}

// The close settles the request as false, and the reward event that follows can neither change
// that answer nor add a second one.
TEST_F(RewardedVideoBridge, ARewardReportedAfterTheCloseDoesNotCount) {
    Ask();
    video.events.closed();
    video.events.rewarded("late");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]);
}

// The answers arrive in reverse order here. The refused second request puts false in answers[0]
// while the first still waits, and the first puts true in answers[1] when its video finishes.
TEST_F(RewardedVideoBridge, ASecondRequestWhileOneShowsIsRefusedAndTheFirstStillCompletes) {
    Ask();
    Ask();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]) << "the newcomer is refused at once";
    EXPECT_EQ(video.shows, 1);
    testsupport::FinishVideo(video, true);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1]);
}

// A reward mark left over from the first video would turn the second answer into true.
TEST_F(RewardedVideoBridge, TheRewardOfOneVideoDoesNotCarryOverToTheNext) {
    Ask();
    testsupport::FinishVideo(video, true);
    Ask();
    testsupport::FinishVideo(video, false);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0]);
    EXPECT_FALSE(answers[1]);
}

// The world holds no bridge object, so the static call has nobody to pass the request to and must
// answer before it returns.
TEST(RewardedVideoBridgeAlone, WithoutTheBridgeTheAnswerIsFalseAtOnce) {
    engine::World world;
    std::optional<bool> answer;
    CC_Interface::RequestRewardAds([&](bool ok) { answer = ok; }, "", 0);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
}

TEST(RewardedVideoBridgeAlone, ASecondBridgeObjectRemovesItselfAndTheFirstKeepsServing) {
    engine::World world;
    testsupport::FakeVideoState first, second;
    auto make = [&](testsupport::FakeVideoState* s) {
        auto* g = world.CreateGameObject("Bridge");
        g->SetActive(false);
        g->AddComponent<CC_Interface>();
        auto* ads = g->AddComponent<CC_Ads>();
        ads->SetProvider(std::make_unique<testsupport::FakeRewardedVideoProvider>(s));
        g->SetActive(true);
        return ads;
    };
    CC_Ads* kept = make(&first);
    make(&second);
    // The frame lets the second object's removal take effect; the request below must then reach
    // only the first provider.
    world.Frame(1.0f / 60);
    EXPECT_EQ(CC_Ads::Current(), kept);
    CC_Interface::RequestRewardAds([](bool) {}, "", 0);
    EXPECT_EQ(first.shows, 1);
    EXPECT_EQ(second.shows, 0);
}

} // namespace
