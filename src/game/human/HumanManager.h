#pragma once
// Creates, counts, spaces and recycles the people of a level.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "game/human/HumanState.h"

namespace engine {
class Prefab;
}

namespace Tarnwick::Game::Human {

class HumanControl;

/// The selected skin group as the people manager sees it: its name and the skin names it holds.
struct HumanSkinGroup {
    std::string name;
    std::vector<std::string> skins;
    int Count() const { return static_cast<int>(skins.size()); }
};

class HumanManager : public engine::Component {
public:
    ENGINE_REFLECT(HumanManager);

    static constexpr const char* _error_format_canot_find_skil = "Không thể tìm thấy skin {0}";

    /// A new person (from the pool when one is there), or null; followers join a person already moving.
    virtual HumanControl* CreateHuman(bool isFollowHuman);
    /// Whether a person may stand at a distance along the rope, keeping the spacing to the others.
    virtual bool CheckDistanceInRope(HumanControl* human, float distance);

    /// Clears the level's people: every person goes back to the pool and the counters return to 0.
    virtual void Startup();
    /// Removes up to number people in state (the first such in the list), as if boarding.
    virtual void Humans_Destroy(HumanState state, int number);
    /// Removes every person in state.
    virtual void Humans_Destroy(HumanState state);
    /// Removes the person at index into the pool.
    void Humans_Destroy(int index);
    void Humans_DestroyAll();
    /// Keeps an idle person for reuse, or destroys it when the pool is full.
    void Trash_Add(HumanControl* human);
    /// Takes the first pooled person wearing that skin out of the pool, or null.
    HumanControl* Trash_Remove(const std::string& skinName);
    void Trash_RemoveAll();
    /// The selected group's template of that skin (the default skin without user data or such a skin).
    std::shared_ptr<engine::Prefab> GetSkinPrefab(const std::string& skinName);
    void Init();

    int HumanCount() const { return humanCount; }
    int HumanFrighten() const { return humanFrighten; }
    int HumanInRope() const { return humanInRope; }
    int HumanDie() const { return humanDie; }
    int HumanSafe() const { return humanSafe; }
    float HumanSpaceInRope() const { return humanSpaceInRope; }
    int MaxTrash() const { return maxTrash; }
    bool IsInit() const { return isInit; }
    const std::vector<engine::Ref<HumanControl>>& Humans() const { return humans; }
    const std::vector<engine::Ref<HumanControl>>& HumansTrash() const { return humansTrash; }
    const std::optional<HumanSkinGroup>& GroupSkin() const { return groupSkin; }

    void Update() override;

protected:
    /// Recounts the people's states and pools the dead who have fallen out of view.
    virtual void Update_HumanState();

    std::shared_ptr<engine::Prefab> prefabHuman;
    std::shared_ptr<engine::Prefab> defaultPrefabSkin;
    float humanSpaceInRope = 0.2f;
    int maxTrash = 20;
    bool isInit = false;
    std::optional<HumanSkinGroup> groupSkin;
    std::vector<std::shared_ptr<engine::Prefab>> prefabSkins;
    std::vector<engine::Ref<HumanControl>> humans;
    std::vector<engine::Ref<HumanControl>> humansTrash;
    int humanCount = 0;
    int humanFrighten = 0;
    int humanInRope = 0;
    int humanDie = 0;
    int humanSafe = 0;

private:
    std::string DefaultSkinName() const;
    /// The skin group the player has selected in the user data, or none without a store.
    static std::optional<HumanSkinGroup> SelectedGroupSkin();
    /// The lowest y a dead body may fall to before it leaves the list; false without a camera.
    bool ViewBottom(float& bottom) const;
};

} // namespace Tarnwick::Game::Human
