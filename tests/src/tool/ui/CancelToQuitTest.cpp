/*
 * Checks that two Back presses close together ask the application to quit, while a single one only
 * shows a notice that hides after a while. The helpers feed key events and advance the world in
 * steps of 0.25 s, and a counter takes the place of the real quit action.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "tool/ui/CancelToQuit.h"

namespace {

class CancelToQuitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clock and input are static, so they are reset to keep one test's time and keys out of
        // the next.
        engine::Time::Reset();
        engine::Input::Reset();
        auto* g = world.CreateGameObject("CancelToQuit");
        notice = world.CreateGameObject("Notice", g->transform());
        notice->SetActive(false);
        cancel = g->AddComponent<KTool::UI::CancelToQuit>();
        cancel->pannel = notice;
        cancel->quit = [this] { ++quits; };
        Frames(1);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        engine::Input::Reset();
    }
    void Frames(int n, float seconds = 0.25f) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            world.Frame(seconds);
        }
    }
    void PressBack() {
        // The key goes down after BeginFrame and comes up after the world's frame, so each call is
        // a separate press and not a held key.
        engine::Input::BeginFrame();
        engine::Input::KeyDown(SDLK_ESCAPE);
        world.Frame(0.25f);
        engine::Input::KeyUp(SDLK_ESCAPE);
    }

    engine::World world;
    engine::GameObject* notice = nullptr;
    KTool::UI::CancelToQuit* cancel = nullptr;
    int quits = 0;
};

TEST_F(CancelToQuitTest, TwoPressesWithinTheWindowQuit) {
    PressBack();
    EXPECT_TRUE(cancel->IsActive()) << "the first press shows the notice";
    EXPECT_EQ(quits, 0);
    Frames(6); // 1.5 s later
    PressBack();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(cancel->IsQuit());
    EXPECT_FALSE(cancel->IsActive());
    PressBack();
    EXPECT_EQ(quits, 1) << "asked once only";
}

TEST_F(CancelToQuitTest, AfterTheWindowTheNoticeHidesAndThePressStartsAgain) {
    PressBack();
    Frames(12); // 3 s
    EXPECT_FALSE(cancel->IsActive());
    PressBack();
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(cancel->IsActive());
}

TEST_F(CancelToQuitTest, TheNoticeTimerRunsInRealTimeDuringAPause) {
    // With a time scale of 0 scaled time stands still, so a timer that used it would leave the
    // notice up for good.
    engine::Time::SetTimeScale(0.0f);
    PressBack();
    Frames(12);
    EXPECT_FALSE(cancel->IsActive());
}

} // namespace
