// The developer panel in the running game: unlocked by its gesture on the home title, it sets the coins and
// opens levels, and its console follows the player into a level.
// With LIFELINE_SHOT_DIR set it saves the panel, the home screen after Apply and the console in play there.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/GameControl.h"
#include "src/support/TempDataDir.h"
#include "tool/ui/DebugConsole.h"
#include "ui/challenge/ChallengeMenu.h"
#include "ui/home/BtnCoin.h"
#include "ui/home/HackCode.h"
#include "ui/home/HackMenu.h"
#include "ui/home/HomeMenu.h"

namespace {

using Tarnwick::UI::Home::HackCode;
using Tarnwick::UI::Home::HackMenu;
using Tarnwick::UI::Home::HomeMenu;

// Follows the names downwards, one level of children per name. A missing step, or a null start,
// gives null, so calls can be chained and checked once at the end. When siblings share a name the
// last one is taken, and an empty path returns the starting object.
engine::GameObject* Child(engine::GameObject* g, std::initializer_list<const char*> path) {
    for (const char* name : path) {
        if (!g) return nullptr;
        engine::GameObject* next = nullptr;
        for (engine::Transform* c : g->transform()->children())
            if (c->gameObject()->name() == name) next = c->gameObject();
        g = next;
    }
    return g;
}

struct Screen {
    std::string language; // system language code
    int width, height;
};

// Without the picture folder there is a single small English screen, which keeps ordinary runs
// short. With it there are two languages times three shapes, six in total. The list is built when
// the tests are registered, so the variable must be set before the program starts.
std::vector<Screen> Screens() {
    if (!std::getenv("LIFELINE_SHOT_DIR")) return {{"en", 540, 960}};
    std::vector<Screen> all;
    for (const char* language : {"en", "ar"})
        for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 1170}, std::pair{768, 1024}})
            all.push_back({language, w, h});
    return all;
}

class HackPanelRun : public ::testing::TestWithParam<Screen> {
protected:
    // The unlock flag is static and would carry over from an earlier test, so it is cleared first.
    // The language override and the save file must be in place before the harness starts the game.
    // LevelCurrent 4 is an index, which the panel later shows as 5.
    void SetUp() override {
        HackCode::isHackComplete = false;
        engine::Device::SetSystemLanguageOverride(engine::Locale{GetParam().language, ""});
        engine::Prefs::Reload();
        testsupport::WriteText(dir.File("GameData.json"),
                               R"({"GameNormal": {"LevelSelect": 4, "LevelCurrent": 4}})");
        engine::ApplicationOptions options;
        options.width = GetParam().width, options.height = GetParam().height;
        options.audio = false;
        // Frames are drawn only where they are saved.
        options.render = std::getenv("LIFELINE_SHOT_DIR") != nullptr;
        harness = std::make_unique<engine::Harness>(options);
        ASSERT_TRUE(harness->ok()) << harness->error();
    }
    // The harness is destroyed here explicitly, so the game has ended before the flag and the
    // language override are put back.
    void TearDown() override {
        harness.reset();
        HackCode::isHackComplete = false;
        engine::Device::SetSystemLanguageOverride(std::nullopt);
    }
    // Does nothing without the folder. Otherwise it steps one frame, so that the latest state is
    // drawn, and saves a name such as devpanel_en_540x1170_panel_filled.png.
    void Shot(const std::string& what) {
        const char* to = std::getenv("LIFELINE_SHOT_DIR");
        if (!to) return;
        harness->Step(1);
        const Screen& s = GetParam();
        harness->Screenshot(std::string(to) + "/devpanel_" + s.language + "_" + std::to_string(s.width) +
                            "x" + std::to_string(s.height) + "_" + what + ".png");
    }
    // Uses the widget's own position as the pointer position, so the tap goes through the normal
    // input path and can be blocked by whatever lies on top. Press and release fall in separate
    // frames. A failed ASSERT leaves only this helper: the test is marked as failed but the caller
    // goes on.
    void Tap(engine::GameObject* widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->activeInHierarchy()) << widget->name();
        const engine::Vec3 p = widget->transform()->position();
        harness->PointerDown({p.x, p.y});
        harness->Step(1);
        harness->PointerUp({p.x, p.y});
        harness->Step(1);
    }
    /// Taps a field, clears it and types the text.
    void Type(engine::ui::InputField* field, const std::string& text) {
        Tap(field->gameObject());
        // Backspace removes the character before the caret, so the caret is moved to the end each
        // time. The limit of 12 ends the loop if the field refuses to empty.
        for (int i = 0; i < 12 && !field->text().empty(); ++i) {
            field->SetCaretPosition(static_cast<int>(field->text().size()));
            harness->PressKey(SDLK_BACKSPACE);
            harness->Step(1);
        }
        harness->TypeText(text);
        harness->Step(1);
        // Return ends the editing, so the next tap starts on a field that is no longer being typed
        // into.
        harness->PressKey(SDLK_RETURN);
        harness->Step(2);
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a
    // failure the result may be null, so the caller has to check it.
    HomeMenu* OpenHome() {
        std::string error;
        EXPECT_TRUE(harness->LoadScene("Intro", &error)) << error;
        EXPECT_TRUE(harness->StepUntil(
            [&] {
                auto* home = harness->world().FindObjectOfType<HomeMenu>();
                return home && home->IsEnable();
            },
            900));
        harness->Step(40);
        return harness->world().FindObjectOfType<HomeMenu>();
    }

    testsupport::TempDataDir dir;
    std::unique_ptr<engine::Harness> harness;
};

// Walks one player's path without restarting: gesture, panel, Apply, home, challenge menu, a level
// and home again. Later checks depend on the earlier steps, for example the level opened from the
// challenge menu is the one typed into the panel.
TEST_P(HackPanelRun, TheGestureOpensThePanelThatSetsCoinsAndOpensLevels) {
    HomeMenu* home = OpenHome();
    ASSERT_NE(home, nullptr);
    engine::GameObject* panel = Child(home->gameObject(), {"Panel"});
    engine::GameObject* button = Child(panel, {"BtnHackPanel"});
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeSelf()) << "hidden until the gesture";
    engine::GameObject* a = Child(panel, {"HackA"});
    engine::GameObject* b = Child(panel, {"HackB"});
    // The gesture is ten taps in order: A five times, then B, A, B, A, B. The flag and the button
    // are checked only after the last one.
    for (int i = 0; i < 5; ++i) Tap(a);
    for (engine::GameObject* g : {b, a, b, a, b}) Tap(g);
    ASSERT_TRUE(HackCode::isHackComplete);
    ASSERT_TRUE(button->activeSelf());
    Shot("home_unlocked");

    Tap(button);
    auto* menu = harness->world().FindObjectOfType<HackMenu>(true);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(harness->StepUntil([&] { return menu->IsEnable(); }, 120));
    harness->Step(40);
    EXPECT_FALSE(home->IsEnable());
    // The saved index is 4 and the panel counts from 1, so the field opens with 5.
    EXPECT_EQ(menu->inputNormal->text(), "5");
    Type(menu->inputCoin.get(), "4321");
    Type(menu->inputNormal.get(), "75");
    Type(menu->inputTimeLimit.get(), "7");
    // Beyond the end on purpose, to see that Apply limits the value to the last level.
    Type(menu->inputTheHell.get(), "99");
    Type(menu->inputRopeLimit.get(), "3");
    Tap(Child(menu->gameObject(), {"Panel", "Box", "DebugLog", "Toggle"}));
    // The label changes with the tap itself. The console is looked for only after Apply.
    EXPECT_EQ(menu->txtBtnDebugLog->text(), "True");
    Shot("panel_filled");
    Tap(Child(menu->gameObject(), {"Panel", "Box", "Apply"}));
    harness->Step(60);
    EXPECT_TRUE(home->IsEnable()) << "back home";

    auto* user = Tarnwick::Data::UserData::Instance();
    auto* data = Tarnwick::Data::GameData::Instance();
    EXPECT_EQ(user->Coin(), 4321);
    // Typed numbers count from 1 and stored ones from 0: 75 becomes 74, 7 becomes 6 and 3 becomes
    // 2. The 99 is held at the last of twenty levels, index 19.
    EXPECT_EQ(data->GameNormal().LevelCurrent(), 74);
    EXPECT_EQ(data->GameHurryUp().LevelCurrent(), 6);
    EXPECT_EQ(data->GameHardest().LevelCurrent(), 19) << "the last level of twenty";
    EXPECT_EQ(data->GameLimit().LevelCurrent(), 2);
    auto* coins = harness->world().FindObjectOfType<Tarnwick::UI::Home::BtnCoin>();
    ASSERT_NE(coins, nullptr);
    harness->Step(30);
    // Kept for the comparison made later inside the level, which shows that the same console
    // survives the change of scene.
    KTool::UI::DebugConsole* console = KTool::UI::DebugConsole::Registered();
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->IsVisible());
    Shot("home_after_apply");

    // The challenge menu shows the levels opened.
    home->OnClick_Challenge();
    auto* challenges = harness->world().FindObjectOfType<Tarnwick::UI::Challenge::ChallengeMenu>(true);
    ASSERT_TRUE(harness->StepUntil([&] { return challenges->IsEnable(); }, 120));
    harness->Step(40);
    // The menu shows the stored index as the number of levels done, so opening level 7 reads as 6
    // of 20.
    EXPECT_EQ(challenges->txtProccess_HurryUp->text(), "6/20");
    EXPECT_EQ(challenges->txtProccess_Limit->text(), "2/20");
    Shot("challenges_opened");

    // Into the time-limit level the panel opened: the console and its log come along.
    Tap(Child(challenges->gameObject(), {"Panel", "HurryUp"}));
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            // Frames that are not drawn pass very quickly. The pause makes the 3000 steps last at
            // least 0.9 seconds of real time, which gives work outside the frame loop a chance to
            // finish.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            auto* control = Tarnwick::Game::GameControl::Instance();
            // The scene's name is tested as well as the state, so the wait cannot end before the
            // time-limit scene is the active one.
            return engine::SceneManager::ActiveSceneName() == "HurryUp" && control &&
                   control->State() == Tarnwick::Game::GameState::Run;
        },
        3000));
    // Index 6 is the level typed as 7, so the menu opened the level that the panel had set.
    EXPECT_EQ(Tarnwick::Game::GameControl::Instance()->LevelIndex(), 6);
    harness->Step(30);
    ASSERT_EQ(KTool::UI::DebugConsole::Registered(), console) << "one console for the run";
    EXPECT_TRUE(console->IsVisible());
    // Looks for a line logged on entering the level, so a console that is visible but no longer
    // receives the log would fail.
    EXPECT_NE(console->txtLog->text().find("level ready"), std::string::npos) << console->txtLog->text();
    Shot("console_in_play");

    // Home again: the panel's button is still there.
    std::string error;
    ASSERT_TRUE(harness->LoadScene("Home", &error)) << error;
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            auto* again = harness->world().FindObjectOfType<HomeMenu>();
            return again && again->IsEnable();
        },
        900));
    // Looked up afresh, because the earlier home pointer belongs to a scene that has since been
    // replaced.
    HomeMenu* again = harness->world().FindObjectOfType<HomeMenu>();
    // No gesture was made on this screen, so the button can only be active because the static
    // unlock flag lasts across scenes.
    EXPECT_TRUE(Child(again->gameObject(), {"Panel", "BtnHackPanel"})->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, HackPanelRun, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             // Gives names such as en_540x960. Language and size together tell the
                             // screens apart, as test names must be unique.
                             return info.param.language + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
