/*
 * Offers coins for a rewarded video as one step between a won level and the next. A counter in
 * GameData falls with paid completions and makes the gift due at zero. Accepting leads through the
 * video to Payout, while declining goes straight on; both ways end in ContinueChain, which opens
 * the challenge popup or leaves the level.
 */
#include "ui/game/PopGivesGift.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/animation/MenuAnim.h"
#include "ui/game/GameMenu.h"
#include "ui/game/PopUnlockChallenge.h"
#include "ui/game/RewardChain.h"
#include "ui/shop/PopGetCoin.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(PopGivesGift, Animation::MenuBase);
void PopGivesGift::Reflect(engine::TypeBuilder<PopGivesGift>& t) {
    t.Field("gameMenu", &PopGivesGift::gameMenu)
        .Field("popUnlockChallenge", &PopGivesGift::popUnlockChallenge)
        .Field("popGetCoin", &PopGivesGift::popGetCoin)
        .Field("btnGive", &PopGivesGift::btnGive)
        .Field("btnNo", &PopGivesGift::btnNo)
        .Field("spriteCoinAvatar", &PopGivesGift::spriteCoinAvatar)
        .Field("minRewardCoin", &PopGivesGift::minRewardCoin)
        .Field("maxRewardCoin", &PopGivesGift::maxRewardCoin)
        .Method("OnClick_Give", &PopGivesGift::OnClick_Give)
        .Method("OnClick_No", &PopGivesGift::OnClick_No);
}

void PopGivesGift::UpdateCheckShow(bool isFirestCompleted) {
    auto* data = Data::GameData::Instance();
    if (!isFirestCompleted || !data || !Data::UserData::Instance()) return;
    data->SetLevelGivesGift(data->LevelGivesGift() - 1);
}

// A restart at 4 makes the gift due after four more paid completions: 3, 2, 1, 0. The counter may
// fall below zero while nobody asks, and the gift then stays due.
bool PopGivesGift::CheckShow() {
    auto* data = Data::GameData::Instance();
    if (!data || !Data::UserData::Instance() || data->LevelGivesGift() > 0) return false;
    data->SetLevelGivesGift(levelNumber);
    return true;
}

void PopGivesGift::SetButtons(bool give, bool no) {
    if (btnGive) btnGive->SetInteractable(give);
    if (btnNo) btnNo->SetInteractable(no);
}

bool PopGivesGift::IsGiveUsable() const { return btnGive && btnGive->interactable(); }
bool PopGivesGift::IsNoUsable() const { return btnNo && btnNo->interactable(); }

void PopGivesGift::Show(float delay, bool endGame) {
    Init();
    direction.Follow(gameObject());
    isEndGame = endGame;
    if (!gameMenu) gameMenu = engine::FindObjectOfType<GameMenu>();
    MenuBase::Show(delay);
    SetButtons(true, true);
}

void PopGivesGift::Hide() { MenuBase::Hide(); }

void PopGivesGift::OnClick_Give() {
    if (!IsEnable() || !IsGiveUsable()) return;
    // Both buttons go off before the request, so a second press cannot ask for another video and
    // No cannot move the chain on while the answer is pending.
    SetButtons(false, false);
    PlayClick();
    engine::Ref<PopGivesGift> self = this;
    RequestVideo([self](bool ok) {
        if (self) self->OnComplete_RewardedADS(ok);
    });
}

void PopGivesGift::OnComplete_RewardedADS(bool isSuccess) {
    if (!isSuccess) {
        // The gift cannot be tried again: only the way on stays.
        SetButtons(false, true);
        return;
    }
    ReportWatchedVideo(_log_where);
    StartRoutine(Payout());
}

engine::Routine PopGivesGift::Payout() {
    // The clamps keep the range at least one step wide even if the fields are set badly. The
    // defaults 15 and 25 give 150 to 240 coins in steps of 10; 30 and 25 would give a fixed 240.
    const int lo = std::min(minRewardCoin, maxRewardCoin - 1);
    lastReward = 10 * engine::Random::Range(lo, std::max(lo + 1, maxRewardCoin));
    PayReward(popGetCoin.get(), lastReward, _log_where, spriteCoinAvatar);
    // The pauses leave time for the payment to be seen and for this popup to close before the next
    // step opens.
    co_await engine::Seconds(2.0f);
    Hide();
    co_await engine::Seconds(0.5f);
    ContinueChain();
}

void PopGivesGift::OnClick_No() {
    if (!IsEnable() || !IsNoUsable()) return;
    SetButtons(false, false);
    ContinueChain();
    Hide();
    PlayClick();
}

void PopGivesGift::ContinueChain() {
    // The pointer check comes first, so CheckShow is not asked when there is no popup to open.
    if (popUnlockChallenge && PopUnlockChallenge::CheckShow()) {
        popUnlockChallenge->Show(0.5f, isEndGame);
        return;
    }
    LeaveWonLevel(gameMenu.get(), isEndGame);
}

} // namespace Tarnwick::UI::Game
