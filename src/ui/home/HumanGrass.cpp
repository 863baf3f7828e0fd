/*
 * Keeps a row of skin figures under this object matched to the skin group selected in the user
 * data. CreateSkin, called at start and on every update, compares the index it last built with the
 * selected one; when they differ it destroys the old row and loads the new one.
 */
#include "ui/home/HumanGrass.h"

#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/human/HumanSkinUI.h"

namespace Tarnwick::UI::Home {

ENGINE_REGISTER_COMPONENT(HumanGrass, engine::Component);
void HumanGrass::Reflect(engine::TypeBuilder<HumanGrass>&) {}

void HumanGrass::CreateSkin() {
    Data::UserData* data = Data::UserData::Instance();
    if (!data || !data->IsInit() || currenSkinSelect == data->GroupSkinSelect()) return;
    // Recorded before loading, so a group that yields no figures is not tried again on each
    // update.
    currenSkinSelect = data->GroupSkinSelect();
    DestroyCurrentSkin();
    LoadSkin();
}

void HumanGrass::DestroyCurrentSkin() {
    for (auto& skin : currentSkins)
        if (skin) engine::Destroy(skin->gameObject());
    currentSkins.clear();
}

void HumanGrass::LoadSkin() {
    Data::UserData* data = Data::UserData::Instance();
    const Data::UserDataGroupSkin* group = data ? data->GroupSkins_Get(currenSkinSelect) : nullptr;
    if (!group) return;
    const int count = group->Count();
    // The slot follows i, so a skin without a prefab leaves a gap. Three skins stand at x -120, 0
    // and 120.
    for (int i = 0; i < count; ++i) {
        const std::string skinName = (*group)[i];
        auto prefab = data->GetHumanSkinUIPrefab(group, skinName);
        if (!prefab || !prefab->root()) continue;
        engine::GameObject* copy = engine::Instantiate(prefab->root(), transform());
        auto* skin = copy ? copy->GetComponent<Tarnwick::Game::Human::HumanSkinUI>() : nullptr;
        if (!skin) continue;
        skin->Init(skinName);
        skin->ToActive(engine::Random::Range(0.0f, 0.5f));
        // The row is centred whatever the group's size.
        skin->SetPosition({(static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * _spacing, 50.0f});
        skin->transform()->SetLocalScale({_scale, _scale, 1.0f});
        currentSkins.emplace_back(skin);
    }
}

} // namespace Tarnwick::UI::Home
