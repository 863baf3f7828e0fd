/*
 * Offers the player a fully unlocked skin group in exchange for a rewarded video, then passes
 * control to the next popup or out of the level. CheckShow or Show picks the group and remembers
 * its name, which the later steps use to look it up again. OK leads through the video to Grant,
 * and a successful save leads to UnlockAnimation; NO discards a full bar. Both ways end in
 * ContinueChain, which carries isEndGame along.
 */
#include "ui/game/PopUnlockSkin.h"

#include <cmath>

#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/human/HumanSkinUI.h"
#include "tool/Format.h"
#include "ui/animation/MenuAnim.h"
#include "ui/game/GameMenu.h"
#include "ui/game/PopGivesGift.h"
#include "ui/game/PopUnlockChallenge.h"
#include "ui/game/RewardChain.h"
#include "ui/shop/PopGetSkin.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(PopUnlockSkin, Animation::MenuBase);
void PopUnlockSkin::Reflect(engine::TypeBuilder<PopUnlockSkin>& t) {
    t.Field("gameMenu", &PopUnlockSkin::gameMenu)
        .Field("popGivesGift", &PopUnlockSkin::popGivesGift)
        .Field("popUnlockChallenge", &PopUnlockSkin::popUnlockChallenge)
        .Field("popGetSkin", &PopUnlockSkin::popGetSkin)
        .Field("framePlatform", &PopUnlockSkin::framePlatform)
        .Field("imgUnlockProccessCurrent", &PopUnlockSkin::imgUnlockProccessCurrent)
        .Field("imgUnlockProccessNew", &PopUnlockSkin::imgUnlockProccessNew)
        .Field("btnOK", &PopUnlockSkin::btnOK)
        .Field("btnNO", &PopUnlockSkin::btnNO)
        .Field("txtSkinName", &PopUnlockSkin::txtSkinName)
        .Field("txtProccess", &PopUnlockSkin::txtProccess)
        .Field("txtCoin", &PopUnlockSkin::txtCoin)
        .Method("OnClick_OK", &PopUnlockSkin::OnClick_OK)
        .Method("OnClick_NO", &PopUnlockSkin::OnClick_NO);
}

using Data::UserData;
using Data::UserDataGroupSkin;
using Tarnwick::Game::Human::HumanSkinUI;

// Negative progress means that a group has not been started, so 0 already counts as in progress.
UserDataGroupSkin* PopUnlockSkin::GetUnlockProccess() {
    UserData* user = UserData::Instance();
    if (!user) return nullptr;
    for (int i = 0; i < user->GroupSkins_Count(); ++i) {
        UserDataGroupSkin* group = user->GroupSkins_Get(i);
        if (group && !group->IsOwn() && group->UnlockProccess() >= 0.0f) return group;
    }
    return nullptr;
}

// Sets the first group not owned to 0 even if it already had progress. Call it only when no group
// is under way, as PickGroup does, or right after a group has become owned, as UnlockAnimation
// does.
UserDataGroupSkin* PopUnlockSkin::SelectSkinUnlock() {
    UserData* user = UserData::Instance();
    if (!user) return nullptr;
    for (int i = 0; i < user->GroupSkins_Count(); ++i) {
        UserDataGroupSkin* group = user->GroupSkins_Get(i);
        if (group && !group->IsOwn()) {
            group->SetUnlockProccess(0.0f);
            return group;
        }
    }
    return nullptr;
}

UserDataGroupSkin* PopUnlockSkin::PickGroup() {
    UserDataGroupSkin* group = GetUnlockProccess();
    return group ? group : SelectSkinUnlock();
}

std::string PopUnlockSkin::PercentText(float fill) {
    // A small margin so that 0.7 (stored as 0.69999...) shows as 70.
    const int percent = static_cast<int>(std::floor(fill * 100.0f + 1e-3f));
    return KTool::Format(_format_proccess, std::to_string(percent));
}

// Looks the group up by name each time instead of keeping a pointer, so callers must handle null
// when the name is empty or the user data is gone.
UserDataGroupSkin* PopUnlockSkin::Group() const {
    UserData* user = UserData::Instance();
    return user && !groupName.empty() ? user->GroupSkins_Get(groupName) : nullptr;
}

std::string PopUnlockSkin::SkinName() const { return txtSkinName ? txtSkinName->text() : ""; }

// More than a query: it remembers the picked group's name, and PickGroup may start a new group at
// 0. Only a progress of exactly 1 is full, so 0.95 returns false.
bool PopUnlockSkin::CheckShow() {
    UserDataGroupSkin* group = PickGroup();
    groupName = group ? group->Name() : "";
    return group && group->UnlockProccess() == 1.0f;
}

void PopUnlockSkin::SetButtons(bool ok, bool no) {
    if (btnOK) btnOK->SetInteractable(ok);
    if (btnNO) btnNO->SetInteractable(no);
}

bool PopUnlockSkin::IsOkUsable() const { return btnOK && btnOK->interactable(); }
bool PopUnlockSkin::IsNoUsable() const { return btnNO && btnNO->interactable(); }

void PopUnlockSkin::SetFill(float fill) {
    if (imgUnlockProccessCurrent) imgUnlockProccessCurrent->SetFillAmount(fill);
    if (txtProccess) txtProccess->SetText(PercentText(fill));
}

void PopUnlockSkin::Show(float delay, bool endGame) {
    Init();
    direction.Follow(gameObject());
    isEndGame = endGame;
    // A reward left over from an earlier offer must not pay for this one.
    rewardEarned = false;
    if (!gameMenu) gameMenu = engine::FindObjectOfType<GameMenu>();
    UserDataGroupSkin* group = PickGroup();
    // With every group owned, or no user data, there is nothing to offer, so the popup stays
    // closed and the level is left at once.
    if (!group) {
        LeaveWonLevel(gameMenu.get(), isEndGame);
        return;
    }
    groupName = group->Name();
    StartRoutine(ShowAnimation(delay, group->UnlockProccess()));
}

engine::Routine PopUnlockSkin::ShowAnimation(float delay, float progress) {
    MenuBase::Show(delay);
    SetButtons(true, true);
    if (imgUnlockProccessNew) imgUnlockProccessNew->SetFillAmount(0.0f);
    SetFill(0.0f);
    if (UserDataGroupSkin* group = Group(); group && txtSkinName)
        txtSkinName->SetText(group->LocalizedName());
    if (txtCoin) txtCoin->gameObject()->SetActive(false);
    LoadSkin();
    co_await engine::Seconds(1.0f);
    // The bar grows from empty to the group's progress in half a second. With progress 1, t = 0.25
    // gives 0.25 / 0.5 × 1 = 0.5, shown as 50%.
    for (float t = 0.0f; t < 0.5f; t += engine::Time::deltaTime()) {
        SetFill(t / 0.5f * progress);
        co_await engine::NextFrame();
    }
    // The loop ends before it draws the last step, so the exact final value is set here.
    SetFill(progress);
}

void PopUnlockSkin::LoadSkin() {
    // Figures from an earlier call are destroyed first; otherwise a second Show would stack a new
    // group on top of the old one.
    for (auto& skin : skins)
        if (skin) engine::Destroy(skin->gameObject());
    skins.clear();
    UserData* user = UserData::Instance();
    UserDataGroupSkin* group = Group();
    if (!user || !group || !framePlatform) return;
    const int count = group->Count();
    for (int i = 0; i < count; ++i) {
        auto prefab = user->GetHumanSkinUIPrefab(group, (*group)[i]);
        if (!prefab || !prefab->root()) continue;
        engine::GameObject* copy = engine::Instantiate(prefab->root(), framePlatform->transform());
        auto* skin = copy ? copy->GetComponent<HumanSkinUI>() : nullptr;
        if (!skin) continue;
        if (auto* rect = copy->GetComponent<engine::ui::RectTransform>())
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        skin->Init((*group)[i]);
        skin->ToActive(engine::Random::Range(0.0f, 0.5f));
        // The group stands centred on the platform whatever its size.
        skin->SetPosition({(static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * 170.0f, -90.0f});
        skin->transform()->SetLocalScale({3.0f, 3.0f, 1.0f});
        skins.emplace_back(skin);
    }
}

void PopUnlockSkin::OnClick_OK() {
    if (!IsEnable() || !IsOkUsable() || !Group()) return;
    // Both buttons are locked before the video is requested, so neither a second request nor a NO
    // can come in while it is pending.
    SetButtons(false, false);
    PlayClick();
    // The video was already watched and only the save failed, so the player goes straight to
    // saving again.
    if (rewardEarned) {
        Grant();
        return;
    }
    // The answer may come after the popup has been destroyed; the Ref then tests false and the
    // answer is dropped.
    engine::Ref<PopUnlockSkin> self = this;
    RequestVideo([self](bool ok) {
        if (self) self->OnComplete_RewardedADS(ok);
    });
}

// After a failed or cancelled video only NO stays usable. After a success the reward is noted
// before Grant runs, so a failed save can be retried without another video.
void PopUnlockSkin::OnComplete_RewardedADS(bool isSuccess) {
    if (!isSuccess) {
        SetButtons(false, true);
        return;
    }
    ReportWatchedVideo(_log_where);
    rewardEarned = true;
    Grant();
}

void PopUnlockSkin::Grant() {
    UserData* user = UserData::Instance();
    UserDataGroupSkin* group = Group();
    // With no group left to give, the chain still goes on, so the player is not stuck on a popup
    // with locked buttons.
    if (!user || !group) {
        ContinueChain();
        Hide();
        return;
    }
    engine::Ref<PopUnlockSkin> self = this;
    // The group is announced only once the file holds it.
    user->GrantGroupSkin(user->GroupSkins_IndexOf(group), [self](Data::PurchaseResult result) {
        if (!self) return;
        // A group that is already owned counts as success, because the player has what the video
        // was for. On any other result rewardEarned stays true and both buttons come back.
        if (result == Data::PurchaseResult::Bought || result == Data::PurchaseResult::AlreadyOwned) {
            self->rewardEarned = false;
            self->StartRoutine(self->UnlockAnimation());
            return;
        }
        engine::Log::Error("PopUnlockSkin: the group could not be saved; OK tries again");
        self->SetButtons(true, true);
    });
}

engine::Routine PopUnlockSkin::UnlockAnimation() {
    UserData* user = UserData::Instance();
    UserDataGroupSkin* group = Group();
    if (user && group) {
        user->SetGroupSkinSelect(user->GroupSkins_IndexOf(group));
        // The granted group is owned by now and is passed over, so this starts the next one at 0.
        // The save that follows stores the selection and the new start together.
        SelectSkinUnlock();
        user->Save();
    }
    if (popGetSkin) popGetSkin->Show(SkinName(), skins);
    co_await engine::Seconds(3.0f);
    // The routine has to outlive Hide, because the chain continues from here half a second later.
    Hide();
    co_await engine::Seconds(0.5f);
    ContinueChain();
}

void PopUnlockSkin::OnClick_NO() {
    if (!IsEnable() || !IsNoUsable()) return;
    SetButtons(false, false);
    // Only a full bar is reset and saved; a partly filled one keeps its progress for later levels.
    if (UserDataGroupSkin* group = Group(); group && group->UnlockProccess() == 1.0f) {
        // The full bar is thrown away: the group starts over.
        group->SetUnlockProccess(0.0f);
        if (UserData* user = UserData::Instance()) user->Save();
    }
    rewardEarned = false;
    ContinueChain();
    Hide();
    PlayClick();
}

// At most one follower opens: the gift comes first, then the challenge notice. A popup that is not
// set or not due is passed over, and when neither applies the level is left directly.
void PopUnlockSkin::ContinueChain() {
    if (popGivesGift && PopGivesGift::CheckShow()) {
        popGivesGift->Show(0.5f, isEndGame);
    } else if (popUnlockChallenge && PopUnlockChallenge::CheckShow()) {
        popUnlockChallenge->Show(0.5f, isEndGame);
    } else {
        LeaveWonLevel(gameMenu.get(), isEndGame);
    }
}

} // namespace Tarnwick::UI::Game
