/*
 * Exercises the hidden cheat panel from the taps that unlock it to the values it stores. The
 * gesture tests feed taps and simulated time to a HackCode and watch its static completion flag
 * and the button that flag reveals. The panel tests load coins and progress from files in a
 * temporary directory, open a HackMenu over them, type into its fields, and check the stores in
 * memory and then on disk. Nothing moves unless the world is given frames, so each step that
 * animates, loads or saves is followed by enough of them.
 */
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/support/TempDataDir.h"
#include "tool/ui/DebugConsole.h"
#include "ui/animation/MenuAnim.h"
#include "ui/animation/MenuBase.h"
#include "ui/home/HackCode.h"
#include "ui/home/HackMenu.h"

using Tarnwick::UI::Home::HackCode;
using Tarnwick::UI::Home::HackMenu;

namespace {

/// A menu with its show/hide animation, as the home canvas holds them.
Tarnwick::UI::Animation::MenuBase* MakeMenu(engine::World& world, const std::string& name) {
    // The tests keep the result as a plain pointer into the world and never delete it, so it must
    // not be used after that world is gone.
    auto* g = world.CreateGameObject(name);
    g->AddComponent<Tarnwick::UI::Animation::MenuAnim>();
    return g->AddComponent<Tarnwick::UI::Animation::MenuBase>();
}

// Advances the world in steps of 0.05 s, so 1.0 gives 20 frames and 0.05 gives one.
void Frames(engine::World& world, float seconds) {
    // The small slack absorbs float rounding: twenty additions of 0.05f may land just under 1.0,
    // and without it the loop could run one frame too many.
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) world.Frame(0.05f);
}

// --- the gesture ---

struct Gesture {
    // Becomes part of the test's name through the generator below, so it has to be unique in the
    // table and hold only characters gtest accepts in names.
    const char* name;
    /// Taps in order; '.' waits a second.
    const char* taps;
    // The expected state of both the completion flag and the button once the taps have been
    // played.
    bool unlocks;
};

// Builds a home scene in miniature: two menus, the button and a HackCode wired to all three. The
// pointers are set in SetUp and refer to objects in the fixture's own world.
class HackGesture : public ::testing::TestWithParam<Gesture> {
protected:
    void SetUp() override {
        engine::Time::Reset();
        // The flag is static and outlives both the world and the test. It is cleared here and
        // again in TearDown, so that an unlocked gesture cannot leak into the next test or another
        // suite.
        HackCode::isHackComplete = false;
        home = MakeMenu(world, "HomeMenu");
        panel = MakeMenu(world, "HackMenu");
        button = world.CreateGameObject("BtnHackPanel");
        auto* g = world.CreateGameObject("HackCode");
        // The object stays inactive until its three fields are set, so the component is complete
        // when it becomes active.
        g->SetActive(false);
        code = g->AddComponent<HackCode>();
        code->homeMenu = home, code->hackMenu = panel, code->btnHackPanel = button;
        g->SetActive(true);
        // No line here hides the button, so the gesture test's first expectation holds HackCode to
        // having done it by the end of this frame.
        world.Frame(0.05f);
    }
    void TearDown() override { HackCode::isHackComplete = false; }

    // Turns a string into taps and passing time. The tap comes first and its frame after it, so
    // "AA" puts the second tap 0.05 s after the first, and "A.A" puts it 1.05 s after.
    void Play(const char* taps) {
        for (const char* c = taps; *c; ++c) {
            if (*c == 'A') code->OnClick_HackA();
            if (*c == 'B') code->OnClick_HackB();
            // A tap is a frame of a twentieth of a second; a dot a whole second.
            Frames(world, *c == '.' ? 1.0f : 0.05f);
        }
    }

    engine::World world;
    Tarnwick::UI::Animation::MenuBase* home = nullptr;
    Tarnwick::UI::Animation::MenuBase* panel = nullptr;
    engine::GameObject* button = nullptr;
    HackCode* code = nullptr;
};

// Checks the flag and the button together, because the button is the visible effect of the flag
// and the two must agree for accepted and rejected taps alike.
TEST_P(HackGesture, OpensOnlyForTheRightTapsInTime) {
    EXPECT_FALSE(button->activeSelf()) << "hidden until unlocked";
    Play(GetParam().taps);
    EXPECT_EQ(HackCode::isHackComplete, GetParam().unlocks);
    EXPECT_EQ(button->activeSelf(), GetParam().unlocks);
}

// The full pattern is five A taps, then B, A, B, A, B, with a time limit on each phase. In the
// slow case the fifth A comes about 2.2 s after the first and still counts; in "AA...AAABABAB" it
// would come at about 3.2 s, which is too late. A wrong tap spoils only the current try: "AAB"
// followed by the whole pattern unlocks, while "AABAABABAB" never has five A taps in a row.
INSTANTIATE_TEST_SUITE_P(Taps, HackGesture,
                         ::testing::Values(Gesture{"FiveAThenTheAlternation", "AAAAABABAB", true},
                                           Gesture{"SlowTapsStillInsideEachWindow",
                                                   "A.A.AAA"
                                                   "B.A.BAB",
                                                   true},
                                           Gesture{"AFailedTryThenACleanOne",
                                                   "AAB"
                                                   "AAAAABABAB",
                                                   true},
                                           Gesture{"FirstPhaseTooSlow", "AA...AAABABAB", false},
                                           Gesture{"SecondPhaseTooSlow", "AAAAABA...BAB", false},
                                           Gesture{"OneATooFew", "AAAABABAB", false},
                                           Gesture{"BInTheFirstPhase", "AABAABABAB", false},
                                           Gesture{"WrongOrderInTheSecondPhase", "AAAAABAABB", false},
                                           Gesture{"PatternNotFinished", "AAAAABABA", false}),
                         [](const ::testing::TestParamInfo<Gesture>& info) {
                             return std::string(info.param.name);
                         });

// Uses the parameterised fixture through TEST_F, which works as long as the body never calls
// GetParam().
TEST_F(HackGesture, OnceUnlockedTheButtonIsShownOnEveryLaterVisitAndTapsAreIgnored) {
    Play("AAAAABABAB");
    ASSERT_TRUE(HackCode::isHackComplete);
    // The home scene again, after a level.
    engine::World later;
    // A second world stands in for the reloaded scene, so only the static flag links the two
    // visits. The new HackCode gets no menus, as this test needs just the button.
    auto* laterButton = later.CreateGameObject("BtnHackPanel");
    // Starts hidden, so that only the component can be the reason it is shown later.
    laterButton->SetActive(false);
    auto* g = later.CreateGameObject("HackCode");
    g->SetActive(false);
    auto* again = g->AddComponent<HackCode>();
    again->btnHackPanel = laterButton;
    g->SetActive(true);
    later.Frame(0.05f);
    EXPECT_TRUE(laterButton->activeSelf());
    again->OnClick_HackA();
    // With the gesture already complete, an A tap must neither start a new try nor set the timer
    // running.
    EXPECT_FALSE(again->IsHacking());
    EXPECT_EQ(again->TimeHack(), 0.0f) << "no window opens";
}

// Presses the same button handler twice, before and after unlocking, to show that the handler
// checks the flag itself and does not rely on the button being hidden.
TEST_F(HackGesture, ThePanelButtonSwapsTheHomeMenuForThePanel) {
    home->Show(0.0f);
    // Gives the home menu time to finish showing, so the later checks see a settled state.
    Frames(world, 1.0f);
    code->OnClick_OpenHackPanel();
    Frames(world, 0.1f);
    EXPECT_FALSE(panel->IsEnable()) << "locked: the button does nothing";
    EXPECT_TRUE(home->IsEnable());
    Play("AAAAABABAB");
    code->OnClick_OpenHackPanel();
    // A full second lets one menu hide and the other show before either is queried.
    Frames(world, 1.0f);
    EXPECT_TRUE(panel->IsEnable());
    EXPECT_FALSE(home->IsEnable());
}

// --- the panel ---

/// Eighty story levels and twenty in each challenge, as shipped.
std::string Defaults() {
    // Challenge modes list their levels as plain strings, while story levels are objects with a
    // "Name" inside a chapter. Names count from 1 and stored progress from 0, so index 79 stands
    // for Level_80.
    engine::Json levels = engine::Json::array();
    for (int i = 1; i <= 20; ++i) levels.push_back("Level_" + std::to_string(i));
    engine::Json story = engine::Json::array();
    for (int i = 1; i <= 80; ++i) story.push_back({{"Name", "Level_" + std::to_string(i)}});
    return engine::Json({{"GameNormal", {{"Chapters", {{{"Name", "Chapter_1"}, {"Levels", story}}}}}},
                         {"GameHurryUp", {{"Levels", levels}}},
                         {"GameHardest", {{"Levels", levels}}},
                         {"GameLimit", {{"Levels", levels}}}})
        .dump();
}

// Loads both data stores from real files and wires a HackMenu to them by hand. Starting values are
// 250 coins, story level 42 and timed level 3, counted from 0; the other two modes have no saved
// progress.
class HackPanel : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        // Files must exist before the stores are initialised. The key spellings matter: the story
        // uses "LevelCurrent" and the challenge modes "Levelcurrent", and the apply test reads
        // them back in the same form.
        testsupport::WriteText(dir.File("GameData.json"),
                               R"({"GameNormal": {"LevelSelect": 42, "LevelCurrent": 42},
                                   "GameHurryUp": {"Levelcurrent": 3, "LevelSelect": 3}})");
        testsupport::WriteText(dir.File("UserData.json"), R"({"Coin": 250})");
        auto* u = world.CreateGameObject("UserData");
        u->AddComponent<KTool::IoFile::ReadFile>()->path = "UserData.json";
        u->AddComponent<KTool::IoFile::WriteFile>()->path = "UserData.json";
        user = u->AddComponent<Tarnwick::Data::UserData>();
        user->skinPrices = {0, 300, 600, 900};
        user->Init();
        // Loading finishes over later frames, so the world is pumped until the store reports
        // ready. If that fails, the fatal assertion ends SetUp and gtest skips the test body,
        // which would otherwise meet null pointers.
        ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return user->IsInit(); }));
        auto* g = world.CreateGameObject("GameData");
        g->AddComponent<KTool::IoFile::ReadFile>()->path = "GameData.json";
        g->AddComponent<KTool::IoFile::WriteFile>()->path = "GameData.json";
        data = g->AddComponent<Tarnwick::Data::GameData>();
        // The level lists come from here and the saved file carries only progress, so this has to
        // be set before Init().
        data->defaultData = Defaults();
        data->Init();
        ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return data->IsInit(); }));

        home = MakeMenu(world, "HomeMenu");
        auto* m = world.CreateGameObject("HackMenu");
        m->SetActive(false);
        m->AddComponent<Tarnwick::UI::Animation::MenuAnim>();
        menu = m->AddComponent<HackMenu>();
        menu->homeMenu = home;
        // Loops over the addresses of the menu's pointer fields, so each assignment fills in the
        // field itself and not a copy.
        for (auto* field : {&menu->inputCoin, &menu->inputNormal, &menu->inputTimeLimit, &menu->inputTheHell,
                            &menu->inputRopeLimit})
            *field = world.CreateGameObject("Field")->AddComponent<engine::ui::InputField>();
        menu->txtBtnDebugLog = world.CreateGameObject("DebugLog")->AddComponent<engine::ui::Text>();
        m->SetActive(true);
    }
    // Shows the panel and waits until it is enabled. A fatal assertion in a helper leaves only the
    // helper, so the calling test would still carry on.
    void Open() {
        menu->Show(0.0f);
        Frames(world, 1.0f);
        ASSERT_TRUE(menu->IsEnable());
    }
    /// Lets both stores write their files.
    void Settle() {
        // Both halves are needed: a store may have no change left to hand over while its writer is
        // still busy with the file. Call this before File().
        ASSERT_TRUE(testsupport::PumpUntil(world, [&] {
            return !user->IsChange() && !data->IsChange() && !user->Writer()->IsRuning() &&
                   !data->Writer()->IsRuning();
        }));
    }
    engine::Json File(const char* name) { return engine::Json::parse(testsupport::ReadText(dir.File(name))); }

    // Declared before the world so that it is destroyed after it; the directory is still there
    // while the world and its file components are torn down.
    testsupport::TempDataDir dir;
    engine::World world;
    Tarnwick::Data::UserData* user = nullptr;
    Tarnwick::Data::GameData* data = nullptr;
    Tarnwick::UI::Animation::MenuBase* home = nullptr;
    HackMenu* menu = nullptr;
};

// Stored levels count from 0 and shown ones from 1: 42 appears as "43" and 3 as "4". Modes missing
// from the saved file start at 0 and show "1".
TEST_F(HackPanel, ShowsTheCoinsAndEachModesLevelCountingFromOne) {
    Open();
    EXPECT_EQ(menu->inputCoin->text(), "250");
    EXPECT_EQ(menu->inputNormal->text(), "43");
    EXPECT_EQ(menu->inputTimeLimit->text(), "4");
    EXPECT_EQ(menu->inputTheHell->text(), "1");
    EXPECT_EQ(menu->inputRopeLimit->text(), "1");
    EXPECT_EQ(menu->txtBtnDebugLog->text(), "False") << "no console in this scene";
}

// One set of typed field texts with the values expected in the stores. The texts count levels from
// 1, the results from 0.
struct Applied {
    const char* name;
    const char* coin;
    const char* story;
    const char* timeLimit;
    const char* theHell;
    const char* ropeLimit;
    int coinAfter, storyAfter, timeLimitAfter, theHellAfter, ropeLimitAfter; // levels counted from 0
};

// Adds a parameter to the existing panel fixture, so the plain and the parameterised tests share
// one SetUp.
class HackPanelApply : public HackPanel, public ::testing::WithParamInterface<Applied> {};

// Follows one Apply through three stages: the stores in memory at once, the files after Settle(),
// and the return to the home menu after a second of frames.
TEST_P(HackPanelApply, SetsTheCoinsAndOpensEachModeWithinItsLevels) {
    const Applied& p = GetParam();
    Open();
    menu->inputCoin->SetText(p.coin);
    menu->inputNormal->SetText(p.story);
    menu->inputTimeLimit->SetText(p.timeLimit);
    menu->inputTheHell->SetText(p.theHell);
    menu->inputRopeLimit->SetText(p.ropeLimit);
    menu->OnClick_Apply();
    EXPECT_EQ(user->Coin(), p.coinAfter);
    EXPECT_EQ(data->GameNormal().LevelCurrent(), p.storyAfter);
    EXPECT_EQ(data->GameNormal().LevelSelect(), p.storyAfter);
    EXPECT_EQ(data->GameHurryUp().LevelCurrent(), p.timeLimitAfter);
    EXPECT_EQ(data->GameHardest().LevelCurrent(), p.theHellAfter);
    EXPECT_EQ(data->GameLimit().LevelCurrent(), p.ropeLimitAfter);
    EXPECT_EQ(data->GameLimit().LevelSelect(), p.ropeLimitAfter);
    Settle();
    EXPECT_EQ(File("UserData.json")["Coin"], p.coinAfter) << "saved";
    engine::Json progress = File("GameData.json");
    EXPECT_EQ(progress["GameNormal"]["LevelCurrent"], p.storyAfter);
    EXPECT_EQ(progress["GameHurryUp"]["Levelcurrent"], p.timeLimitAfter);
    EXPECT_EQ(progress["GameHardest"]["Levelcurrent"], p.theHellAfter);
    EXPECT_EQ(progress["GameLimit"]["Levelcurrent"], p.ropeLimitAfter);
    Frames(world, 1.0f);
    EXPECT_FALSE(menu->IsEnable());
    EXPECT_TRUE(home->IsEnable()) << "back home";
}

// A typed level loses one and is then held within its mode: "71" gives 70, "500" gives 79 in the
// 80-level story, and "21" gives 19 in a 20-level challenge. "0" stays at 0 instead of going to
// -1. Text that is no whole number, such as "3x" or an empty field, counts as 0, and so do
// negative coins. The "10" case starts from stored level 42 and ends at 9, so Apply may lower
// progress too.
INSTANTIATE_TEST_SUITE_P(
    Fields, HackPanelApply,
    ::testing::Values(
        Applied{"LevelsInRange", "1234", "71", "5", "12", "20", 1234, 70, 4, 11, 19},
        Applied{"ZeroOpensTheFirstLevel", "0", "0", "0", "0", "0", 0, 0, 0, 0, 0},
        Applied{"PastTheEndOpensTheLastLevel", "99", "500", "21", "999999", "21", 99, 79, 19, 19, 19},
        Applied{"ALowerStoryLevelLowersProgress", "250", "10", "4", "1", "1", 250, 9, 3, 0, 0},
        Applied{"NegativeAndUnreadableCountAsZero", "-40", "abc", "", "3x", "-7", 0, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<Applied>& info) { return std::string(info.param.name); });

// Types values that differ from the stored 250 and 42 and would show up if Close applied them.
TEST_F(HackPanel, CloseChangesNothing) {
    Open();
    menu->inputCoin->SetText("9999");
    menu->inputNormal->SetText("1");
    menu->OnClick_Close();
    EXPECT_EQ(user->Coin(), 250);
    EXPECT_EQ(data->GameNormal().LevelCurrent(), 42);
    Frames(world, 1.0f);
    EXPECT_TRUE(home->IsEnable());
}

// Goes through two rounds, switching the console on and then off, to show that the button changes
// only its own label until Apply passes the choice on.
TEST_F(HackPanel, TheToggleFlipsOnlyOnApplyShowsTheConsoleWithTheLog) {
    auto* c = world.CreateGameObject("DebugConsole");
    c->SetActive(false);
    auto* console = c->AddComponent<KTool::UI::DebugConsole>();
    auto* panelObject = world.CreateGameObject("Panel", c->transform());
    console->panel = panelObject;
    console->txtLog = panelObject->AddComponent<engine::ui::Text>();
    c->SetActive(true);
    world.Frame(0.05f);
    EXPECT_FALSE(panelObject->activeSelf()) << "hidden at start";

    Open();
    ASSERT_EQ(menu->txtBtnDebugLog->text(), "False");
    menu->OnClick_DebugLog();
    EXPECT_EQ(menu->txtBtnDebugLog->text(), "True");
    EXPECT_FALSE(console->IsVisible()) << "nothing changes before Apply";
    // Logged while the console is still hidden, yet expected in its text after Apply, so opening
    // the console has to include earlier lines.
    engine::Log::Info("a line for the console");
    menu->OnClick_Apply();
    EXPECT_TRUE(console->IsVisible());
    EXPECT_TRUE(panelObject->activeSelf());
    world.Frame(0.05f);
    EXPECT_NE(console->txtLog->text().find("I a line for the console"), std::string::npos);
    engine::Log::Warning("a later warning");
    world.Frame(0.05f);
    EXPECT_NE(console->txtLog->text().find("W a later warning"), std::string::npos) << "follows the log";

    // Lets the panel finish closing after Apply before it is opened a second time.
    Frames(world, 1.0f);
    Open();
    EXPECT_EQ(menu->txtBtnDebugLog->text(), "True") << "the panel shows the console's state";
    menu->OnClick_DebugLog();
    menu->OnClick_Apply();
    EXPECT_FALSE(console->IsVisible());
    EXPECT_FALSE(panelObject->activeSelf());
}

TEST(DebugConsoleLines, KeepsTheNewestLinesOldestFirst) {
    engine::World world;
    engine::Log::Clear();
    auto* console = world.CreateGameObject("DebugConsole")->AddComponent<KTool::UI::DebugConsole>();
    console->lineCount = 3;
    for (int i = 1; i <= 5; ++i) engine::Log::Error("line " + std::to_string(i));
    EXPECT_EQ(console->Lines(), "E line 3\nE line 4\nE line 5");
    engine::Log::Clear();
}

// Covers the two text readers directly. ReadNumber takes the whole text or nothing: "4 2" is 0,
// not 4, and so is a value that does not fit.
TEST(HackMenuRead, NumbersAndTheToggle) {
    EXPECT_EQ(HackMenu::ReadNumber("42"), 42);
    EXPECT_EQ(HackMenu::ReadNumber("-3"), -3);
    EXPECT_EQ(HackMenu::ReadNumber("4 2"), 0);
    EXPECT_EQ(HackMenu::ReadNumber("99999999999"), 0) << "too large to read";
    bool ok = true;
    EXPECT_TRUE(HackMenu::ReadBool("TRUE", &ok));
    EXPECT_TRUE(ok);
    // "False" and "yes" both return false; only the flag tells a valid answer from unreadable
    // text.
    EXPECT_FALSE(HackMenu::ReadBool("False", &ok));
    EXPECT_TRUE(ok);
    EXPECT_FALSE(HackMenu::ReadBool("yes", &ok));
    EXPECT_FALSE(ok);
}

} // namespace
