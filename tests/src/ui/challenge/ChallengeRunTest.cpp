// The challenges as a player reaches them: a progress file at story level 70, the home screen's challenge
// menu, and in each challenge one level won and the next one lost.
// With LIFELINE_SHOT_DIR set it runs in four languages at three screen sizes and saves the menu, the HUD and
// both endings of every mode there.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "data/GameData.h"
#include "engine/core/Json.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"
#include "game/GameControlChallenge.h"
#include "game/human/HumanManager.h"
#include "game/rope/RopeControl.h"
#include "src/support/ChallengeRoutes.h"
#include "src/support/TempDataDir.h"
#include "ui/challenge/ChallengeMenu.h"
#include "ui/game/PopComplete.h"
#include "ui/game/PopFail.h"
#include "ui/home/HomeMenu.h"

namespace {

using engine::Vec2;
using Tarnwick::Game::GameControl;
using Tarnwick::Game::GameState;
using Tarnwick::UI::Challenge::ChallengeMenu;

// One run of the suite: the language and the window size in pixels, which also form the test name
// and the screenshot file names.
struct Screen {
    std::string language; // system language code
    int width, height;
};

std::vector<Screen> Screens() {
    // Without the variable there is a single small English run. With it, four languages at three
    // sizes give twelve. The variable is read when the tests are registered, so setting it during
    // a run adds no cases.
    if (!std::getenv("LIFELINE_SHOT_DIR")) return {{"en", 180, 320}};
    std::vector<Screen> all;
    for (const char* language : {"en", "de", "ar", "ja"})
        for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 1170}, std::pair{768, 1024}})
            all.push_back({language, w, h});
    return all;
}

/// A mode as the menu and the level files name it.
struct Mode {
    const char* scene; // scene, folder and button in the menu
    const char* store; // its record in the progress file
};
// The order counts: the first entry is the one played from the intro, and the visit where the new
// marks are still expected.
const Mode modes[] = {{"HurryUp", "GameHurryUp"}, {"Hardest", "GameHardest"}, {"Limit", "GameLimit"}};

// Walks down one name at a time and gives null as soon as a step is not found, so callers check
// just the end result. The search does not stop at a match, so of several children with the same
// name the last one wins. An empty path returns the start object.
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

class ChallengeRun : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        // Language and progress file are put in place before the harness is built, so the game
        // starts up with both. Story level 70 is the threshold of the last challenge, so all three
        // are open.
        engine::Device::SetSystemLanguageOverride(engine::Locale{GetParam().language, ""});
        engine::Prefs::Reload();
        testsupport::WriteText(dir.File("GameData.json"),
                               R"({"GameNormal": {"LevelSelect": 70, "LevelCurrent": 70},
                                   "GameHurryUp": {"NewUnlock": true}, "GameHardest": {"NewUnlock": true},
                                   "GameLimit": {"NewUnlock": true}})");
        engine::ApplicationOptions options;
        options.width = GetParam().width, options.height = GetParam().height;
        options.audio = false;
        // Frames are drawn only where they are saved.
        options.render = std::getenv("LIFELINE_SHOT_DIR") != nullptr;
        harness = std::make_unique<engine::Harness>(options);
        ASSERT_TRUE(harness->ok()) << harness->error();
    }
    void TearDown() override {
        // The game is shut down first, while its language override and data directory still exist.
        harness.reset();
        engine::Device::SetSystemLanguageOverride(std::nullopt);
    }

    void Shot(const std::string& what) {
        const char* to = std::getenv("LIFELINE_SHOT_DIR");
        if (!to) return;
        const Screen& s = GetParam();
        // A frame is drawn with the current state before it is saved. A German run on the narrow
        // screen gives, for example, de_540x1170_menu_first_visit.png. Without the variable this
        // step is skipped as well, so such runs are one frame shorter per shot.
        harness->Step(1);
        harness->Screenshot(std::string(to) + "/" + s.language + "_" + std::to_string(s.width) + "x" +
                            std::to_string(s.height) + "_" + what + ".png");
    }
    template <typename T>
    T* Find() {
        return harness->world().FindObjectOfType<T>();
    }
    void Tap(engine::GameObject* widget) {
        ASSERT_NE(widget, nullptr);
        // The widget's position is used directly as the pointer position. Press and release fall
        // in separate frames, so the interface sees them one after the other.
        const engine::Vec3 p = widget->transform()->position();
        harness->PointerDown({p.x, p.y});
        harness->Step(1);
        harness->PointerUp({p.x, p.y});
        harness->Step(1);
    }
    Vec2 Middle() const { return {GetParam().width * 0.5f, GetParam().height * 0.5f}; }

    /// Home, then its challenge menu.
    ChallengeMenu* OpenChallenges(bool fromIntro) {
        std::string error;
        // The checks in this function are EXPECTs because an ASSERT returns without a value, which
        // a function returning a pointer does not allow.
        EXPECT_TRUE(harness->LoadScene(fromIntro ? "Intro" : "Home", &error)) << error;
        EXPECT_TRUE(harness->StepUntil(
            [&] {
                auto* home = Find<Tarnwick::UI::Home::HomeMenu>();
                return home && home->IsEnable();
            },
            900));
        // A menu counts as enabled from the start of its show animation, when its buttons still
        // swallow taps. The extra 40 frames let the animation end before the tap.
        harness->Step(40);
        auto* home = Find<Tarnwick::UI::Home::HomeMenu>();
        Tap(Child(home->gameObject(), {"Panel", "Challenge"}));
        auto* menu = harness->world().FindObjectOfType<ChallengeMenu>(true);
        EXPECT_TRUE(harness->StepUntil([&] { return menu && menu->IsEnable(); }, 120));
        harness->Step(40);
        return menu;
    }
    /// Taps a mode in the menu and waits for its level to run.
    Tarnwick::Game::GameControlChallenge* Play(ChallengeMenu* menu, const Mode& mode) {
        Tap(Child(menu->gameObject(), {"Panel", mode.scene}));
        EXPECT_TRUE(harness->StepUntil(
            [&] {
                // Gives other threads real time to work while frames are stepped much faster than
                // real time. At 0.3 ms each, 3000 polls wait at least 0.9 s.
                std::this_thread::sleep_for(std::chrono::microseconds(300));
                // The scene name is compared first, so a control left from an earlier scene cannot
                // pass for the new one.
                return engine::SceneManager::ActiveSceneName() == mode.scene && GameControl::Instance() &&
                       GameControl::Instance()->State() == GameState::Run;
            },
            3000))
            << mode.scene << " starts";
        harness->Step(20);
        // Null when the running control is not a challenge control; the callers assert on that.
        return dynamic_cast<Tarnwick::Game::GameControlChallenge*>(GameControl::Instance());
    }
    /// Drags the rope along the points onto the safe house and lets go.
    bool LayRope(const std::vector<Vec2>& through) {
        DrawRope::RopeControl* rope = GameControl::Instance()->GetRopeControl();
        // The drag starts where the rope's loose end lies now, in world coordinates. These are
        // turned into screen points at the press and again at the release, so each uses the view
        // of its own moment.
        Vec2 at = rope->RopeNutPosition();
        harness->PointerDown(harness->WorldToScreen(at));
        harness->Step();
        for (Vec2 p : through) harness->DragWorld(at, p);
        harness->DragWorld(at, rope->EndPoint());
        harness->Step(10);
        harness->PointerUp(harness->WorldToScreen(at));
        harness->Step(5);
        // Read a few frames after letting go, so it tells whether the rope stayed attached and not
        // just whether the pointer got there.
        return rope->RopeComplete();
    }
    // Declared before the harness, so the data directory outlives the game that writes to it.
    testsupport::TempDataDir dir;
    std::unique_ptr<engine::Harness> harness;
};

TEST_P(ChallengeRun, EveryChallengeOpensAtStory70AndOneLevelOfEachIsWonAndTheNextLost) {
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.scene);
        // Comparing addresses works because the loop variable is a reference into the array; a
        // copy would never match.
        const bool first = &mode == &modes[0];
        // The same game runs on through the three modes, so progress and seen marks carry over
        // from one to the next. Only the first round goes through the intro.
        ChallengeMenu* menu = OpenChallenges(first);
        ASSERT_NE(menu, nullptr);
        // A lock icon may be unset in the scene, so it is checked only where it exists.
        for (auto* lock : {&menu->icon_Lock_TimeLimit, &menu->icon_Lock_TheHell, &menu->icon_Lock_RopeLimit})
            if (*lock) {
                EXPECT_FALSE((*lock)->activeSelf()) << "all three open at story level 70";
            }
        if (first) {
            EXPECT_TRUE(menu->icon_Warning_TimeLimit->activeSelf()) << "new";
            EXPECT_TRUE(menu->icon_Warning_TheHell->activeSelf());
            EXPECT_TRUE(menu->icon_Warning_RopeLimit->activeSelf());
            EXPECT_EQ(menu->txtProccess_HurryUp->text(), "0/20");
            Shot("menu_first_visit");
        } else {
            EXPECT_FALSE(menu->icon_Warning_TimeLimit->activeSelf()) << "the mark shows once";
        }

        // The first level, won along its route.
        auto* control = Play(menu, mode);
        ASSERT_NE(control, nullptr);
        // A route is a list of parts, each with the points for one rope. An empty list means no
        // route is known, and the level could not be played.
        const auto route = testsupport::ChallengeRoute(std::string(mode.scene) + "/Level_1");
        ASSERT_FALSE(route.empty());
        for (size_t part = 0; part < route.size(); ++part) {
            SCOPED_TRACE("part " + std::to_string(part));
            if (part > 0) harness->Step(60); // the camera climbs to the new part
            ASSERT_TRUE(LayRope(route[part]));
            // The progress text is remembered before the pointer goes down, because a change in it
            // is the sign that this part is done.
            const std::string shown = control->ProccessText();
            harness->PointerDown(Middle());
            harness->Step(30);
            if (part == 0) Shot(std::string(mode.scene) + "_hud");
            // On the last part a changed text is not enough to stop waiting: the level has to
            // leave the Run state. With two parts, the first ends on the text and the second on
            // the state.
            const bool last = part + 1 == route.size();
            ASSERT_TRUE(harness->StepUntil(
                [&] {
                    return control->State() != GameState::Run || (!last && control->ProccessText() != shown);
                },
                60 * 60));
            harness->PointerUp(Middle());
            // Leaving Run before the last part would mean the level ended too early, so the next
            // rope could not be laid.
            if (!last) {
                ASSERT_EQ(control->State(), GameState::Run);
            }
        }
        auto* complete = harness->world().FindObjectOfType<Tarnwick::UI::Game::PopComplete>(true);
        ASSERT_NE(complete, nullptr);
        ASSERT_TRUE(harness->StepUntil([&] { return complete->IsEnable(); }, 60 * 15)) << "won";
        // The long wait matters only for the picture, so runs without screenshots take a single
        // frame here.
        harness->Step(std::getenv("LIFELINE_SHOT_DIR") ? 660 : 1); // the stars, coins and buttons settle
        Shot(std::string(mode.scene) + "_won");
        EXPECT_EQ(control->GetPassLevelStatus(), VantorNetWork::PassLevelStatus::Pass);

        // The second level, lost: along its careless route the people meet a hazard.
        menu = OpenChallenges(false);
        ASSERT_NE(menu, nullptr);
        control = Play(menu, mode);
        ASSERT_NE(control, nullptr);
        // The index counts from 0, so 1 is the second level: the win just made has moved the
        // challenge on.
        EXPECT_EQ(control->LevelIndex(), 1);
        const auto careless = testsupport::ChallengeRoute(std::string(mode.scene) + "/Level_2/lost");
        ASSERT_FALSE(careless.empty()) << "every challenge's second level has a careless route";
        // The state is tested before each part because the careless route may end the level before
        // its last rope.
        for (size_t part = 0; part < careless.size() && control->State() == GameState::Run; ++part) {
            if (part > 0) harness->Step(60);
            ASSERT_TRUE(LayRope(careless[part]));
            harness->PointerDown(Middle());
            const std::string shown = control->ProccessText();
            const bool last = part + 1 == careless.size();
            ASSERT_TRUE(harness->StepUntil(
                [&] {
                    return control->State() != GameState::Run || (!last && control->ProccessText() != shown);
                },
                60 * 60));
            // After the last part the pointer stays down until the end of the level has been
            // confirmed, and is released below.
            if (!last) harness->PointerUp(Middle());
        }
        ASSERT_TRUE(harness->StepUntil([&] { return control->State() != GameState::Run; }, 60 * 30));
        harness->PointerUp(Middle());
        EXPECT_EQ(control->GetPassLevelStatus(), VantorNetWork::PassLevelStatus::Fail);
        auto* fail = harness->world().FindObjectOfType<Tarnwick::UI::Game::PopFail>(true);
        ASSERT_NE(fail, nullptr);
        // The popup comes some time after the level is lost, so it is awaited for up to 300
        // frames, then given 60 more to settle for the picture.
        ASSERT_TRUE(harness->StepUntil([&] { return fail->IsEnable(); }, 60 * 5));
        harness->Step(60);
        Shot(std::string(mode.scene) + "_lost");
    }
    auto* data = Tarnwick::Data::GameData::Instance();
    // One level won in each mode gives 1, and the loss that followed must not have raised it.
    EXPECT_EQ(data->GameHurryUp().LevelCurrent(), 1);
    EXPECT_EQ(data->GameHardest().LevelCurrent(), 1);
    EXPECT_EQ(data->GameLimit().LevelCurrent(), 1);
}

/// How far down a label's glyphs reach on the screen (y up), marks below the line and outline included.
float InkBottom(engine::ui::Text& text) {
    auto* rect = text.GetComponent<engine::ui::RectTransform>();
    const engine::Rect local = rect->rect();
    const engine::Rect screen = engine::ui::ScreenRectOf(*rect);
    const engine::ui::TextLayout& layout = text.Layout();
    // Two scales are in play. This one turns the label's own units into screen pixels, while
    // PixelScale turns those units into the pixels the layout is measured in. Layout sizes are
    // therefore divided by PixelScale before they are added up.
    const float perUnit = screen.height / local.height;
    const float pixels = text.PixelScale();
    const float block = layout.height / pixels;
    const float below = (layout.overflowBottom + std::fabs(text.effectDistance().y) * pixels) / pixels;
    // Goes down from the top edge: the free space above the text, the text block, then what hangs
    // below it. With a box of 100 units shown 200 pixels high, a block of 60, an anchor share of
    // 0.5 and 5 below, that is (20 + 60 + 5) * 2 = 170 pixels under the top.
    return screen.yMax() -
           ((local.height - block) * engine::ui::AnchorDown(text.alignment()) + block + below) * perUnit;
}

// A fixture of its own, so the layout test gets its own list of screens while reusing the setup
// and menu helpers of the run.
class ChallengeMenuLayout : public ChallengeRun {};

TEST_P(ChallengeMenuLayout, TheTitleClearsTheFirstRowAndEveryRowsTextFits) {
    ChallengeMenu* menu = OpenChallenges(true);
    ASSERT_NE(menu, nullptr);
    auto* title = Child(menu->gameObject(), {"Panel", "Title"});
    ASSERT_NE(title, nullptr);
    auto* titleText = title->GetComponent<engine::ui::Text>();
    ASSERT_NE(titleText, nullptr);
    auto* first = Child(menu->gameObject(), {"Panel", "HurryUp"});
    ASSERT_NE(first, nullptr);
    const float rowTop = engine::ui::ScreenRectOf(*first->GetComponent<engine::ui::RectTransform>()).yMax();
    // With y pointing up, the title is clear of the row when its lowest ink is at or above the
    // row's top edge.
    EXPECT_GE(InkBottom(*titleText), rowTop) << titleText->text() << " runs into the first row";
    for (const Mode& mode : modes)
        for (const char* part : {"Name", "Proccess"}) {
            auto* g = Child(menu->gameObject(), {"Panel", mode.scene, part});
            ASSERT_NE(g, nullptr) << mode.scene << "/" << part;
            auto* text = g->GetComponent<engine::ui::Text>();
            // The layout itself reports whether the text fits its box. The text is printed on
            // failure because it differs by language.
            EXPECT_TRUE(text->Layout().fits) << text->text() << " spills out of " << mode.scene;
        }
}

// These screens are fixed and run with or without the screenshot variable. They mix three
// languages with both squat and tall windows, since either the wording or the shape can cause an
// overlap.
INSTANTIATE_TEST_SUITE_P(Screens, ChallengeMenuLayout,
                         ::testing::Values(Screen{"de", 768, 1024}, Screen{"de", 1080, 2340},
                                           Screen{"ar", 768, 1024}, Screen{"ar", 1080, 1920},
                                           Screen{"ar", 1080, 2340}, Screen{"ja", 540, 1170}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             // Language and size together, such as ar_1080x2340, keep the names
                             // unique and within the letters, digits and underscores googletest
                             // accepts.
                             return info.param.language + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

INSTANTIATE_TEST_SUITE_P(Screens, ChallengeRun, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return info.param.language + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
