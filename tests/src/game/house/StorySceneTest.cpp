/*
 * Loads the real Story scene and checks that it reaches a running level that matches the saved
 * progress. Each case writes a progress file, or none for a first run, before the scene loads. The
 * test then steps frames until the controller reports Run, noting on the way whether the loading
 * panel was up. After that it compares the level, both houses, the people count, the background,
 * the music and the platform sprites with what the case expects.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/platform/Harness.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/GameControlNormal.h"
#include "game/LevelNormal.h"
#include "game/house/GroundSquare.h"
#include "game/house/HouseControl.h"
#include "game/house/HouseSkin.h"
#include "src/support/TempDataDir.h"
#include "support/ParamName.h"
#include "tool/background/BackgroundControl.h"
#include "tool/background/ImageControl.h"
#include "tool/sound/SoundManager.h"
#include "tool/ui/PopLoading.h"
#include "ui/game/GameMenu.h"

using Tarnwick::Game::GameControl;
using Tarnwick::Game::GameControlNormal;
using Tarnwick::Game::GameState;

namespace {

struct Progress {
    const char* file; // the progress file's text, or null for a first run
    // Name expected on the loaded level's object. The needed field below is the number of people
    // shown after the slash at the safe house.
    const char* level;
    int needed;
    const char* scenery; // the chapter's background
};

class StoryScene : public ::testing::TestWithParam<Progress> {};

TEST_P(StoryScene, PlaysTheSelectedLevelBehindTheLoadingPanel) {
    const Progress p = GetParam();
    // Declared before the harness, so the progress file is in place when the scene loads and the
    // directory is removed only after the harness is gone.
    testsupport::TempDataDir dir;
    if (p.file) testsupport::WriteText(dir.File("GameData.json"), p.file);
    engine::Harness harness(180, 320, false);
    ASSERT_TRUE(harness.ok()) << harness.error();
    std::string error;
    ASSERT_TRUE(harness.LoadScene("Story", &error)) << error;

    // The panel is up only while the level loads, so a sighting has to be remembered during the
    // wait.
    bool panelShown = false;
    int frames = 0;
    // The level file is read on a worker: on a busy machine frames alone can outrun it, so the wait is
    // bounded by the clock rather than by a frame count.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (; std::chrono::steady_clock::now() < deadline; ++frames) {
        harness.Step(1);
        GameControl* gc = GameControl::Instance();
        // The controller and its panel may not exist in the first frames, hence the null checks.
        // The panel is looked at before the state, so the frame that reaches Run still counts.
        if (gc && gc->GetPopLoading() && gc->GetPopLoading()->IsShown()) panelShown = true;
        if (gc && gc->State() == GameState::Run) break;
        // Gives the worker that reads the level time to run between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The cast gives null both when no controller exists and when it is of another kind, so the
    // next check covers the two cases.
    auto* gc = dynamic_cast<GameControlNormal*>(GameControl::Instance());
    ASSERT_NE(gc, nullptr);
    ASSERT_EQ(gc->State(), GameState::Run) << "after " << frames << " frames";
    EXPECT_TRUE(panelShown);
    EXPECT_FALSE(gc->GetPopLoading()->IsShown());
    EXPECT_FALSE(gc->IsLoadingLevel());
    EXPECT_TRUE(gc->GetGameMenu()->IsShown());
    ASSERT_NE(gc->Level(), nullptr);
    EXPECT_EQ(gc->Level()->gameObject()->name(), p.level);

    auto* fire = gc->HouseFire();
    auto* safe = gc->HouseSafe();
    ASSERT_TRUE(fire && safe);
    EXPECT_EQ(fire->State(), Tarnwick::Game::House::LandState::Danger);
    EXPECT_TRUE(fire->IsEnableRescuing());
    EXPECT_NE(fire->GetHouseSkin()->HouseDange(), nullptr);
    EXPECT_EQ(safe->State(), Tarnwick::Game::House::LandState::Safe);
    EXPECT_NE(safe->GetHouseSkin()->GetHouseSafe(), nullptr) << "the safe house shows a vehicle";
    // Nobody has been rescued yet, so a level that needs 2 people reads 0/2. The count's canvas is
    // on at the safe house and off at the burning one.
    EXPECT_EQ(safe->TxtHumanProccess()->text(), "0/" + std::to_string(p.needed));
    EXPECT_TRUE(safe->Canvas()->enabled());
    EXPECT_FALSE(fire->Canvas()->enabled());

    auto* background = KTool::Background::BackgroundControl::Instance();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->BackgroundCurrent(), nullptr);
    EXPECT_EQ(background->BackgroundCurrent()->gameObject()->name(), p.scenery)
        << "the level's chapter scenery";
    // The background must live in the persistent scene, not in the Story scene that was just
    // loaded.
    EXPECT_TRUE(background->gameObject()->scene() == &harness.world().persistentScene());
    auto* sound = KTool::Sound::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsPlay());
    EXPECT_FALSE(sound->IsBackgroundPaused());

    // The houses wear the platform of the background the level starts with.
    harness.Step(2);
    // The sprite is read after two more frames, which gives the houses time to take over the
    // background's platform.
    auto* platform = fire->GetGround()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(platform->sprite(), background->BackgroundCurrent()->SpritePlatform());
}

INSTANTIATE_TEST_SUITE_P(
    Progress, StoryScene,
    ::testing::Values(Progress{nullptr, "Level_1", 1, "Background_Day"},
                      Progress{R"({"GameNormal": {"LevelSelect": 2, "LevelCurrent": 2}})", "Level_3", 2,
                               "Background_Day"},
                      Progress{R"({"GameNormal": {"LevelSelect": 40, "LevelCurrent": 40}})", "Level_5", 6,
                               "Background_Desert"}),
    [](const auto& info) {
        // Builds names such as FirstRun_Level_1 and Saved_Level_3. They must differ between cases
        // and use only letters, digits and underscores, so a new case with a level already listed
        // needs another name part.
        return std::string(info.param.file ? "Saved_" : "FirstRun_") + info.param.level;
    });

} // namespace
