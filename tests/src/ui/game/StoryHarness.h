#pragma once
// The story scene run headless with a fake video service and a private data folder, for the level's
// interface tests.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/platform/Harness.h"
#include "game/GameControlNormal.h"
#include "game/LevelNormal.h"
#include "platform/CC_Ads.h"
#include "platform/DesktopVideoProvider.h"
#include "src/platform/FakeRewardedVideoProvider.h"
#include "src/support/TempDataDir.h"
#include "ui/game/GameMenu.h"

namespace testsupport {

class StoryHarness : public ::testing::Test {
protected:
    void SetUp() override {
        CC_Ads::SetProviderFactory([this] { return std::make_unique<FakeRewardedVideoProvider>(&video); });
    }
    void TearDown() override {
        CC_Ads::SetProviderFactory([] { return std::make_unique<DesktopVideoProvider>(); });
        engine::Time::SetTimeScale(1.0f);
    }
    /// Loads the story and runs until its level plays and the HUD has slid in.
    void Play() {
        ASSERT_TRUE(harness.ok()) << harness.error();
        std::string error;
        ASSERT_TRUE(harness.LoadScene("Story", &error)) << error;
        ASSERT_TRUE(harness.StepUntil(
            [] { return Control() && Control()->State() == Tarnwick::Game::GameState::Run; }, 900));
        harness.Step(40);
        menu = Control()->GetGameMenu();
        ASSERT_NE(menu, nullptr);
    }
    static Tarnwick::Game::GameControlNormal* Control() {
        return dynamic_cast<Tarnwick::Game::GameControlNormal*>(Tarnwick::Game::GameControl::Instance());
    }

    /// Nothing is drawn: these tests read state, not pixels, and a level played without drawing runs
    /// several times faster.
    static engine::ApplicationOptions Options() {
        engine::ApplicationOptions o;
        o.width = 540;
        o.height = 960;
        o.audio = false;
        o.render = false;
        return o;
    }

    TempDataDir dir;
    FakeVideoState video;
    engine::Harness harness{Options()};
    Tarnwick::UI::Game::GameMenu* menu = nullptr;
};

} // namespace testsupport
