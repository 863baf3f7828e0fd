/*
 * Tests the challenge menu against a real GameData store that reads and writes a file in a
 * temporary directory. Progress writes that file and waits for the store to load it; MakeMenu then
 * builds the menu with its popups, texts and marks, shows it and lets it settle. That order
 * matters, because the menu fills its texts from the store. The tests call the click handlers
 * directly and look at which play event fired, which popup was shown and what was saved.
 */
#include <gtest/gtest.h>

#include <optional>

#include "data/GameData.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationManager.h"
#include "src/support/TempDataDir.h"
#include "tool/ui/PopupMessage.h"
#include "ui/animation/MenuAnim.h"
#include "ui/challenge/ChallengeMenu.h"

using Tarnwick::UI::Challenge::ChallengeMenu;

namespace {

/// Twenty levels in each challenge, as shipped.
std::string Defaults() {
    engine::Json levels = engine::Json::array();
    for (int i = 1; i <= 20; ++i) levels.push_back("Level_" + std::to_string(i));
    // Story levels are objects with a name, while the challenges list plain strings. Eighty of
    // them cover story level 70, the highest one used here.
    engine::Json story = engine::Json::array();
    for (int i = 1; i <= 80; ++i) story.push_back({{"Name", "Level_" + std::to_string(i)}});
    return engine::Json({{"GameNormal", {{"Chapters", {{{"Name", "Chapter_1"}, {"Levels", story}}}}}},
                         {"GameHurryUp", {{"Levels", levels}}},
                         {"GameHardest", {{"Levels", levels}}},
                         {"GameLimit", {{"Levels", levels}}}})
        .dump();
}

class ChallengeMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        // The expected messages and titles below are English, so the language must not depend on
        // the machine running the test.
        engine::Device::SetSystemLanguageOverride(engine::Locale{"en", "US"});
        world.CreateGameObject("Localization")->AddComponent<LocalizationManager>();
        auto* g = world.CreateGameObject("GameData");
        // Reader and writer share one path, so what the store saves lands in the file that
        // Progress wrote and the tests read back.
        g->AddComponent<KTool::IoFile::ReadFile>()->path = "GameData.json";
        g->AddComponent<KTool::IoFile::WriteFile>()->path = "GameData.json";
        data = g->AddComponent<Tarnwick::Data::GameData>();
        data->defaultData = Defaults();
    }
    void TearDown() override { engine::Device::SetSystemLanguageOverride(std::nullopt); }

    /// The store at this story level, with the challenges' stored values.
    void Progress(int storyLevel, const engine::Json& challenges = engine::Json::object()) {
        // The story record is set last and replaces any GameNormal passed in, so storyLevel
        // decides what is open.
        engine::Json file = challenges;
        file["GameNormal"] = {{"LevelSelect", storyLevel}, {"LevelCurrent", storyLevel}};
        testsupport::WriteText(dir.File("GameData.json"), file.dump());
        // Loading goes on over several frames, so the world is pumped until the store reports it
        // is ready. A fatal failure here ends this helper, not the calling test.
        data->Init();
        ASSERT_TRUE(testsupport::PumpUntil(world, [&] { return data->IsInit(); }));
    }

    template <typename Menu>
    Menu* Shown(const std::string& name) {
        // Only builds the object with its animation and menu component; showing it is left to the
        // menu under test, which is what ShowCount measures.
        auto* g = world.CreateGameObject(name);
        g->AddComponent<Tarnwick::UI::Animation::MenuAnim>();
        auto* menu = g->AddComponent<Menu>();
        return menu;
    }
    engine::ui::Text* Text(const std::string& name) {
        return world.CreateGameObject(name)->AddComponent<engine::ui::Text>();
    }

    void MakeMenu() {
        // Its references are set before it wakes, as a scene sets them.
        auto* g = world.CreateGameObject("ChallengeMenu");
        g->SetActive(false);
        g->AddComponent<Tarnwick::UI::Animation::MenuAnim>();
        menu = g->AddComponent<ChallengeMenu>();
        menu->popChallengeLock = lock = Shown<KTool::UI::PopupMessage>("PopLock");
        menu->popChallengeReset = reset = Shown<KTool::UI::PopupMessage>("PopReset");
        menu->txtName_HurryUp = Text("NameHurryUp");
        menu->txtProccess_HurryUp = Text("ProccessHurryUp");
        menu->txtProccess_Hardest = Text("ProccessHardest");
        menu->txtProccess_Limit = Text("ProccessLimit");
        menu->imgProccess_Limit = world.CreateGameObject("FillLimit")->AddComponent<engine::ui::Image>();
        // The loop goes over the addresses of the menu's fields, so each assignment fills the
        // field itself.
        for (auto* mark :
             {&menu->icon_Warning_TimeLimit, &menu->icon_Warning_TheHell, &menu->icon_Warning_RopeLimit})
            *mark = world.CreateGameObject("Mark");
        menu->onPlayHurryUp.AddListener([this](const engine::EventArg&) { played.push_back("HurryUp"); });
        menu->onPlayHardest.AddListener([this](const engine::EventArg&) { played.push_back("Hardest"); });
        menu->onPlayLimit.AddListener([this](const engine::EventArg&) { played.push_back("Limit"); });
        // Waking comes after the references and listeners are in place. The 60 frames that follow
        // are one second, for the show animation to finish.
        g->SetActive(true);
        menu->Show(0.0f);
        for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    }

    // Declared before the world, so the directory is created first and removed only after the
    // world and its store are gone.
    testsupport::TempDataDir dir;
    engine::World world;
    Tarnwick::Data::GameData* data = nullptr;
    ChallengeMenu* menu = nullptr;
    KTool::UI::PopupMessage* lock = nullptr;
    KTool::UI::PopupMessage* reset = nullptr;
    std::vector<std::string> played;
};

// One row of the lock table: a story level and the challenges expected to be open there.
struct Opening {
    int storyLevel;
    bool hurryUp, hardest, limit; // which are open
};

class ChallengeLocks : public ChallengeMenuTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(ChallengeLocks, EachChallengeOpensAtItsStoryLevel) {
    const Opening c = GetParam();
    Progress(c.storyLevel);
    MakeMenu();
    // What one button should do: start its scene when open, or show its own lock message when
    // closed.
    struct Tap {
        void (ChallengeMenu::*click)();
        bool open;
        const char* scene;
        const char* lockMessage;
    };
    const Tap taps[] = {
        {&ChallengeMenu::OnClick_HurryUp, c.hurryUp, "HurryUp", "This challenge opens at level 40."},
        {&ChallengeMenu::OnClick_Hardest, c.hardest, "Hardest", "This challenge opens at level 60."},
        {&ChallengeMenu::OnClick_Limit, c.limit, "Limit", "This challenge opens at level 70."}};
    for (const Tap& tap : taps) {
        SCOPED_TRACE(tap.scene);
        played.clear();
        // The three taps share one popup, so each is judged by the change in its count. At story
        // level 60 the first two leave it at 0 and the tap on Limit makes it 1.
        const int locks = lock->ShowCount();
        // An open challenge hides the menu when it starts, so the menu is shown again and given a
        // second to settle before the next tap.
        if (!menu->IsEnable()) {
            menu->Show(0.0f);
            for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
        }
        (menu->*tap.click)();
        if (tap.open) {
            EXPECT_EQ(played, std::vector<std::string>{tap.scene});
            EXPECT_FALSE(menu->IsEnable()) << "the menu hides as the scene starts";
            EXPECT_EQ(lock->ShowCount(), locks);
        } else {
            EXPECT_TRUE(played.empty());
            EXPECT_EQ(lock->ShowCount(), locks + 1);
            EXPECT_EQ(lock->Title(), "Oops!");
            EXPECT_EQ(lock->Message(), tap.lockMessage);
        }
    }
}

// Level 39 is one short of the first lock, and the other rows stand exactly on a threshold, which
// shows that reaching the level is enough.
INSTANTIATE_TEST_SUITE_P(StoryLevels, ChallengeLocks,
                         ::testing::Values(Opening{39, false, false, false}, Opening{40, true, false, false},
                                           Opening{60, true, true, false}, Opening{70, true, true, true}),
                         [](const ::testing::TestParamInfo<Opening>& info) {
                             // Built from the story level alone, so two rows with the same level
                             // would clash: googletest needs unique names.
                             return "StoryLevel" + std::to_string(info.param.storyLevel);
                         });

TEST_F(ChallengeMenuTest, ProgressAndTheNewMarkShowOnceThenTheMarkGoes) {
    // Challenge records spell the key Levelcurrent, unlike LevelCurrent in the story record. Limit
    // stores 20 there and 19 in LevelSelect, so the text 20/20 shows which of the two is counted.
    // Hardest has no record and reads 0/20.
    Progress(70, {{"GameHurryUp", {{"NewUnlock", true}, {"Levelcurrent", 5}, {"LevelSelect", 5}}},
                  {"GameLimit", {{"Levelcurrent", 20}, {"LevelSelect", 19}}}});
    MakeMenu();
    EXPECT_EQ(menu->txtName_HurryUp->text(), "TIME LIMIT");
    EXPECT_EQ(menu->txtProccess_HurryUp->text(), "5/20");
    EXPECT_EQ(menu->txtProccess_Hardest->text(), "0/20");
    EXPECT_EQ(menu->txtProccess_Limit->text(), "20/20");
    EXPECT_FLOAT_EQ(menu->imgProccess_Limit->fillAmount(), 1.0f);
    // The mark stays on for this visit even though the stored flag has already been cleared; it
    // goes at the next LoadData.
    EXPECT_TRUE(menu->icon_Warning_TimeLimit->activeSelf());
    EXPECT_FALSE(menu->icon_Warning_TheHell->activeSelf());
    EXPECT_FALSE(data->GameHurryUp().NewUnlock()) << "seen: the flag is cleared";
    // Both conditions are needed before the file is read: no change waiting to be saved, and no
    // write still in progress.
    ASSERT_TRUE(
        testsupport::PumpUntil(world, [&] { return !data->IsChange() && !data->Writer()->IsRuning(); }));
    EXPECT_EQ(
        engine::Json::parse(testsupport::ReadText(dir.File("GameData.json")))["GameHurryUp"]["NewUnlock"],
        false)
        << "and saved";
    menu->LoadData();
    EXPECT_FALSE(menu->icon_Warning_TimeLimit->activeSelf()) << "the next visit shows no mark";
}

TEST_F(ChallengeMenuTest, AFinishedChallengeOffersARestartThatStartsItAtOnce) {
    Progress(70, {{"GameLimit", {{"Levelcurrent", 20}, {"LevelSelect", 19}}}});
    MakeMenu();
    menu->OnClick_Limit();
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(reset->ShowCount(), 1);
    EXPECT_EQ(reset->Title(), "OOPS!") << "upper case for the rope limit";
    EXPECT_EQ(reset->Message(), "You have completed this challenge. Play it again?");
    // The call names no challenge, so the menu must have kept the one whose tap opened the popup.
    // Only Limit is set back to 0 and started.
    menu->OnClick_ResetChallenge();
    EXPECT_EQ(data->GameLimit().LevelCurrent(), 0);
    EXPECT_EQ(data->GameLimit().LevelSelect(), 0);
    EXPECT_EQ(played, std::vector<std::string>{"Limit"});
}

TEST_F(ChallengeMenuTest, WithoutGameDataTheBarsAreFullAndTheButtonsOnlyClick) {
    engine::Destroy(data->gameObject());
    // Destruction is completed by a frame, so one is run before the menu is built. From here on
    // the data pointer must not be used.
    world.Frame(1.0f / 60);
    MakeMenu();
    EXPECT_EQ(menu->txtProccess_HurryUp->text(), "");
    EXPECT_FLOAT_EQ(menu->imgProccess_Limit->fillAmount(), 1.0f);
    EXPECT_FALSE(menu->icon_Warning_TimeLimit->activeSelf());
    menu->OnClick_HurryUp();
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(lock->ShowCount(), 0);
}

} // namespace
