/*
 * Tracks the people of a level in two lists, those in play and a pool of inactive ones kept for
 * reuse. CreateHuman draws a skin name from the selected group, takes a pooled person wearing it
 * or instantiates a new one, and adds it to the people in play. Removal goes through
 * Humans_Destroy(int), which hands the person to Trash_Add. Update recounts the states and pools
 * the dead who have dropped out of view. humanCount rises with each person created and returns to
 * 0 only in Startup, so it is not the length of the list.
 */
#include "game/human/HumanManager.h"

#include <cmath>

#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/human/HumanControl.h"
#include "tool/Format.h"
#include "tool/resolution/CameraRect.h"

namespace Tarnwick::Game::Human {

ENGINE_REGISTER_COMPONENT(HumanManager, engine::Component);
void HumanManager::Reflect(engine::TypeBuilder<HumanManager>& t) {
    t.Field("prefabHuman", &HumanManager::prefabHuman)
        .Field("defaultPrefabSkin", &HumanManager::defaultPrefabSkin)
        .Field("humanSpaceInRope", &HumanManager::humanSpaceInRope)
        .Field("maxTrash", &HumanManager::maxTrash);
}

// Takes effect once. Startup, CreateHuman and CheckDistanceInRope each call it, so whichever runs
// first prepares the lists, and Update stays idle until then.
void HumanManager::Init() {
    if (isInit) return;
    isInit = true;
    groupSkin = SelectedGroupSkin();
    humans.clear();
    humansTrash.clear();
    prefabSkins.clear();
}

// Groups are compared by name, so starting again with the same group keeps the pool and the loaded
// templates.
void HumanManager::Startup() {
    Init();
    const std::string previous = groupSkin ? groupSkin->name : std::string();
    groupSkin = SelectedGroupSkin();
    const std::string current = groupSkin ? groupSkin->name : std::string();
    // Pooled people wear the old group's skins.
    if (current != previous) {
        Trash_RemoveAll();
        prefabSkins.clear();
    }
    Humans_DestroyAll();
    humanCount = humanFrighten = humanInRope = humanDie = humanSafe = 0;
}

std::string HumanManager::DefaultSkinName() const {
    return defaultPrefabSkin && defaultPrefabSkin->root() ? defaultPrefabSkin->root()->name() : std::string();
}

// A missing or empty group falls back to the default skin. Returns null, with no counter or list
// changed, when nothing fitting is pooled and no person can be built from the templates.
HumanControl* HumanManager::CreateHuman(bool isFollowHuman) {
    Init();
    std::string skinName;
    if (groupSkin && groupSkin->Count() > 0)
        skinName = groupSkin->skins[static_cast<size_t>(engine::Random::Range(0, groupSkin->Count()))];
    else
        skinName = DefaultSkinName();

    HumanControl* human = Trash_Remove(skinName);
    if (human) {
        // Trash_Add switched the object off, so it is switched on again before being reset.
        human->gameObject()->SetActive(true);
        human->Init(isFollowHuman);
    } else if (std::shared_ptr<engine::Prefab> skin = GetSkinPrefab(skinName);
               skin && prefabHuman && prefabHuman->root()) {
        engine::GameObject* copy = engine::Instantiate(prefabHuman->root(), transform());
        human = copy ? copy->GetComponent<HumanControl>() : nullptr;
        if (human) {
            human->Init(skin, isFollowHuman);
        } else if (copy) {
            // Without the component the copy could be neither listed nor pooled, so it is removed
            // at once.
            engine::Log::Error("the person template " + prefabHuman->path() + " has no HumanControl");
            engine::World::Current().DestroyImmediate(copy);
        }
    }
    // Only followers need to feel other people (to join a passing slide). The others go on a layer that
    // does not meet itself, so a crowd standing together makes no overlaps to find and sort each step.
    if (human) {
        // Set for reused people too, since one may come back in the other role. A negative layer
        // leaves the object on the layer it has.
        const int layer = engine::Layers::NameToLayer(isFollowHuman ? "Human" : "HumanCrowd");
        if (layer >= 0) human->gameObject()->SetLayer(layer);
    }
    if (!human) return nullptr;
    ++humanCount;
    humans.emplace_back(human);
    return human;
}

// The result holds its own name and skin list, so a selection changed during a level reaches
// CreateHuman only after the next Startup.
std::optional<HumanSkinGroup> HumanManager::SelectedGroupSkin() {
    Data::UserData* data = Data::UserData::Instance();
    if (!data) return std::nullopt;
    Data::UserDataGroupSkin* group = data->GroupSkins_Get(data->GroupSkinSelect());
    if (!group) return std::nullopt;
    return HumanSkinGroup{group->Name(), group->Skins()};
}

std::shared_ptr<engine::Prefab> HumanManager::GetSkinPrefab(const std::string& skinName) {
    Data::UserData* data = Data::UserData::Instance();
    if (!groupSkin || !data) return defaultPrefabSkin;
    // A cached template is found by its root object's name, not by the name it was requested
    // under.
    for (const auto& prefab : prefabSkins)
        if (prefab && prefab->root() && prefab->root()->name() == skinName) return prefab;
    if (std::shared_ptr<engine::Prefab> prefab = data->GetHumanSkinPrefab(skinName)) {
        prefabSkins.push_back(prefab);
        return prefab;
    }
    // The fallback is not cached under the missing name, so each further request asks the user
    // data again and logs again.
    engine::Log::Error(KTool::Format(_error_format_canot_find_skil, skinName));
    return defaultPrefabSkin;
}

// Full widths are added, not halves: two people 0.5 wide with a spacing of 0.2 need 1.2 between
// their distances. With the other at 3.0, 4.0 is refused and 4.5 accepted. Only people in state
// InRope count, and the person asking is skipped.
bool HumanManager::CheckDistanceInRope(HumanControl* human, float distance) {
    Init();
    if (!human) return true;
    const float width = human->Width();
    for (const auto& ref : humans) {
        HumanControl* other = ref.get();
        if (!other || other == human || other->State() != HumanState::InRope) continue;
        if (std::fabs(other->DistanceInRope() - distance) < width + other->Width() + humanSpaceInRope)
            return false;
    }
    return true;
}

void HumanManager::Update() {
    if (isInit) Update_HumanState();
}

bool HumanManager::ViewBottom(float& bottom) const {
    if (auto* fitter = KTool::FixResolution::CameraRect::Instance(); fitter && fitter->Cam()) {
        bottom = fitter->BotLeft().y;
        return true;
    }
    // Scenes without the camera fitter (tools, tests) fall back on the main camera.
    if (engine::Camera* cam = engine::Camera::main()) {
        // The orthographic size is half the view's height: a camera at y 2 with size 5 sees down
        // to -3.
        bottom = cam->transform()->position().y - cam->orthographicSize();
        return true;
    }
    return false;
}

void HumanManager::Update_HumanState() {
    humanFrighten = humanInRope = humanSafe = 0;
    float bottom = 0.0f;
    const bool hasBottom = ViewBottom(bottom);
    // The index moves on only when nothing was removed, because an erase shifts the next person
    // into the same slot.
    for (size_t i = 0; i < humans.size();) {
        HumanControl* human = humans[i].get();
        if (!human) {
            // Destroyed behind our back (a scene torn down): it can no longer be pooled.
            humans.erase(humans.begin() + static_cast<long>(i));
            continue;
        }
        switch (human->State()) {
        case HumanState::Frighten:
            ++humanFrighten;
            break;
        case HumanState::InRope:
            ++humanInRope;
            break;
        case HumanState::Safe:
            ++humanSafe;
            break;
        case HumanState::Die:
            // With the bottom at -5 and a height of 2, a body is pooled once its y is below -6.
            // Without a camera the dead stay listed.
            if (hasBottom && human->transform()->position().y < bottom - human->Height() * 0.5f) {
                Humans_Destroy(static_cast<int>(i));
                continue;
            }
            break;
        }
        ++i;
    }
    // Found by subtraction, because the dead leave the list once out of view while humanCount
    // keeps them. With 10 created, 3 frightened, 2 on the rope and 4 safe, the result is 1.
    humanDie = humanCount - humanFrighten - humanInRope - humanSafe;
}

// Stops early when fewer people match, and a number of 0 or less removes nobody. The state
// counters follow at the next Update.
void HumanManager::Humans_Destroy(HumanState state, int number) {
    int removed = 0;
    for (size_t i = 0; i < humans.size() && removed < number;) {
        HumanControl* human = humans[i].get();
        if (human && human->State() == state) {
            Humans_Destroy(static_cast<int>(i));
            ++removed;
        } else {
            ++i;
        }
    }
}

void HumanManager::Humans_Destroy(HumanState state) {
    for (size_t i = 0; i < humans.size();) {
        HumanControl* human = humans[i].get();
        if (human && human->State() == state)
            Humans_Destroy(static_cast<int>(i));
        else
            ++i;
    }
}

// The pointer is read before the erase, which destroys the list's reference. An index out of range
// is ignored.
void HumanManager::Humans_Destroy(int index) {
    if (index < 0 || index >= static_cast<int>(humans.size())) return;
    HumanControl* human = humans[static_cast<size_t>(index)].get();
    humans.erase(humans.begin() + index);
    Trash_Add(human);
}

void HumanManager::Humans_DestroyAll() {
    while (!humans.empty()) Humans_Destroy(0);
}

// With maxTrash at 20, a person arriving when 20 entries are held is destroyed. Entries whose
// person is already gone count as well until Trash_Remove drops them.
void HumanManager::Trash_Add(HumanControl* human) {
    if (!human) return;
    if (static_cast<int>(humansTrash.size()) >= maxTrash) {
        engine::Destroy(human->gameObject());
        return;
    }
    human->gameObject()->SetActive(false);
    humansTrash.emplace_back(human);
}

// Drops stale entries it passes on the way to a match. The person returned is still inactive;
// CreateHuman activates and resets it.
HumanControl* HumanManager::Trash_Remove(const std::string& skinName) {
    for (size_t i = 0; i < humansTrash.size();) {
        HumanControl* human = humansTrash[i].get();
        if (!human || human->gameObject()->IsDestroying()) {
            humansTrash.erase(humansTrash.begin() + static_cast<long>(i));
            continue;
        }
        if (human->SkinName() == skinName) {
            humansTrash.erase(humansTrash.begin() + static_cast<long>(i));
            return human;
        }
        ++i;
    }
    return nullptr;
}

void HumanManager::Trash_RemoveAll() {
    for (const auto& ref : humansTrash)
        if (HumanControl* human = ref.get()) engine::Destroy(human->gameObject());
    humansTrash.clear();
}

} // namespace Tarnwick::Game::Human
