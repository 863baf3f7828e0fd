/*
 * Runs the home screen: it shows the story's star progress and the challenge warning, opens the
 * neighbouring menus and carries the player into a game scene. Start() opens the menu, subscribes
 * to language changes and picks the music, and OnDestroy() ends the subscription. Button handlers
 * do nothing unless IsEnable() holds. ToScene_Game() runs the passage to another scene as a timed
 * routine, guarded by isLoadingScene.
 */
#include "ui/home/HomeMenu.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/GameSetting.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "localization/LocalizationManager.h"
#include "localization/NotificationCenter.h"
#include "tool/Format.h"
#include "tool/background/BackgroundControl.h"
#include "tool/sound/SoundManager.h"
#include "tool/ui/PopLoading.h"
#include "tool/ui/Proccess.h"
#include "ui/animation/MenuAnim.h"

namespace Tarnwick::UI::Home {

ENGINE_REGISTER_COMPONENT(HomeMenu, Animation::MenuBase);
void HomeMenu::Reflect(engine::TypeBuilder<HomeMenu>& t) {
    t.Field("settingMenu", &HomeMenu::settingMenu)
        .Field("challengeMenu", &HomeMenu::challengeMenu)
        .Field("shopMenu", &HomeMenu::shopMenu)
        .Field("selectLevelMenu", &HomeMenu::selectLevelMenu)
        .Field("popLoading", &HomeMenu::popLoading)
        .Field("proccessStar", &HomeMenu::proccessStar)
        .Field("icon_WarningChallenge", &HomeMenu::icon_WarningChallenge)
        .Field("sceneGameNormal", &HomeMenu::sceneGameNormal)
        .Field("sceneGameHurryUp", &HomeMenu::sceneGameHurryUp)
        .Field("sceneGameHardest", &HomeMenu::sceneGameHardest)
        .Field("sceneGameLimit", &HomeMenu::sceneGameLimit)
        .Method("PlayGameNormal", &HomeMenu::PlayGameNormal)
        .Method("PlayGameHurryUp", &HomeMenu::PlayGameHurryUp)
        .Method("PlayGameHardest", &HomeMenu::PlayGameHardest)
        .Method("PlayGameLimit", &HomeMenu::PlayGameLimit)
        .Method("ShowAgain", &HomeMenu::ShowAgain)
        .Method("OnClick_Play", &HomeMenu::OnClick_Play)
        .Method("OnClick_SelecLevel", &HomeMenu::OnClick_SelecLevel)
        .Method("OnClick_Challenge", &HomeMenu::OnClick_Challenge)
        .Method("OnClick_Shop", &HomeMenu::OnClick_Shop)
        .Method("OnClick_Setting", &HomeMenu::OnClick_Setting);
}

void HomeMenu::Start() {
    Init();
    Show(0.0f);
    // Chapter names in the bar's neighbours change with the language; the numbers are refilled with them.
    NotificationCenter::DefaultCenter().AddObserver(this, LocalizationManager::_notification_change_language,
                                                    [this](const Notification&) { LoadData(); });
    if (auto* background = KTool::Background::BackgroundControl::Instance()) background->Background_Random();
    auto* sound = KTool::Sound::SoundManager::Instance();
    // Everything below needs the sound manager, so work that must happen without one belongs above
    // this line.
    if (!sound) return;
    Data::GameSetting::ApplySound();
    // An index of -1 means that no track has been chosen yet and draws one at random; otherwise
    // the next one in order follows.
    BackgroundMusicIndex =
        BackgroundMusicIndex == -1 ? engine::Random::Range(0, 10) : BackgroundMusicIndex + 1;
    sound->Background_Play(BackgroundMusicIndex);
}

void HomeMenu::OnDestroy() {
    // The observer's callback holds this menu's bare pointer, so leaving it registered would let a
    // language change call into a destroyed object.
    NotificationCenter::DefaultCenter().RemoveObserver(this,
                                                       LocalizationManager::_notification_change_language);
}

void HomeMenu::LoadData() {
    Data::GameData* data = Data::GameData::Instance();
    if (!data) return;
    const Data::GameNormal& story = data->GameNormal();
    // Each level is worth up to three stars. With 20 levels 60 are possible, and 45 earned stars
    // fill the bar to 0.75.
    const int possible = 3 * story.TotalLevel();
    if (proccessStar) {
        proccessStar->SetText(
            KTool::Format(_format_txt_star, {std::to_string(story.TotalStar()), std::to_string(possible)}));
        // Without levels the bar stays at 0 instead of dividing by zero.
        proccessStar->SetValue(
            possible > 0 ? static_cast<float>(story.TotalStar()) / static_cast<float>(possible) : 0.0f);
    }
    // One newly unlocked challenge out of the three is enough to show the icon, and it goes away
    // when none is left.
    if (icon_WarningChallenge)
        icon_WarningChallenge->SetActive(data->GameHurryUp().NewUnlock() || data->GameHardest().NewUnlock() ||
                                         data->GameLimit().NewUnlock());
}

void HomeMenu::OnClick_Play() {
    if (!IsEnable()) return;
    PlayClick();
    Data::GameData* data = Data::GameData::Instance();
    // Without game data the click is heard but the menu stays open, as there is no level to
    // select. The selection has to be made before PlayGameNormal() is called.
    if (!data) return;
    // Play always goes to the furthest level reached, not to the one last chosen in the level list.
    data->GameNormal().SelectLevel(data->GameNormal().LevelCurrent());
    PlayGameNormal();
    Hide();
}

void HomeMenu::OnClick_SelecLevel() {
    if (!IsEnable()) return;
    Hide();
    // The list follows half a second after this menu has begun to hide, and the challenge and shop
    // handlers below keep the same rhythm.
    if (selectLevelMenu) selectLevelMenu->Show(0.5f);
    PlayClick();
}

void HomeMenu::OnClick_Challenge() {
    if (!IsEnable()) return;
    Hide();
    if (challengeMenu) challengeMenu->Show(0.5f);
    PlayClick();
}

void HomeMenu::OnClick_Shop() {
    if (!IsEnable()) return;
    Hide();
    if (shopMenu) shopMenu->Show(0.5f);
    PlayClick();
}

void HomeMenu::OnClick_Setting() {
    if (!IsEnable()) return;
    // Settings open at once on top of the home menu, which is not hidden.
    if (settingMenu) settingMenu->Show(0.0f);
    PlayClick();
}

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle across the waits.
engine::Routine HomeMenu::ToScene_Game(std::string sceneName) {
    if (isLoadingScene || sceneName.empty()) co_return;
    // Set before the first wait, so a second request made during the half second of silence
    // returns at once and cannot load another scene.
    isLoadingScene = true;
    if (auto* sound = KTool::Sound::SoundManager::Instance()) sound->Background_Stop();
    co_await engine::Seconds(0.5f);
    if (popLoading) {
        popLoading->SetValue(0.0f);
        popLoading->SetText("");
        popLoading->Show();
    }
    // Leaves the loading popup a moment on screen before the load begins.
    co_await engine::Seconds(0.1f);
    engine::SceneManager::LoadSceneAsync(sceneName);
    float value = 0.0f;
    while (value < 1.0f) {
        // The bar is timed and does not measure the load: it fills over about one second, some 60
        // frames at 60 frames a second. The cap makes the last step land exactly on 1, which ends
        // the loop.
        value = std::min(1.0f, value + engine::Time::deltaTime());
        if (popLoading) popLoading->SetValue(value);
        co_await engine::EndOfFrame();
    }
    if (popLoading) popLoading->SetValue(1.0f);
    co_await engine::Seconds(0.1f);
    if (popLoading) popLoading->Hide();
}

} // namespace Tarnwick::UI::Home
