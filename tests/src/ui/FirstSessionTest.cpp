// A new player's first session in the real scenes, headless at a fixed frame time: intro, home, a refused
// locked level, two levels won with their saved plays, the stars at home, a skin group bought with the
// coins earned, worn in the next level, then the settings, kept across a restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "data/GameData.h"
#include "data/GameSetting.h"
#include "data/UserData.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Harness.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Dropdown.h"
#include "game/GameControl.h"
#include "game/GameState.h"
#include "game/LevelNormal.h"
#include "game/LevelReport.h"
#include "game/human/HumanControl.h"
#include "game/human/HumanManager.h"
#include "localization/LocalizationManager.h"
#include "src/support/TempDataDir.h"
#include "tool/sound/SoundManager.h"
#include "tool/ui/Proccess.h"
#include "ui/game/GameMenu.h"
#include "ui/game/PopComplete.h"
#include "ui/game/PopJoinYourCrew.h"
#include "ui/game/PopPause.h"
#include "ui/home/HomeMenu.h"
#include "ui/select_level/LevelControl.h"
#include "ui/select_level/SelectLevelMenu.h"
#include "ui/setting/BtnSwitch.h"
#include "ui/setting/SettingMenu.h"
#include "ui/shop/ItemSkin.h"
#include "ui/shop/ShopMenu.h"
#include "ui/shop/ShopSkinControl.h"

namespace {

using Tarnwick::Data::GameData;
using Tarnwick::Data::GameSetting;
using Tarnwick::Data::UserData;
using Tarnwick::Game::GameControl;
using Tarnwick::UI::Home::HomeMenu;
using Tarnwick::UI::SelectLevel::SelectLevelMenu;

template <typename T>
T* Find(engine::Harness& h) {
    return h.world().FindObjectOfType<T>();
}

class FirstSession : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Prefs::SetInt(LocalizationManager::KEY_LANGUAGE, static_cast<int>(LanguageChoose::English));
        Start();
    }
    void Start() {
        harness = std::make_unique<engine::Harness>(540, 960);
        ASSERT_TRUE(harness->ok()) << harness->error();
    }
    void Restart() {
        harness.reset();
        engine::Prefs::Reload();
        Start();
    }

    /// Saves a picture of the frame when LIFELINE_TEST_SHOTS names a folder (to look at a run).
    void Shot(const std::string& name) {
        if (const char* folder = std::getenv("LIFELINE_TEST_SHOTS"))
            harness->Screenshot(folder + ("/" + name + ".png"));
    }

    bool HomeShown() {
        HomeMenu* home = Find<HomeMenu>(*harness);
        return engine::SceneManager::ActiveSceneName() == "Home" && home && home->IsEnable();
    }
    static bool Running() {
        GameControl* gc = GameControl::Instance();
        return gc && gc->State() == Tarnwick::Game::GameState::Run &&
               Tarnwick::Game::LevelReport::Read().loaded;
    }

    /// Plays the level now starting with its saved play: the events go in once it runs, as the
    /// playtester hands them over, and the level is played until it ends.
    Tarnwick::Game::LevelReport PlaySaved(const std::string& level) {
        EXPECT_TRUE(harness->StepUntil(Running, 900)) << level << " does not start";
        std::ifstream in(std::string(LIFELINE_ASSET_DIR) + "/../tools/playtest/plays/" + level + ".json");
        std::stringstream text;
        text << in.rdbuf();
        engine::Json play = engine::Json::parse(text.str(), nullptr, false);
        EXPECT_TRUE(play.is_object()) << level;
        const int delay = harness->app().frameCount() - play.value("start", 0);
        play.erase("seed");
        for (auto& e : play["events"]) e["frame"] = e["frame"].get<int>() + delay;
        engine::InputScript script;
        std::string error;
        EXPECT_TRUE(engine::InputScript::Parse(play.dump(), &script, &error)) << error;
        harness->RunScript(std::move(script));
        EXPECT_TRUE(harness->StepUntil([] { return Tarnwick::Game::LevelReport::Read().ended; }, 60 * 120));
        return Tarnwick::Game::LevelReport::Read();
    }
    Tarnwick::UI::Game::PopComplete* CompletePopup() {
        auto* pop = GameControl::Instance()->GetGameMenu()->GetPopComplete();
        // The popup is shown after the win animation; the previous level's showing may still be marked done.
        EXPECT_TRUE(harness->StepUntil([&] { return !pop->IsShowDone(); }, 60 * 20));
        EXPECT_TRUE(harness->StepUntil([&] { return pop->IsShowDone(); }, 60 * 20));
        return pop;
    }

    testsupport::TempDataDir dir;
    std::unique_ptr<engine::Harness> harness;
};

TEST_F(FirstSession, FromAFreshDataFolderToABoughtSkinAndKeptSettings) {
    std::string error;
    ASSERT_TRUE(harness->LoadScene("Intro", &error)) << error;
    ASSERT_TRUE(harness->StepUntil([&] { return HomeShown(); }, 900));
    harness->Step(40);
    Shot("1_home");
    EXPECT_EQ(UserData::Instance()->Coin(), 0);

    // Level 3 is locked: the tile refuses and shakes, nothing starts.
    Find<HomeMenu>(*harness)->OnClick_SelecLevel();
    harness->Step(60);
    auto* select = Find<SelectLevelMenu>(*harness);
    select->OnClick_OpenChapter(select->ChapterControls()[0].get());
    harness->Step(2);
    const auto& tiles = select->LevelControls();
    ASSERT_TRUE(tiles[2]->IsLock());
    select->OnClick_OpenLevel(tiles[2].get());
    EXPECT_TRUE(tiles[2]->IsRefusing());
    harness->Step(30);
    Shot("2_level_3_refused");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Home");
    EXPECT_EQ(GameData::Instance()->GameNormal().LevelSelect(), 0);

    // Level 1, played to a win with three stars.
    select->OnClick_OpenLevel(tiles[0].get());
    Tarnwick::Game::LevelReport first = PlaySaved("Game/Normal/Chapter_1/Level_1");
    ASSERT_TRUE(first.won) << first.level;
    EXPECT_EQ(first.level, "Level_1");
    EXPECT_EQ(first.stars, 3);
    auto* pop = CompletePopup();
    Shot("3_level_1_won");
    const int earned = 3 * Tarnwick::Game::LevelNormal::RewardCoin;
    EXPECT_EQ(UserData::Instance()->Coin(), earned) << "the level's coins are paid";

    // Next: level 2, also won.
    pop->OnClick_NextLevel();
    Tarnwick::Game::LevelReport second = PlaySaved("Game/Normal/Chapter_1/Level_2");
    ASSERT_TRUE(second.won) << second.level;
    EXPECT_EQ(second.level, "Level_2");
    pop = CompletePopup();
    EXPECT_EQ(UserData::Instance()->Coin(), earned + 3 * Tarnwick::Game::LevelNormal::RewardCoin);
    const int stars = first.stars + second.stars;

    // Home shows the stars, after the crew's invitation that every first trip home brings.
    pop->OnClick_Home();
    auto* crew = Find<Tarnwick::UI::Game::PopJoinYourCrew>(*harness);
    ASSERT_TRUE(crew && crew->IsEnable());
    harness->Step(60);
    crew->OnClick_NO();
    ASSERT_TRUE(harness->StepUntil([&] { return HomeShown(); }, 900));
    harness->Step(40);
    Shot("4_home_with_stars");
    auto* home = Find<HomeMenu>(*harness);
    ASSERT_TRUE(home->proccessStar);
    EXPECT_EQ(home->proccessStar->Text().rfind(std::to_string(stars) + "/", 0), 0u)
        << home->proccessStar->Text();

    // The shop sells the fire crew for the coins just earned; the file holds the purchase.
    home->OnClick_Shop();
    harness->Step(60);
    auto* fire = Find<Tarnwick::UI::Shop::ShopSkinControl>(*harness)->ItemSkins()[1].get();
    const int coins = UserData::Instance()->Coin();
    const int price = UserData::Instance()->GroupSkins_GetPrice(1);
    ASSERT_GE(coins, price) << "two levels pay for the first group on sale";
    fire->OnClick_Select();
    ASSERT_TRUE(harness->StepUntil([] { return UserData::Instance()->GroupSkinSelect() == 1; }, 300));
    harness->Step(30);
    Shot("5_shop_bought");
    EXPECT_EQ(UserData::Instance()->Coin(), coins - price);
    engine::Json saved = engine::Json::parse(testsupport::ReadText(dir.File("UserData.json")));
    EXPECT_EQ(saved["Coin"], coins - price);
    EXPECT_EQ(saved["GroupSkin"][1]["IsOwn"], true);
    Find<Tarnwick::UI::Shop::ShopMenu>(*harness)->OnClick_Back();
    harness->Step(60);

    // The next level's people wear the group.
    Find<HomeMenu>(*harness)->PlayGameNormal();
    ASSERT_TRUE(harness->StepUntil(Running, 900));
    harness->Step(30);
    Shot("6_level_3_fire_crew");
    EXPECT_EQ(Tarnwick::Game::LevelReport::Read().level, "Level_3");
    auto* people = GameControl::Instance()->GetHumanManager();
    ASSERT_FALSE(people->Humans().empty());
    for (const auto& human : people->Humans())
        if (human) {
            EXPECT_EQ(human->SkinName().rfind("Fire_", 0), 0u) << human->SkinName();
        }

    // Home through the pause popup, then the settings: music off, French.
    GameControl::Instance()->GetGameMenu()->OnClick_Pause();
    harness->Step(30);
    auto* pause = harness->world().FindObjectOfType<Tarnwick::UI::Game::PopPause>();
    ASSERT_NE(pause, nullptr);
    pause->OnClick_Home();
    crew = Find<Tarnwick::UI::Game::PopJoinYourCrew>(*harness);
    ASSERT_TRUE(crew && crew->IsEnable()) << "declined, the crew comes along on every trip home";
    harness->Step(60);
    crew->OnClick_NO();
    ASSERT_TRUE(harness->StepUntil([&] { return HomeShown(); }, 900));
    harness->Step(40);
    Find<HomeMenu>(*harness)->OnClick_Setting();
    harness->Step(30);
    auto* settings = Find<Tarnwick::UI::Setting::SettingMenu>(*harness);
    settings->btnMusic->OnClick_Switch();
    EXPECT_TRUE(KTool::Sound::SoundManager::Instance()->IsMute()) << "the music stops at once";
    settings->dropdownLanguage->SetValue(static_cast<int>(LanguageChoose::French));
    harness->Step(30);
    Shot("7_settings_french");
    ASSERT_TRUE(harness->StepUntil([] { return !GameSetting::Instance()->IsChange(); }, 300));
    harness->Step(10);

    Restart();
    ASSERT_TRUE(harness->LoadScene("Intro", &error)) << error;
    ASSERT_TRUE(harness->StepUntil([&] { return HomeShown(); }, 900));
    harness->Step(40);
    Shot("8_home_after_restart");
    EXPECT_FALSE(GameSetting::Instance()->IsMusic());
    EXPECT_TRUE(KTool::Sound::SoundManager::Instance()->IsMute());
    EXPECT_EQ(LocalizationManager::Instance()->language(), LanguageChoose::French);
    EXPECT_EQ(UserData::Instance()->GroupSkinSelect(), 1);
    EXPECT_EQ(UserData::Instance()->Coin(), coins - price);
    EXPECT_EQ(GameData::Instance()->GameNormal().TotalStar(), stars);
}

} // namespace
