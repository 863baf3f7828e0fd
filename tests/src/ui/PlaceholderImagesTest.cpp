// The screens a player reaches draw their pictures: an Image without a sprite draws a flat rectangle of its
// colour, and one left at plain opaque white is a picture that never came (an icon filled at run time that
// is shown before it arrives, or without it).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Harness.h"
#include "engine/ui/Image.h"
#include "src/support/TempDataDir.h"
#include "ui/game/GameMenu.h"
#include "ui/game/PopFail.h"
#include "ui/home/HomeMenu.h"
#include "ui/select_level/ChapterControl.h"
#include "ui/shop/ShopMenu.h"

namespace {

using Tarnwick::UI::Home::HomeMenu;

std::string PathOf(const engine::GameObject* g) {
    std::string path = g->name();
    for (const engine::GameObject* p = g->parentObject(); p; p = p->parentObject())
        path = p->name() + "/" + path;
    return path;
}

/// Every shown Image that would draw as a plain white rectangle.
std::vector<std::string> WhitePlaceholders(engine::World& world) {
    std::vector<std::string> found;
    for (engine::ui::Image* image : world.FindObjectsOfType<engine::ui::Image>())
        if (!image->sprite() && image->color() == engine::Color::white())
            found.push_back(PathOf(image->gameObject()));
    return found;
}

HomeMenu* Home(engine::Harness& h) { return h.world().FindObjectOfType<HomeMenu>(); }

bool HomeShown(engine::Harness& h) {
    HomeMenu* home = Home(h);
    return home && home->IsEnable();
}

void StartAtHome(engine::Harness& h, const std::string& scene) {
    std::string error;
    ASSERT_TRUE(h.LoadScene(scene, &error)) << error;
    ASSERT_TRUE(h.StepUntil([&] { return HomeShown(h); }, 900));
}

struct Screen {
    const char* name;
    /// Brings the game from its start to the screen.
    std::function<void(engine::Harness&)> reach;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

void FromTheIntro(engine::Harness& h) { StartAtHome(h, "Intro"); }

void OpenFromHome(engine::Harness& h, void (HomeMenu::*open)()) {
    FromTheIntro(h);
    (Home(h)->*open)();
}

/// The story level's interface, reached through the home screen's play button.
Tarnwick::UI::Game::GameMenu* StoryGameMenu(engine::Harness& h) {
    OpenFromHome(h, &HomeMenu::OnClick_Play);
    Tarnwick::UI::Game::GameMenu* menu = nullptr;
    EXPECT_TRUE(h.StepUntil(
        [&] {
            menu = h.world().FindObjectOfType<Tarnwick::UI::Game::GameMenu>();
            return engine::SceneManager::ActiveSceneName() == "Story" && menu && menu->IsEnable();
        },
        900));
    return menu;
}

const Screen screens[] = {
    {"HomeStartedOnItsOwn", [](engine::Harness& h) { StartAtHome(h, "Home"); }},
    {"Home", FromTheIntro},
    {"Chapters", [](engine::Harness& h) { OpenFromHome(h, &HomeMenu::OnClick_SelecLevel); }},
    {"LevelsOfTheFirstChapter",
     [](engine::Harness& h) {
         OpenFromHome(h, &HomeMenu::OnClick_SelecLevel);
         h.Step(60);
         auto* chapter = h.world().FindObjectOfType<Tarnwick::UI::SelectLevel::ChapterControl>();
         ASSERT_NE(chapter, nullptr);
         chapter->OnClick();
     }},
    {"ShopSkins", [](engine::Harness& h) { OpenFromHome(h, &HomeMenu::OnClick_Shop); }},
    {"ShopCoins",
     [](engine::Harness& h) {
         OpenFromHome(h, &HomeMenu::OnClick_Shop);
         h.Step(60);
         h.world().FindObjectOfType<Tarnwick::UI::Shop::ShopMenu>()->OnClick_ShopCoin();
     }},
    {"Settings", [](engine::Harness& h) { OpenFromHome(h, &HomeMenu::OnClick_Setting); }},
    {"Challenges", [](engine::Harness& h) { OpenFromHome(h, &HomeMenu::OnClick_Challenge); }},
    {"StoryPaused",
     [](engine::Harness& h) {
         auto* menu = StoryGameMenu(h);
         ASSERT_NE(menu, nullptr);
         menu->OnClick_Pause();
     }},
    {"StoryFailed",
     [](engine::Harness& h) {
         auto* menu = StoryGameMenu(h);
         ASSERT_NE(menu, nullptr);
         menu->GetPopFail()->Show(0.0f);
         h.Step(60);
         EXPECT_TRUE(menu->GetPopFail()->IsEnable());
     }},
};

class PlaceholderImages : public ::testing::TestWithParam<Screen> {};

TEST_P(PlaceholderImages, NoShownImageIsAPlainWhiteRectangle) {
    testsupport::TempDataDir dir;
    engine::Harness harness(540, 960);
    ASSERT_TRUE(harness.ok()) << harness.error();
    GetParam().reach(harness);
    if (HasFatalFailure()) return;
    // Menus and popups settle, and an icon that was going to come has had time to.
    harness.Step(120);
    EXPECT_EQ(WhitePlaceholders(harness.world()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Shipped, PlaceholderImages, ::testing::ValuesIn(screens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return info.param.name; });

} // namespace
