/*
 * Runs the popup for a lost level. Show starts the entrance and a delayed fail sound, and each
 * button then works while the popup is enabled. Home leaves through the level HUD, Replay restarts
 * through GameControl, and Skip asks for a rewarded video and moves on in OnComplete_RewardedADS
 * when it succeeds.
 */
#include "ui/game/PopFail.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameControl.h"
#include "net/LogManager.h"
#include "platform/CC_Interface.h"
#include "tool/sound/SoundManager.h"
#include "ui/animation/MenuAnim.h"
#include "ui/game/GameMenu.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(PopFail, Animation::MenuBase);
void PopFail::Reflect(engine::TypeBuilder<PopFail>& t) {
    t.Field("gameMenu", &PopFail::gameMenu)
        .Field("clipFail", &PopFail::clipFail)
        .Method("OnClick_Home", &PopFail::OnClick_Home)
        .Method("OnClick_Replay", &PopFail::OnClick_Replay)
        .Method("OnClick_Skip", &PopFail::OnClick_Skip);
}

using Tarnwick::Game::GameControl;

GameMenu* PopFail::Menu() {
    if (!gameMenu) gameMenu = engine::FindObjectOfType<GameMenu>();
    return gameMenu.get();
}

void PopFail::Show(float delay) {
    Init();
    direction.Follow(gameObject());
    StartRoutine(ShowAnimation(delay));
}

engine::Routine PopFail::ShowAnimation(float delay) {
    if (anim) anim->Run(true, delay);
    // This wait is fixed and takes no account of delay, so a longer entrance delay does not push
    // the sound back.
    co_await engine::Seconds(0.75f);
    if (auto* sound = KTool::Sound::SoundManager::Instance()) sound->PlaySound(clipFail, 0.3f);
}

void PopFail::OnClick_Home() {
    if (!IsEnable()) return;
    if (GameMenu* menu = Menu()) menu->GoToHome();
    Hide();
    PlayClick();
}

void PopFail::OnClick_Replay() {
    if (!IsEnable()) return;
    PlayClick();
    if (GameControl* control = GameControl::Instance()) control->ReplayLevel();
    // Replay and a successful skip both hide the level HUD as well as this popup; Home leaves the
    // HUD to GoToHome.
    if (GameMenu* menu = Menu()) menu->Hide();
    Hide();
}

void PopFail::OnClick_Skip() {
    if (!IsEnable()) return;
    PlayClick();
    GameControl* control = GameControl::Instance();
    // With no GameControl there is no mode or level to request an ad for, so the click is treated
    // as a watched video.
    if (!control) {
        OnComplete_RewardedADS(true);
        return;
    }
    engine::Ref<PopFail> self = this;
    CC_Interface::RequestRewardAds(
        [self](bool ok) {
            if (self) self->OnComplete_RewardedADS(ok);
        },
        control->GameMode(), control->LevelIndex());
}

void PopFail::OnComplete_RewardedADS(bool isSuccess) {
    // A failed or refused video returns before anything is hidden, so the player can still choose
    // Replay, Home or Skip again.
    if (!isSuccess) return;
    // Reported before the skip moves the story on: the video belongs to the level it was watched on.
    VantorNetWork::LogManager::LogAds(VantorNetWork::AdsType::RewardedVideo, _log_where_skip_level,
                                      VantorNetWork::LogManager::StoryLevelSelect());
    if (GameControl* control = GameControl::Instance()) control->GameSkip();
    if (GameMenu* menu = Menu()) menu->Hide();
    Hide();
}
} // namespace Tarnwick::UI::Game
