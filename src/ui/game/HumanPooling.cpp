/*
 * Hands out figures by skin name, reusing a switched-off spare before it instantiates a prefab.
 * CreateHuman puts a figure in the list of those in use, and DestroyHuman moves it to the spares
 * or destroys it when they are full. LoadGroupSkin supplies the names for the random choice, and
 * prefabs once found are cached by name.
 */
#include "ui/game/HumanPooling.h"

#include <algorithm>

#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/human/HumanSkinUI.h"
#include "tool/Format.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(HumanPooling, engine::Component);
void HumanPooling::Reflect(engine::TypeBuilder<HumanPooling>& t) {
    t.Field("defaultPrefabSkin", &HumanPooling::defaultPrefabSkin)
        .Field("defaultSkinName", &HumanPooling::defaultSkinName)
        .Field("maxTrash", &HumanPooling::maxTrash);
}

using Tarnwick::Data::UserData;

void HumanPooling::Init() { LoadGroupSkin(); }

void HumanPooling::LoadGroupSkin() {
    UserData* user = UserData::Instance();
    auto* group = user ? user->GroupSkins_Get(user->GroupSkinSelect()) : nullptr;
    const std::string name = group ? group->Name() : "";
    // Compared before groupSkin is overwritten. Only spares are dropped on a change; figures in
    // use stay as they are until they are given back.
    if (name != groupSkin) Trash_RemoveAll();
    groupSkin = name;
    groupSkins = group ? group->Skins() : std::vector<std::string>{};
}

// Without user data every name gets the default prefab. Only successful lookups are cached, so a
// missing skin is searched for and logged again on each request.
std::shared_ptr<engine::Prefab> HumanPooling::GetPrefabHuman(const std::string& skinName) {
    UserData* user = UserData::Instance();
    if (!user) return defaultPrefabSkin;
    for (auto& [name, prefab] : prefabHuman)
        if (name == skinName) return prefab;
    auto prefab = user->GetHumanSkinUIPrefab(skinName);
    if (!prefab) {
        engine::Log::Error(KTool::Format(_error_format_canot_find_skil, skinName));
        return nullptr;
    }
    prefabHuman.emplace_back(skinName, prefab);
    return prefab;
}

HumanPooling::Figure* HumanPooling::CreateHuman(const std::string& wanted) {
    std::string skinName = wanted;
    if (skinName.empty())
        skinName = groupSkins.empty() ? defaultSkinName
                                      : groupSkins[static_cast<size_t>(
                                            engine::Random::Range(0, static_cast<int>(groupSkins.size())))];
    // Spares are matched by exact name because they keep the skin they were made with; only a new
    // copy goes through Init.
    Figure* human = Trash_Remove(skinName);
    if (!human) {
        auto prefab = GetPrefabHuman(skinName);
        engine::GameObject* copy = prefab ? engine::Instantiate(prefab, transform()) : nullptr;
        human = copy ? copy->GetComponent<Figure>() : nullptr;
        if (!human) {
            // A prefab without the figure component is of no use here, and its copy would
            // otherwise stay behind under this transform.
            if (copy) engine::Destroy(copy);
            return nullptr;
        }
        human->Init(skinName);
    }
    humans.emplace_back(human);
    return human;
}

void HumanPooling::DestroyHuman(Figure* human) {
    if (!human) return;
    human->ToDefault();
    // The same sweep clears references to figures destroyed elsewhere, so the list of those in use
    // doesn't fill up with dead entries.
    humans.erase(
        std::remove_if(humans.begin(), humans.end(), [&](auto& h) { return !h || h.get() == human; }),
        humans.end());
    Trash_Add(human);
}

void HumanPooling::DestroyAll() {
    // DestroyHuman erases from this very list, so the loop takes the front anew each time instead
    // of holding an iterator. Each pass removes at least one entry, dead or alive, which brings it
    // to an end.
    while (!humans.empty()) {
        Figure* first = humans.front().get();
        if (!first) {
            humans.erase(humans.begin());
            continue;
        }
        DestroyHuman(first);
    }
}

void HumanPooling::Trash_Add(Figure* human) {
    if (!human) return;
    // With maxTrash at 20, the twenty-first spare is destroyed instead of kept.
    if (static_cast<int>(Trashhumans.size()) >= maxTrash) {
        engine::Destroy(human->gameObject());
        return;
    }
    human->gameObject()->SetActive(false);
    human->transform()->SetParent(transform(), false);
    Trashhumans.emplace_back(human);
}

HumanPooling::Figure* HumanPooling::Trash_Remove(const std::string& skinName) {
    for (auto it = Trashhumans.begin(); it != Trashhumans.end(); ++it) {
        if (*it && (*it)->SkinName() == skinName) {
            // The pointer is taken before the erase, which invalidates the iterator.
            Figure* human = it->get();
            Trashhumans.erase(it);
            human->gameObject()->SetActive(true);
            return human;
        }
    }
    return nullptr;
}

void HumanPooling::Trash_RemoveAll() {
    for (auto& h : Trashhumans)
        if (h) engine::Destroy(h->gameObject());
    Trashhumans.clear();
}
} // namespace Tarnwick::UI::Game
