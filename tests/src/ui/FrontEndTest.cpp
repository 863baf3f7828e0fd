// The front end played as a player meets it: the intro, the home screen and its menus, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/GameSetting.h"
#include "data/UserData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameControl.h"
#include "game/GameState.h"
#include "game/human/HumanControl.h"
#include "game/human/HumanManager.h"
#include "localization/LocalizationManager.h"
#include "platform/CC_Ads.h"
#include "src/platform/FakeRewardedVideoProvider.h"
#include "src/support/TempDataDir.h"
#include "tool/sound/SoundManager.h"
#include "ui/home/HomeMenu.h"
#include "ui/home/HumanGrass.h"
#include "ui/intro/IntroManager.h"
#include "ui/select_level/ChapterControl.h"
#include "ui/select_level/LevelControl.h"
#include "ui/select_level/SelectLevelMenu.h"
#include "ui/setting/BtnSwitch.h"
#include "ui/setting/SettingMenu.h"
#include "ui/shop/ItemFreeCoin.h"
#include "ui/shop/ItemSkin.h"
#include "ui/shop/PopGetCoin.h"
#include "ui/shop/PopGetSkin.h"
#include "ui/shop/ShopMenu.h"
#include "ui/shop/ShopSkinControl.h"

namespace {

using Tarnwick::Data::GameData;
using Tarnwick::Data::GameSetting;
using Tarnwick::Data::UserData;
using Tarnwick::UI::Home::HomeMenu;
using Tarnwick::UI::SelectLevel::SelectLevelMenu;

// Looks in the world of the harness as it is now. Menus go with their scene, so the tests search
// again after a scene change instead of keeping the pointer.
template <typename T>
T* Find(engine::Harness& h) {
    return h.world().FindObjectOfType<T>();
}

/// A running game on a private data directory, started as a player starts it.
class FrontEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // The intro test reads the order of start-up from the recent log, so messages from earlier
        // tests must not be in it. A restart goes through Start alone and keeps the log.
        engine::Log::Clear();
        Start();
    }

    // A failed ASSERT leaves only this function. When SetUp makes the call, GoogleTest then skips
    // the test body, so a harness that did not start is not used.
    void Start() {
        harness = std::make_unique<engine::Harness>(540, 960);
        ASSERT_TRUE(harness->ok()) << harness->error();
    }

    /// Stops the game and starts it again on the same data.
    void Restart() {
        // The running game is torn down first; assigning a new harness straight over the old one
        // would build the second game while the first still exists. The data folder belongs to the
        // fixture and stays, so both runs share it.
        harness.reset();
        engine::Prefs::Reload();
        Start();
    }

    void OpenHome() {
        std::string error;
        ASSERT_TRUE(harness->LoadScene("Intro", &error)) << error;
        // The menu is searched for on every frame because it appears only after the intro has
        // handed over to the home scene. If it is not enabled within 900 frames the wait fails.
        ASSERT_TRUE(harness->StepUntil(
            [&] {
                HomeMenu* home = Find<HomeMenu>(*harness);
                return home && home->IsEnable();
            },
            900));
        harness->Step(40); // the home menu's show animation
    }

    /// A tap in the middle of a widget.
    void Tap(engine::Component* widget) {
        // Press and release fall on separate frames, each followed by a step, so the game gets to
        // see both. The widget's world position serves directly as the pointer position.
        ASSERT_NE(widget, nullptr);
        const engine::Vec3 p = widget->transform()->position();
        harness->PointerDown({p.x, p.y});
        harness->Step(1);
        harness->PointerUp({p.x, p.y});
        harness->Step(1);
    }

    // Declared before the harness and therefore destroyed after it: the folder exists for as long
    // as a game may read or write there.
    testsupport::TempDataDir dir;
    std::unique_ptr<engine::Harness> harness;
};

TEST_F(FrontEnd, TheIntroReadsUserDataThenProgressThenSettingsAndOpensHome) {
    std::string error;
    ASSERT_TRUE(harness->LoadScene("Intro", &error)) << error;
    // A Ref and not a plain pointer, because the intro goes away with its scene while the loop
    // below is still running; the loop tests it before each read.
    engine::Ref<Tarnwick::UI::Intro::IntroManager> intro(Find<Tarnwick::UI::Intro::IntroManager>(*harness));
    ASSERT_TRUE(intro);
    std::vector<float> values;
    for (int i = 0; i < 900 && engine::SceneManager::ActiveSceneName() == "Intro"; ++i) {
        harness->Step(1);
        // Only changes are recorded, so frames that wait at one value add nothing and the list
        // holds the distinct steps of the progress bar.
        if (intro && (values.empty() || values.back() != intro->ProccessValue()))
            values.push_back(intro->ProccessValue());
        // Each store waits for the one before it.
        if (GameData* game = GameData::Instance(); game && game->IsInit()) {
            // Checked after each frame, so a later store that is ready while an earlier one is not
            // gets caught in the act, even if both are ready by the end.
            EXPECT_TRUE(UserData::Instance()->IsInit());
        }
        if (GameSetting* setting = GameSetting::Instance(); setting && setting->IsInit()) {
            EXPECT_TRUE(GameData::Instance()->IsInit());
        }
    }
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Home");
    ASSERT_FALSE(values.empty());
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    // Quarters are exact in binary floating point, so the search by equality is reliable here; a
    // step such as 0.1 would need a tolerance.
    for (float step : {0.25f, 0.5f, 0.75f})
        EXPECT_NE(std::find(values.begin(), values.end(), step), values.end()) << step;
    // The checks in the loop see only whole frames. The log also settles the order of two stores
    // that finish within the same frame.
    std::vector<std::string> order;
    for (const auto& e : engine::Log::Recent())
        if (e.text.find("Init Complete") != std::string::npos) order.push_back(e.text);
    EXPECT_EQ(order, (std::vector<std::string>{"UserData Init Complete", "GameData Init Complete",
                                               "GameSetting Init Complete"}));
    // The stores live on in the home scene.
    ASSERT_TRUE(UserData::Instance() && GameData::Instance() && GameSetting::Instance());
    EXPECT_TRUE(UserData::Instance()->IsInit() && GameSetting::Instance()->IsInit());
}

TEST_F(FrontEnd, LevelTilesAreLockedOpenOrCompleteAsTheProgressSays) {
    // Level 14 reached: chapter 1 done with varied stars, chapter 2 open to its third level.
    std::string levels;
    // Varied on purpose: the tiles of chapter 1 are compared with this array one by one further
    // down, so a shifted or repeated tile would show.
    const int stars[12] = {3, 2, 1, 3, 3, 3, 2, 2, 1, 1, 3, 3};
    // Appended piece by piece: GCC 12 sees a false overlap in the chained form (-Wrestrict, Release).
    for (int k = 0; k < 12; ++k) {
        if (k) levels += ",";
        levels += "{\"Name\": \"Level_";
        levels += std::to_string(k + 1);
        levels += "\", \"Star\": ";
        levels += std::to_string(stars[k]);
        levels += "}";
    }
    // Written before the home screen is opened, since the intro reads the stores on the way. Level
    // indices start at 0 and run on across chapters: 13 is 12 + 1, the second level of chapter 2,
    // and 14 is the third.
    testsupport::WriteText(
        dir.File("GameData.json"),
        "{\"GameNormal\": {\"LevelSelect\": 13, \"LevelCurrent\": 14, \"Chapters\": ["
        "{\"Name\": \"Chapter_1\", \"Levels\": [" +
            levels +
            "]},"
            "{\"Name\": \"Chapter_2\", \"Levels\": [{\"Name\": \"Level_1\", \"Star\": 2}]}]}}");
    OpenHome();
    auto* menu = Find<SelectLevelMenu>(*harness);
    ASSERT_NE(menu, nullptr);
    Find<HomeMenu>(*harness)->OnClick_SelecLevel();
    harness->Step(60);
    ASSERT_TRUE(menu->IsEnable());
    const auto& chapters = menu->ChapterControls();
    ASSERT_EQ(chapters.size(), 8u);
    // With twelve levels to a chapter, current level 14 lies in chapter index 1, so indices 0 and
    // 1 are open and the other six are locked.
    for (size_t i = 0; i < chapters.size(); ++i)
        EXPECT_EQ(chapters[i]->IsLock(), i > 1) << "chapter " << i + 1;

    menu->OnClick_OpenChapter(chapters[1].get());
    harness->Step(2);
    ASSERT_TRUE(menu->IsShowingLevels());
    const auto& tiles = menu->LevelControls();
    ASSERT_EQ(tiles.size(), 12u);
    for (int k = 0; k < 12; ++k) {
        // The tile at k = 2 has index 12 + 2 = 14, the level reached, and is the last open one; k
        // = 3 has index 15 and is locked.
        EXPECT_EQ(tiles[k]->IsLock(), k >= 3) << "tile " << k + 1;
        EXPECT_EQ(tiles[k]->LevelIndex(), 12 + k);
    }
    EXPECT_EQ(tiles[0]->txtName->text(), "13") << "numbers count twelve to a chapter";

    // A locked tile is refused and shakes; nothing is chosen.
    menu->OnClick_OpenLevel(tiles[5].get());
    // Tile 5 stands for level index 17. The selection must stay at the 13 from the file, which
    // shows that a refusal leaves no trace in the progress.
    EXPECT_TRUE(tiles[5]->IsRefusing());
    EXPECT_TRUE(menu->IsEnable());
    EXPECT_EQ(GameData::Instance()->GameNormal().LevelSelect(), 13);

    // The tiles variable is a reference to the menu's own list, so after the change of chapter and
    // the two frames it is read again as chapter 1.
    menu->OnClick_ChapterPrevious();
    harness->Step(2);
    EXPECT_EQ(menu->ChapterSelect(), 0);
    for (int k = 0; k < 12; ++k) {
        EXPECT_FALSE(tiles[k]->IsLock());
        EXPECT_EQ(tiles[k]->Level()->Star(), stars[k]);
    }

    // An open tile starts that level.
    Tap(tiles[2].get());
    EXPECT_EQ(GameData::Instance()->GameNormal().LevelSelect(), 2);
    ASSERT_TRUE(harness->StepUntil([] { return engine::SceneManager::ActiveSceneName() == "Story"; }, 600));
}

// One row of the purchase table. The flag owned is the state before the tap, bought is whether the
// tap itself makes the purchase; the group ends up owned if either is true.
struct Purchase {
    const char* name;
    int coins;
    bool owned;
    int coinsAfter;
    bool bought;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Purchase. It makes a failing case print its name.
void PrintTo(const Purchase& p, std::ostream* os) { *os << p.name; }

class ShopPurchase : public FrontEnd, public ::testing::WithParamInterface<Purchase> {};

TEST_P(ShopPurchase, BuysWithEnoughCoinsOnly) {
    const Purchase& p = GetParam();
    // The file lists just the fire crew, at position 0, while the checks below read group 1. The
    // already-owned case thus also needs stored groups to be matched by name and not by position.
    testsupport::WriteText(dir.File("UserData.json"),
                           "{\"Coin\": " + std::to_string(p.coins) +
                               ", \"GroupSkin\": [{\"Name\": \"Skin_02_Fire_Crew\", \"IsOwn\": " +
                               (p.owned ? "true" : "false") + "}]}");
    OpenHome();
    Find<HomeMenu>(*harness)->OnClick_Shop();
    harness->Step(60);
    auto* shop = Find<Tarnwick::UI::Shop::ShopSkinControl>(*harness);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->ItemSkins().size(), 4u) << "one item per group";
    for (const auto& item : shop->ItemSkins()) {
        EXPECT_TRUE(item->imgButton->gameObject()->activeInHierarchy()) << item->SkinName();
        EXPECT_FALSE(item->txtComingSoon->activeInHierarchy()) << item->SkinName();
    }
    Tarnwick::UI::Shop::ItemSkin* fire = shop->ItemSkins()[1].get();
    ASSERT_EQ(fire->SkinName(), "FIRE CREW");
    EXPECT_EQ(fire->Skins().size(), 3u) << "the group's people stand in the item";
    // One button serves all three cases: it refuses, buys and wears, or just wears a group that is
    // owned already.
    fire->OnClick_Select();
    harness->Step(30);
    UserData* data = UserData::Instance();
    EXPECT_EQ(data->Coin(), p.coinsAfter);
    EXPECT_EQ(data->GroupSkins_Get(1)->IsOwn(), p.owned || p.bought);
    // A refused purchase leaves the starting group 0 selected. The popup checked next opens for a
    // new purchase only, not when an owned group is put on.
    EXPECT_EQ(data->GroupSkinSelect(), p.owned || p.bought ? 1 : 0);
    EXPECT_EQ(Find<Tarnwick::UI::Shop::PopGetSkin>(*harness)->IsEnable(), p.bought);
}

// 299 and 300 sit on either side of the price of 300, so an off-by-one in the comparison fails one
// of them. The owned case has only 50 coins, which proves that wearing an owned group costs
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ShopPurchase,
                         ::testing::Values(Purchase{"TooFewCoins", 299, false, 299, false},
                                           Purchase{"ExactlyEnough", 300, false, 0, true},
                                           Purchase{"AlreadyOwned", 50, true, 50, false}),
                         [](const ::testing::TestParamInfo<Purchase>& info) {
                             // GoogleTest builds the test name from this, so each name must be
                             // unique and contain only letters and digits.
                             return std::string(info.param.name);
                         });

TEST_F(FrontEnd, WithoutUserDataTheShopsOnlyItemSaysComingSoonAndOffersNothing) {
    // The home scene started without the intro: no stores were read.
    std::string error;
    ASSERT_TRUE(harness->LoadScene("Home", &error)) << error;
    ASSERT_TRUE(harness->StepUntil(
        [&] {
            HomeMenu* home = Find<HomeMenu>(*harness);
            return home && home->IsEnable();
        },
        900));
    // Precondition of the whole test: with the store present the shop would fill its items and the
    // authored one would not be seen in its bare state.
    ASSERT_EQ(UserData::Instance(), nullptr);
    Find<HomeMenu>(*harness)->OnClick_Shop();
    harness->Step(60);
    auto* shop = Find<Tarnwick::UI::Shop::ShopSkinControl>(*harness);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->ItemSkins().size(), 1u) << "the authored item, never filled";
    Tarnwick::UI::Shop::ItemSkin* item = shop->ItemSkins()[0].get();
    ASSERT_TRUE(item->gameObject()->activeInHierarchy());
    EXPECT_TRUE(item->txtComingSoon->activeInHierarchy());
    EXPECT_FALSE(item->imgButton->gameObject()->activeInHierarchy()) << "no price to pay, no group to buy";
    EXPECT_FALSE(item->txtBuy->gameObject()->activeInHierarchy());
    EXPECT_FALSE(item->txtName->gameObject()->activeInHierarchy());
    EXPECT_FALSE(item->imgAvatar->gameObject()->activeInHierarchy());
}

TEST_F(FrontEnd, TheGroupBoughtDressesThePeopleOfTheNextLevel) {
    testsupport::WriteText(dir.File("UserData.json"), R"({"Coin": 1000})");
    OpenHome();
    auto* grass = Find<Tarnwick::UI::Home::HumanGrass>(*harness);
    ASSERT_NE(grass, nullptr);
    // Four townsfolk now and three of the fire crew later: the differing counts let the test tell
    // by size alone that the grass has changed its people.
    EXPECT_EQ(grass->CurrentSkins().size(), 4u) << "the townsfolk stand on the grass";
    Find<HomeMenu>(*harness)->OnClick_Shop();
    harness->Step(60);
    Find<Tarnwick::UI::Shop::ShopSkinControl>(*harness)->ItemSkins()[1]->OnClick_Select();
    ASSERT_TRUE(harness->StepUntil([] { return UserData::Instance()->GroupSkinSelect() == 1; }, 300));
    Find<Tarnwick::UI::Shop::ShopMenu>(*harness)->OnClick_Back();
    harness->Step(60);
    EXPECT_EQ(grass->CurrentSkins().size(), 3u) << "the grass wears the new group when home shows again";

    Find<HomeMenu>(*harness)->PlayGameNormal();
    // The game control does not exist until the game scene is loaded, hence the null test. The
    // people are looked at only once the level runs.
    ASSERT_TRUE(harness->StepUntil(
        [] {
            auto* gc = Tarnwick::Game::GameControl::Instance();
            return gc && gc->State() == Tarnwick::Game::GameState::Run;
        },
        900));
    auto* people = Tarnwick::Game::GameControl::Instance()->GetHumanManager();
    ASSERT_TRUE(people->GroupSkin());
    EXPECT_EQ(people->GroupSkin()->name, "Skin_02_Fire_Crew");
    ASSERT_FALSE(people->Humans().empty());
    for (const auto& human : people->Humans())
        if (human) {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix. Empty entries in the list are skipped.
            EXPECT_EQ(human->SkinName().rfind("Fire_", 0), 0u) << human->SkinName();
        }
}

TEST_F(FrontEnd, SwitchesActAtOnceAndSurviveARestart) {
    OpenHome();
    auto* settings = Find<Tarnwick::UI::Setting::SettingMenu>(*harness);
    ASSERT_NE(settings, nullptr);
    Find<HomeMenu>(*harness)->OnClick_Setting();
    harness->Step(30);
    ASSERT_TRUE(settings->IsEnable());
    auto* sound = KTool::Sound::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->IsMute());
    // Music and sound have separate mutes. Music is switched once and sound twice, so after the
    // restart one must be off and the other on, and a mix-up of the two would show.
    settings->btnMusic->OnClick_Switch();
    EXPECT_TRUE(sound->IsMute()) << "music stops with the tap";
    settings->btnSound->OnClick_Switch();
    EXPECT_TRUE(sound->IsSoundMute());
    settings->btnSound->OnClick_Switch();
    EXPECT_FALSE(sound->IsSoundMute()) << "and comes back with the next";
    // The restart has to wait until the settings report no pending change; stopping the game
    // earlier would not test what was stored.
    ASSERT_TRUE(harness->StepUntil([] { return !GameSetting::Instance()->IsChange(); }, 300));
    harness->Step(30);

    Restart();
    OpenHome();
    EXPECT_FALSE(GameSetting::Instance()->IsMusic());
    EXPECT_TRUE(GameSetting::Instance()->IsSound());
    ASSERT_NE(KTool::Sound::SoundManager::Instance(), nullptr);
    EXPECT_TRUE(KTool::Sound::SoundManager::Instance()->IsMute())
        << "the home screen applies the stored switch";
    EXPECT_FALSE(KTool::Sound::SoundManager::Instance()->IsSoundMute());
}

TEST_F(FrontEnd, ALanguageChosenInTheSettingsRelaysTheHomeScreenAndStays) {
    // Fixes the starting language, so that the English words looked for below do not depend on any
    // default.
    engine::Prefs::SetInt(LocalizationManager::KEY_LANGUAGE, static_cast<int>(LanguageChoose::English));
    OpenHome();
    auto* settings = Find<Tarnwick::UI::Setting::SettingMenu>(*harness);
    Find<HomeMenu>(*harness)->OnClick_Setting();
    harness->Step(30);
    // Collected once and used to the end of the first run, which is possible because the home
    // scene is not left before the restart.
    std::vector<engine::ui::Text*> texts = harness->world().FindObjectsOfType<engine::ui::Text>(true);
    // Compares the text only and does not ask whether the widget is visible, so a false result
    // means that no collected text holds the word.
    auto shown = [&](const std::string& word) {
        for (engine::ui::Text* t : texts)
            if (t->text() == word) return true;
        return false;
    };
    ASSERT_TRUE(shown("SETTINGS"));
    ASSERT_TRUE(shown("MUSIC"));
    // Option 3 is French, as the next line confirms. No frame is stepped before the checks, so the
    // visible texts have to change within the call itself.
    settings->dropdownLanguage->SetValue(3);
    EXPECT_EQ(LocalizationManager::Instance()->language(), LanguageChoose::French);
    EXPECT_TRUE(shown("PARAMÈTRES")) << "the visible texts change with the choice";
    EXPECT_TRUE(shown("MUSIQUE"));
    EXPECT_FALSE(shown("SETTINGS"));
    harness->Step(1);

    // Texts out of sight follow when they come into view.
    settings->OnClick_Home();
    Find<HomeMenu>(*harness)->OnClick_Shop();
    harness->Step(60);
    EXPECT_TRUE(shown("APPARENCE"));
    EXPECT_FALSE(shown("SKIN"));
    // Every skin group's name is in the language too, and follows a change while the shop is open.
    const auto& items = Find<Tarnwick::UI::Shop::ShopSkinControl>(*harness)->ItemSkins();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->SkinName(), "CITADINS");
    EXPECT_EQ(items[1]->SkinName(), "POMPIERS");
    // Turkish turns a small i into a dotted capital İ, where the general rule would give a plain
    // I. The names are read without a frame in between.
    LocalizationManager::Instance()->ChooseLanguage(LanguageChoose::Turkish);
    EXPECT_EQ(items[1]->SkinName(), "İTFAİYE EKİBİ") << "upper case by the language's own rules";
    // Back to French before the restart, since the last language chosen is the one expected to
    // come back.
    LocalizationManager::Instance()->ChooseLanguage(LanguageChoose::French);

    Restart();
    OpenHome();
    EXPECT_EQ(LocalizationManager::Instance()->language(), LanguageChoose::French);
}

TEST_F(FrontEnd, ArabicMirrorsTheMenusAndAnotherLanguageTurnsThemBack) {
    engine::Prefs::SetInt(LocalizationManager::KEY_LANGUAGE, static_cast<int>(LanguageChoose::Arabic));
    OpenHome();
    // The harness window is 540 wide, so the halves meet at 270.
    const float middle = 540.0f / 2.0f;
    auto x = [&](const char* name) {
        engine::GameObject* g = harness->world().Find(name);
        // EXPECT and not ASSERT, because a fatal check cannot be used in a lambda that returns a
        // value. The 0 for a missing object only lets the test run on; it has failed by then.
        EXPECT_NE(g, nullptr) << name;
        return g ? g->transform()->position().x : 0.0f;
    };
    EXPECT_GT(x("Setting"), middle) << "the settings button sits top right";
    EXPECT_LT(x("BtnCoin"), middle) << "the coin counter top left";
    EXPECT_GT(x("Levels"), x("Shop")) << "the row reads from the right";

    auto* menu = Find<SelectLevelMenu>(*harness);
    Find<HomeMenu>(*harness)->OnClick_SelecLevel();
    harness->Step(60);
    const auto& chapters = menu->ChapterControls();
    ASSERT_GE(chapters.size(), 2u);
    EXPECT_GT(chapters[0]->transform()->position().x, chapters[1]->transform()->position().x)
        << "chapter 1 on the right of chapter 2";
    menu->OnClick_OpenChapter(chapters[0].get());
    harness->Step(2);
    const auto& tiles = menu->LevelControls();
    ASSERT_EQ(tiles.size(), 12u);
    // Three neighbours are compared, so the whole start of the row must run from right to left,
    // not just one swapped pair.
    EXPECT_GT(tiles[0]->transform()->position().x, tiles[1]->transform()->position().x);
    EXPECT_GT(tiles[1]->transform()->position().x, tiles[2]->transform()->position().x);
    // A position counted from the wrong edge could also pass the check for the right half while
    // lying outside the window; the upper bound rules that out.
    EXPECT_LT(x("Back"), 540.0f) << "on screen";
    EXPECT_GT(x("Back"), middle);

    // The language changes while the level tiles are open. One frame is stepped before their
    // positions are read again.
    LocalizationManager::Instance()->ChooseLanguage(LanguageChoose::English);
    harness->Step(1);
    EXPECT_LT(tiles[0]->transform()->position().x, tiles[1]->transform()->position().x);
    EXPECT_LT(x("Back"), middle);
    // The first step back leads from the levels to the chapters, the second to the home screen.
    // Its buttons are checked last because it was not the open screen when the language changed.
    menu->OnClick_Back(); // to the chapters
    harness->Step(2);
    menu->OnClick_Back();
    harness->Step(60);
    EXPECT_LT(x("Setting"), middle);
    EXPECT_LT(x("Levels"), x("Shop"));
}

TEST_F(FrontEnd, AFreeCoinVideoWatchedToTheEndPaysItsCoins) {
    OpenHome();
    testsupport::FakeVideoState video;
    ASSERT_NE(CC_Ads::Instance(), nullptr);
    // Replaces the provider before the shop is used, so the test decides when a video ends and
    // whether it counts as watched.
    CC_Ads::Instance()->SetProvider(std::make_unique<testsupport::FakeRewardedVideoProvider>(&video));
    Find<HomeMenu>(*harness)->OnClick_Shop();
    harness->Step(60);
    Find<Tarnwick::UI::Shop::ShopMenu>(*harness)->OnClick_ShopCoin();
    harness->Step(2);
    auto* offer = Find<Tarnwick::UI::Shop::ItemFreeCoin>(*harness);
    auto* pop = Find<Tarnwick::UI::Shop::PopGetCoin>(*harness);
    ASSERT_TRUE(offer && pop);
    // The broken-off video comes first, so the balance is still 0 in both rounds when the early
    // check runs. A round added after the paid one would need a different value there.
    struct Round {
        bool watched;
        int coinsAfter;
    } rounds[] = {{false, 0}, {true, 100}};
    for (const Round& r : rounds) {
        offer->OnClick_Buy();
        harness->Step(2);
        testsupport::FinishVideo(video, r.watched);
        // The two checks bracket the payment: 20 frames after the video ends the popup is open but
        // the coins are still missing, and 40 frames later they are there.
        harness->Step(20);
        EXPECT_EQ(pop->IsEnable(), r.watched);
        EXPECT_EQ(UserData::Instance()->Coin(), 0) << "credited half a second after the popup opens";
        harness->Step(40);
        EXPECT_EQ(UserData::Instance()->Coin(), r.coinsAfter);
        harness->Step(120);
    }
    // Both taps started a video, so the unpaid round was truly a video broken off and not a tap
    // that did nothing.
    EXPECT_EQ(video.shows, 2);
}

} // namespace
