/*
 * Adds one level's share to the group chosen by PopUnlockSkin and plays the bar from the old
 * progress to the new. The progress is stored and saved before the animation starts, so closing
 * the popup midway loses nothing; the routine only draws. One image stays at the old value while
 * the other grows past it.
 */
#include "ui/game/PanelUnlockSkin.h"

#include <algorithm>

#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/human/HumanSkinUI.h"
#include "ui/game/PopUnlockSkin.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(PanelUnlockSkin, engine::Component);
void PanelUnlockSkin::Reflect(engine::TypeBuilder<PanelUnlockSkin>& t) {
    t.Field("txtSkinName", &PanelUnlockSkin::txtSkinName)
        .Field("txtProccess", &PanelUnlockSkin::txtProccess)
        .Field("imgProccessCurrent", &PanelUnlockSkin::imgProccessCurrent)
        .Field("imgProccessNew", &PanelUnlockSkin::imgProccessNew)
        .Field("humanParent", &PanelUnlockSkin::humanParent)
        .Field("value", &PanelUnlockSkin::value);
}

using Data::UserDataGroupSkin;
using Tarnwick::Game::Human::HumanSkinUI;

void PanelUnlockSkin::Show(float delay) {
    filled = false;
    UserDataGroupSkin* group = PopUnlockSkin::PickGroup();
    if (!group) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    direction.Follow(gameObject());
    // The progress before this level, kept because the group is changed below and the animation
    // has to start from the old value.
    const float c = group->UnlockProccess();
    if (txtSkinName) txtSkinName->SetText(group->LocalizedName());
    LoadDefaultSkin(group);
    if (c < 1.0f) {
        // Clamped so that the last share can't overshoot: 0.95 plus 0.1 is stored as 1.
        group->SetUnlockProccess(std::clamp(c + value, 0.0f, 1.0f));
        if (auto* user = Data::UserData::Instance()) user->Save();
        // A fill left over from an earlier Show would write to the same images and text.
        StopAllRoutines();
        StartRoutine(FillAnimation(c, delay));
        return;
    }
    // A group already at full progress gets no share and no save, and both bars stand full at
    // once, without the delay.
    if (imgProccessCurrent) imgProccessCurrent->SetFillAmount(1.0f);
    if (imgProccessNew) imgProccessNew->SetFillAmount(1.0f);
    if (txtProccess) txtProccess->SetText(PopUnlockSkin::PercentText(1.0f));
    filled = true;
}

engine::Routine PanelUnlockSkin::FillAnimation(float current, float delay) {
    auto setNew = [this](float fill) {
        if (imgProccessNew) imgProccessNew->SetFillAmount(fill);
        if (txtProccess) txtProccess->SetText(PopUnlockSkin::PercentText(std::clamp(fill, 0.0f, 1.0f)));
    };
    if (imgProccessCurrent) imgProccessCurrent->SetFillAmount(current);
    setNew(current);
    if (delay > 0.0f) co_await engine::Seconds(delay);
    for (float t = 0.0f; t < 0.3f; t += engine::Time::deltaTime()) {
        // Grows linearly over 0.3 s: from 0.4 with a share of 0.1, the bar stands at 0.45 after
        // 0.15 s. Near the end the sum can pass 1, which is why setNew clamps the value for the
        // percent text.
        setNew(current + t / 0.3f * value);
        co_await engine::NextFrame();
    }
    // The loop stops short of its last step, so the exact end value is set here; it equals the one
    // Show has saved.
    const float end = std::clamp(current + value, 0.0f, 1.0f);
    setNew(end);
    if (human && end >= 1.0f) human->ToActive();
    filled = true;
}

void PanelUnlockSkin::LoadDefaultSkin(const UserDataGroupSkin* groupSkin) {
    if (!humanParent) return;
    for (engine::Transform* child : humanParent->transform()->children())
        engine::Destroy(child->gameObject());
    // Cleared before the early returns below, so that a failed load leaves no figure for
    // FillAnimation to activate.
    human = nullptr;
    auto* user = Data::UserData::Instance();
    if (!user || !groupSkin) return;
    auto prefab = user->GetHumanSkinUIPrefab(groupSkin, (*groupSkin)[0]);
    if (!prefab || !prefab->root()) return;
    engine::GameObject* copy = engine::Instantiate(prefab->root(), humanParent->transform());
    auto* skin = copy ? copy->GetComponent<HumanSkinUI>() : nullptr;
    if (!skin) return;
    // Both anchors at 0.5 tie the figure to the middle of its parent, whatever size that has.
    if (auto* rect = copy->GetComponent<engine::ui::RectTransform>())
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    skin->Init((*groupSkin)[0]);
    skin->SetPosition({0.0f, -35.0f});
    skin->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    human = skin;
}

} // namespace Tarnwick::UI::Game
