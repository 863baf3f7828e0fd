/*
 * Runs the pause popup: Show stops the game clock and pauses the sounds that are playing, and Hide
 * undoes both. The isFrozen flag pairs the two, so sounds are held once per freeze and released
 * once. Home and replay go through Hide before they call GameMenu, so the level is left with its
 * clock running. The switch handlers store the player's choice in GameSetting and apply it at
 * once.
 */
#include "ui/game/PopPause.h"

#include "data/GameSetting.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/GameControl.h"
#include "tool/sound/SoundManager.h"
#include "ui/game/BtnSwitch.h"
#include "ui/game/GameMenu.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(PopPause, Animation::MenuBase);
void PopPause::Reflect(engine::TypeBuilder<PopPause>& t) {
    t.Field("gameMenu", &PopPause::gameMenu)
        .Field("btnMusic", &PopPause::btnMusic)
        .Field("btnSound", &PopPause::btnSound)
        .Field("btnVibration", &PopPause::btnVibration)
        .Method("OnClick_Continue", &PopPause::OnClick_Continue)
        .Method("OnClick_Home", &PopPause::OnClick_Home)
        .Method("OnClick_Replay", &PopPause::OnClick_Replay)
        .Method("OnClick_SelectLevel", &PopPause::OnClick_SelectLevel)
        .Method("OnClick_Music", &PopPause::OnClick_Music)
        .Method("OnClick_Sound", &PopPause::OnClick_Sound)
        .Method("OnClick_Vibration", &PopPause::OnClick_Vibration);
}

using Tarnwick::Data::GameSetting;
using Tarnwick::Game::GameControl;

// A successful lookup is kept in gameMenu for later clicks. The result is still null when the
// scene has no GameMenu, so callers test it.
GameMenu* PopPause::Menu() {
    if (!gameMenu) gameMenu = engine::FindObjectOfType<GameMenu>();
    return gameMenu.get();
}
using Tarnwick::Game::GameState;

void PopPause::OnEnable() {
    // The saved settings take effect in the level scene.
    GameSetting* settings = GameSetting::Instance();
    if (auto* sound = KTool::Sound::SoundManager::Instance(); settings && sound) {
        // The store keeps "on" while the manager takes "mute", so both flags are inverted: music
        // on gives SetIsMute(false).
        sound->SetIsMute(!settings->IsMusic());
        sound->SetIsSoundMute(!settings->IsSound());
    }
}

void PopPause::OnInit() {
    GameSetting* settings = GameSetting::Instance();
    // Without a settings store the switches have nothing to show or save, so they are made
    // unusable.
    for (BtnSwitch* s : {btnMusic.get(), btnSound.get(), btnVibration.get()})
        if (s) s->SetInteractable(settings != nullptr);
    if (!settings) return;
    if (btnMusic) btnMusic->SetState(settings->IsMusic());
    if (btnSound) btnSound->SetState(settings->IsSound());
    if (btnVibration) btnVibration->SetState(settings->IsVibration());
}

void PopPause::Show(float delay) {
    Init();
    // The store is read again on each Show, so a setting changed elsewhere since the last one is
    // displayed correctly.
    if (GameSetting* settings = GameSetting::Instance()) {
        if (btnMusic) btnMusic->SetState(settings->IsMusic());
        if (btnSound) btnSound->SetState(settings->IsSound());
        if (btnVibration) btnVibration->SetState(settings->IsVibration());
    }
    engine::Time::SetTimeScale(0.0f);
    // A second Show while frozen must not hold again: HoldSounds begins by emptying the list, so
    // sources paused the first time could be forgotten and stay silent after Hide.
    if (!isFrozen) HoldSounds();
    isFrozen = true;
    MenuBase::Show(delay);
}

void PopPause::Hide() {
    engine::Time::SetTimeScale(1.0f);
    if (isFrozen) ReleaseSounds();
    isFrozen = false;
    MenuBase::Hide();
}

// Takes a single pass over the sources playing at this moment. One that starts later, such as a
// button click, is not touched.
void PopPause::HoldSounds() {
    held.clear();
    for (engine::AudioSource* source : engine::World::Current().FindObjectsOfType<engine::AudioSource>())
        if (source->isPlaying()) {
            source->Pause();
            held.emplace_back(source);
        }
}

void PopPause::ReleaseSounds() {
    // A source may have been destroyed, stopped or resumed during the pause, so only those that
    // still exist and are still paused are resumed.
    for (auto& source : held)
        if (source && source->isPaused()) source->UnPause();
    held.clear();
}

void PopPause::OnClick_Continue() {
    if (!IsEnable()) return;
    // The game leaves its pause state only if it is in it; the popup closes either way.
    if (GameControl* control = GameControl::Instance(); control && control->State() == GameState::Pause)
        control->GameSetPause(false);
    Hide();
    PlayClick();
}

void PopPause::OnClick_Home() {
    if (!IsEnable()) return;
    // Time runs again before the scene change starts.
    Hide();
    if (GameMenu* menu = Menu()) menu->GoToHome();
    PlayClick();
}

void PopPause::OnClick_Replay() {
    if (!IsEnable()) return;
    Hide();
    if (GameMenu* menu = Menu()) menu->Replay();
    PlayClick();
}

void PopPause::OnClick_SelectLevel() {
    // The level selection menu belongs to the home screen; the pause popup has none to open yet.
}

void PopPause::OnClick_Music() {
    if (!IsEnable() || !btnMusic) return;
    // The switch must already show the new choice when this runs, since the handler reads its
    // state and does not flip it.
    const bool on = btnMusic->State();
    if (GameSetting* settings = GameSetting::Instance()) settings->SetIsMusic(on);
    if (auto* sound = KTool::Sound::SoundManager::Instance()) sound->SetIsMute(!on);
    PlayClick();
}

void PopPause::OnClick_Sound() {
    if (!IsEnable() || !btnSound) return;
    const bool on = btnSound->State();
    if (GameSetting* settings = GameSetting::Instance()) settings->SetIsSound(on);
    if (auto* sound = KTool::Sound::SoundManager::Instance()) sound->SetIsSoundMute(!on);
    PlayClick();
}

void PopPause::OnClick_Vibration() {
    if (!IsEnable() || !btnVibration) return;
    if (GameSetting* settings = GameSetting::Instance()) settings->SetIsVibration(btnVibration->State());
    // The phone vibrates only when the switch ends up on, as a sample of what was chosen.
    if (btnVibration->State()) GameSetting::Vibrate();
    PlayClick();
}
} // namespace Tarnwick::UI::Game
