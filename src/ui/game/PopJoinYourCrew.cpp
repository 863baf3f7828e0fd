/*
 * Offers a fixed coin gift for a rewarded video on the way home. Won levels lower a counter in
 * GameData, and the invitation is due once it reaches zero. Show brings in the planes and starts
 * SoundSequence, which runs alongside the buttons and ends after the popup closes. Accepting pays
 * through Payout and declining pays nothing, but both finish in GoHome.
 */
#include "ui/game/PopJoinYourCrew.h"

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tool/Format.h"
#include "tool/sound/SoundItem.h"
#include "tool/sound/SoundManager.h"
#include "ui/animation/MenuAnim.h"
#include "ui/game/GameMenu.h"
#include "ui/game/PlanesUIControl.h"
#include "ui/game/RewardChain.h"
#include "ui/shop/PopGetCoin.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(PopJoinYourCrew, Animation::MenuBase);
void PopJoinYourCrew::Reflect(engine::TypeBuilder<PopJoinYourCrew>& t) {
    t.Field("gameMenu", &PopJoinYourCrew::gameMenu)
        .Field("popGetCoin", &PopJoinYourCrew::popGetCoin)
        .Field("planesUIControl", &PopJoinYourCrew::planesUIControl)
        .Field("btnAccept", &PopJoinYourCrew::btnAccept)
        .Field("btnNo", &PopJoinYourCrew::btnNo)
        .Field("txtRewardCoin", &PopJoinYourCrew::txtRewardCoin)
        .Field("clipMove", &PopJoinYourCrew::clipMove)
        .Field("clipCouldYouPlease", &PopJoinYourCrew::clipCouldYouPlease)
        .Field("spriteCoinAvatar", &PopJoinYourCrew::spriteCoinAvatar)
        .Field("value", &PopJoinYourCrew::value)
        .Method("OnClick_Accept", &PopJoinYourCrew::OnClick_Accept)
        .Method("OnClick_NO", &PopJoinYourCrew::OnClick_NO);
}

void PopJoinYourCrew::UpdateCheckShow() {
    if (auto* data = Data::GameData::Instance()) data->SetLevelJoinYouCrew(data->LevelJoinYouCrew() - 1);
}

// The counter is left as it is here and restarts in Payout, so an invitation that was declined, or
// whose video failed, is still due the next time.
bool PopJoinYourCrew::CheckShow() {
    auto* data = Data::GameData::Instance();
    return data && Data::UserData::Instance() && data->LevelJoinYouCrew() <= 0;
}

void PopJoinYourCrew::SetButtons(bool accept, bool no) {
    if (btnAccept) btnAccept->SetInteractable(accept);
    if (btnNo) btnNo->SetInteractable(no);
}

bool PopJoinYourCrew::IsAcceptUsable() const { return btnAccept && btnAccept->interactable(); }
bool PopJoinYourCrew::IsNoUsable() const { return btnNo && btnNo->interactable(); }
bool PopJoinYourCrew::IsEngineSounding() const { return moveSound && moveSound->IsPlay(); }

void PopJoinYourCrew::Show(float delay) {
    Init();
    direction.Follow(gameObject());
    if (!gameMenu) gameMenu = engine::FindObjectOfType<GameMenu>();
    MenuBase::Show(delay);
    if (planesUIControl) planesUIControl->Show();
    SetButtons(true, true);
    if (txtRewardCoin) txtRewardCoin->SetText(KTool::Format(_format_reward_coin, std::to_string(value)));
    StartRoutine(SoundSequence());
}

engine::Routine PopJoinYourCrew::SoundSequence() {
    auto* sound = KTool::Sound::SoundManager::Instance();
    if (sound && clipMove) {
        // The engine sound loops until it is stopped, so its item is kept in moveSound for the end
        // of this routine and for IsEngineSounding.
        moveSound = sound->PlaySound(clipMove, 1.0f);
        if (moveSound) moveSound->SetIsLoop(true);
    }
    co_await engine::Seconds(1.5f);
    // The manager is fetched again because time has passed since the first lookup, and the earlier
    // pointer may no longer be valid.
    if (auto* s = KTool::Sound::SoundManager::Instance(); s && clipCouldYouPlease)
        s->PlaySound(clipCouldYouPlease, 1.0f);
    while (IsEnable()) co_await engine::NextFrame();
    // The engine runs on for half a second after the popup stops being enabled, then stops.
    // Clearing moveSound drops the hold on the finished item.
    co_await engine::Seconds(0.5f);
    if (moveSound) moveSound->Stop();
    moveSound = nullptr;
}

void PopJoinYourCrew::Hide() {
    MenuBase::Hide();
    if (planesUIControl) planesUIControl->Hide();
}

void PopJoinYourCrew::OnClick_Accept() {
    if (!IsEnable() || !IsAcceptUsable()) return;
    // Disabling both buttons first keeps one invitation from starting two videos, or from being
    // declined while a video is pending.
    SetButtons(false, false);
    PlayClick();
    engine::Ref<PopJoinYourCrew> self = this;
    RequestVideo([self](bool ok) {
        if (self) self->OnComplete_RewardedADS(ok);
    });
}

void PopJoinYourCrew::OnComplete_RewardedADS(bool isSuccess) {
    if (!isSuccess) {
        // After a failed video the offer cannot be retried, but No must come back, or the player
        // would have no button left to go home with.
        SetButtons(false, true);
        return;
    }
    ReportWatchedVideo(_log_where);
    StartRoutine(Payout());
}

engine::Routine PopJoinYourCrew::Payout() {
    auto* data = Data::GameData::Instance();
    // The counter restarts at 8 before the coins and the pauses, so the next invitation comes due
    // on the eighth win after a paid one.
    if (data && Data::UserData::Instance()) data->SetLevelJoinYouCrew(levelNumber);
    PayReward(popGetCoin.get(), value, _log_where, spriteCoinAvatar);
    // Coins show for 2.5 s, then the popup gets half a second to close before the level is left.
    co_await engine::Seconds(2.5f);
    Hide();
    co_await engine::Seconds(0.5f);
    GoHome();
}

void PopJoinYourCrew::OnClick_NO() {
    if (!IsEnable() || !IsNoUsable()) return;
    SetButtons(false, false);
    Hide();
    GoHome();
    PlayClick();
}

void PopJoinYourCrew::GoHome() {
    // gameMenu is looked up in Show, not here. If none was found, the popup still closes but the
    // player stays in the level, and the log entry is the one trace of it.
    if (gameMenu) {
        gameMenu->GoToHomeNow();
    } else {
        engine::Log::Error("PopJoinYourCrew: no level HUD to go home through");
    }
}

} // namespace Tarnwick::UI::Game
