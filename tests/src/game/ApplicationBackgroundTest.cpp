/*
 * Sends the mobile lifecycle events of SDL to a running level and checks pausing, sound and
 * saving. The fixture loads a scene and steps it until the game state is Run; each event is pushed
 * to the queue and handled by the next harness step. The last test calls a store directly, with no
 * step between, to show that saving does not depend on frames.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <string>

#include "data/GameData.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/Files.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Paths.h"
#include "engine/platform/TaskPool.h"
#include "game/GameControl.h"
#include "src/support/TempDataDir.h"

namespace {

using Tarnwick::Game::GameControl;
using Tarnwick::Game::GameState;

class ApplicationBackground : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.ok()) << harness.error();
        std::string error;
        ASSERT_TRUE(harness.LoadScene("Story", &error)) << error;
        ASSERT_TRUE(harness.StepUntil(
            [] { return GameControl::Instance() && GameControl::Instance()->State() == GameState::Run; },
            600));
    }
    // Suspension belongs to the audio device and not to the harness, so it is lifted even when a
    // test stops halfway.
    void TearDown() override { engine::AudioDevice::SetSuspended(false); }
    // SDL_PushEvent returns 1 when the event was queued; 0 means a filter dropped it.
    static void Send(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    testsupport::TempDataDir dir;
    engine::Harness harness{270, 480, false};
};

TEST_F(ApplicationBackground, TheLevelPausesAndTheSoundStopsUntilTheAppComesBack) {
    Send(SDL_APP_WILLENTERBACKGROUND);
    harness.Step();
    EXPECT_EQ(GameControl::Instance()->State(), GameState::Pause);
    EXPECT_TRUE(engine::AudioDevice::isSuspended());

    Send(SDL_APP_DIDENTERFOREGROUND);
    harness.Step();
    EXPECT_EQ(GameControl::Instance()->State(), GameState::Run);
    EXPECT_FALSE(engine::AudioDevice::isSuspended());
}

// Returning to the foreground must not undo a pause that was there before the app left.
TEST_F(ApplicationBackground, ALevelThePlayerPausedStaysPausedOnReturn) {
    GameControl::Instance()->GameSetPause(true);
    Send(SDL_APP_WILLENTERBACKGROUND);
    harness.Step();
    Send(SDL_APP_DIDENTERFOREGROUND);
    harness.Step();
    EXPECT_EQ(GameControl::Instance()->State(), GameState::Pause);
}

TEST_F(ApplicationBackground, AStoreWritesItsChangeAtOnceWithoutWaitingForAFrame) {
    auto* data = Tarnwick::Data::GameData::Instance();
    ASSERT_NE(data, nullptr);
    // Earlier writes must finish first, or one of them could recreate the file after its removal
    // and make the test pass wrongly.
    ASSERT_TRUE(engine::TaskPool::Shared().WaitIdle(std::chrono::seconds(10)));
    const std::string file = engine::Paths::DataFile("GameData.json");
    if (engine::Files::Exists(file)) {
        ASSERT_TRUE(engine::Files::Remove(file));
    }
    data->SetIsChange(true);
    data->OnApplicationPause(true);
    ASSERT_TRUE(engine::TaskPool::Shared().WaitIdle(std::chrono::seconds(10)));
    EXPECT_TRUE(engine::Files::Exists(file)) << "the progress is on the disk before another frame runs";
}

} // namespace
