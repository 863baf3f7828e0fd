// The play events of a level played in the real story scene, as a server on loopback receives them.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/FakeDeviceFacts.h"
#include "engine/platform/WebClient.h"
#include "game/human/HumanControl.h"
#include "game/human/HumanManager.h"
#include "net/LogManager.h"
#include "net/NetManager.h"
#include "net/NetRequester.h"
#include "net/RemoteConfigManager.h"
#include "src/net/NetSupport.h"
#include "src/ui/game/StoryHarness.h"
#include "tool/Version.h"
#include "ui/game/PopComplete.h"
#include "ui/game/PopFail.h"

namespace {

using testsupport::At;
using testsupport::RecordingServer;
using testsupport::WithoutClientTime;

// Runs the story scene with the telemetry client pointed at a loopback server. The server is a
// member of this class, so it is still alive while TearDown shuts the client down; it is destroyed
// only afterwards.
class PlayEvents : public testsupport::StoryHarness {
protected:
    void SetUp() override {
        StoryHarness::SetUp();
        auto fake = std::make_unique<testsupport::FakeDeviceFacts>();
        engine::DeviceFacts::SetInstance(std::move(fake));
        // The configuration cache is static, so an answer kept by an earlier test would otherwise
        // still be in force here.
        VantorNetWork::RemoteConfigManager::ForgetCache();
        // The addresses must be set before the requester is created on the next line, because the
        // requester starts the client with them.
        testsupport::ConfigureServices(server.Url());
        VantorNetWork::NetRequester::Instance();
    }
    void TearDown() override {
        // The client stops first, while its settings and the device facts it was started with are
        // still in place.
        VantorNetWork::NetManager::Shutdown();
        VantorNetWork::NetConfig::Reset();
        VantorNetWork::RemoteConfigManager::ForgetCache();
        engine::DeviceFacts::SetInstance(nullptr);
        StoryHarness::TearDown();
    }
    // Makes the level fail by killing the humans one by one, skipping empty slots. Each is put in
    // the InRope state before Die, and the caller then steps the scene until the fail popup opens.
    void LoseEveryone() {
        for (auto& human : Control()->GetHumanManager()->Humans()) {
            if (!human) continue;
            human->SetState(Tarnwick::Game::Human::HumanState::InRope);
            human->Die();
        }
    }
    /// What every play message ends with: the connection facts of the started client.
    static std::string Facts() {
        // Returns the tail of a JSON object, closing brace included, so an expected text has to
        // end in a comma before this is appended.
        return std::string(R"("country":"GB","version":")") + KTool::ApplicationVersion() +
               R"(","platform":"android"})";
    }

    RecordingServer server;
};

TEST_F(PlayEvents, ALostThenSkippedLevelArrivesAsItsEventsInOrder) {
    Play();
    LoseEveryone();
    Tarnwick::UI::Game::PopFail* fail = menu->GetPopFail();
    ASSERT_TRUE(harness.StepUntil([&] { return fail->IsEnable(); }, 300));
    harness.Step(30);
    fail->OnClick_Replay();
    // Replay has to bring the level back to Run and show the menu again before the skip below can
    // be pressed.
    ASSERT_TRUE(harness.StepUntil([] { return Control()->State() == Tarnwick::Game::GameState::Run; }, 600));
    ASSERT_TRUE(harness.StepUntil([&] { return menu->IsShown(); }, 60));
    // Skipped with a watched video: the video, the win and the level's coins.
    menu->OnClick_Skip();
    testsupport::FinishVideo(video, true);
    Tarnwick::UI::Game::PopComplete* pop = menu->GetPopComplete();
    ASSERT_TRUE(harness.StepUntil([&] { return pop->IsShowDone(); }, 60 * 20));
    // Posts cross a real socket, so their arrival depends on real time and not on a number of
    // frames. The wait ends at four, and the further steps give an unexpected fifth post time to
    // turn up in the comparison.
    ASSERT_TRUE(testsupport::StepUntilReal(harness, [&] { return At(server, "/").size() >= 4; }));
    harness.Step(30);

    std::vector<std::string> bodies;
    for (const auto& r : At(server, "/")) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.params.find("apikey")->second, testsupport::testApiKey);
        EXPECT_FALSE(r.HasHeader("Expect")) << "a server that ignores it would hold each post a second";
        engine::Json j = engine::Json::parse(r.body);
        ASSERT_TRUE(j["clientTime"].is_number_integer()) << r.body;
        // Only the two level messages carry a duration. It varies with the run, so its type is
        // checked and its value is set to 0 to match the expected text.
        if (j.contains("duration")) {
            EXPECT_TRUE(j["duration"].is_number_integer()) << r.body;
            j["duration"] = 0; // seconds of play: the frames the level took
        }
        bodies.push_back(WithoutClientTime(j.dump()));
    }
    // Read after the win, when the selection has already moved. The coin message carries the index
    // plus one: an index of 1 gives level 2, while the pass message still names level 1.
    const int next = Tarnwick::Data::GameData::Instance()->GameNormal().LevelSelect() + 1;
    std::vector<std::string> expected = {
        R"({"level":1,"difficulty":"normal","duration":0,"status":"fail","where":"story_mode",)" + Facts(),
        R"({"sessionId":"","type":"RewardedVideo","adId":"","adSource":"","adName":"",)"
        R"("adWhere":"ingame_skip_level","level":1,)" +
            Facts(),
        R"({"level":1,"difficulty":"normal","duration":0,"status":"pass","where":"story_mode",)" + Facts(),
        // Paid after the win has moved the story on: the level the player is at now.
        R"({"flowType":"source","itemType":"level_complete","itemId":"","currency":"coin","amount":150,)"
        R"("level":)" +
            std::to_string(next) + "," + Facts(),
    };
    // Comparing whole texts fixes the number of posts, their order and the order of members inside
    // each one.
    EXPECT_EQ(bodies, expected);
    EXPECT_EQ(At(server, "/api/user.jsp").size(), 1u) << "the player was registered once, at start";
}

TEST_F(PlayEvents, TheBonusVideoReportsItsPlaceAndItsCoins) {
    Play();
    menu->OnClick_Skip();
    testsupport::FinishVideo(video, true);
    Tarnwick::UI::Game::PopComplete* pop = menu->GetPopComplete();
    ASSERT_TRUE(harness.StepUntil([&] { return pop->IsShowDone(); }, 60 * 20));
    // Taken after the win and before the bonus, so it is the index that both bonus messages are
    // compared with.
    const int select = Tarnwick::Data::GameData::Instance()->GameNormal().LevelSelect();
    // The skip alone sends three posts: the video, the pass and the coins. They take indexes 0 to
    // 2, so the bonus posts are found at 3 and 4.
    ASSERT_TRUE(testsupport::StepUntilReal(harness, [&] { return At(server, "/").size() >= 3; }));
    pop->OnClick_Bonus();
    testsupport::FinishVideo(video, true);
    ASSERT_TRUE(testsupport::StepUntilReal(harness, [&] { return At(server, "/").size() >= 5; }));
    auto posts = At(server, "/");
    ASSERT_GE(posts.size(), 5u);
    // Here the coins come before the video report, the reverse of the skip, where the video is
    // reported first.
    engine::Json coins = engine::Json::parse(posts[3].body);
    EXPECT_EQ(coins["itemType"], "level_complete_bonus");
    EXPECT_EQ(coins["amount"], pop->bonusCoin);
    EXPECT_EQ(coins["level"], select + 1);
    engine::Json ad = engine::Json::parse(posts[4].body);
    EXPECT_EQ(ad["adWhere"], "level_complete_bonus");
    EXPECT_EQ(ad["level"], select) << "the popups report the selected index itself";
}

} // namespace
