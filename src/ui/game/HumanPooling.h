#pragma once
// Makes and recycles the small figures of the result platform, in the skins of the selected group.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine {
class Prefab;
}
namespace Tarnwick::Game::Human {
class HumanSkinUI;
}

namespace Tarnwick::UI::Game {

class HumanPooling : public engine::Component {
public:
    ENGINE_REFLECT(HumanPooling);
    using Figure = Tarnwick::Game::Human::HumanSkinUI;
    static constexpr const char* _error_format_canot_find_skil = "Không thể tìm thấy skin {0}";

    void Awake() override { Init(); }
    void Init();
    /// Takes the selected group again; spares in another group's skins are dropped.
    void LoadGroupSkin();
    /// A figure wearing skinName (a random skin of the group when empty), or null.
    Figure* CreateHuman(const std::string& skinName);
    void DestroyHuman(Figure* human);
    void DestroyAll();
    std::shared_ptr<engine::Prefab> GetPrefabHuman(const std::string& skinName);
    void Trash_Add(Figure* human);
    Figure* Trash_Remove(const std::string& skinName);
    void Trash_RemoveAll();
    const std::vector<engine::Ref<Figure>>& Humans() const { return humans; }
    size_t TrashCount() const { return Trashhumans.size(); }

    /// The figure used without user data.
    std::shared_ptr<engine::Prefab> defaultPrefabSkin;
    std::string defaultSkinName = "Human_1";
    int maxTrash = 20;

private:
    std::vector<std::pair<std::string, std::shared_ptr<engine::Prefab>>> prefabHuman;
    std::vector<engine::Ref<Figure>> Trashhumans;
    std::vector<engine::Ref<Figure>> humans;
    std::string groupSkin;
    std::vector<std::string> groupSkins;
};

} // namespace Tarnwick::UI::Game
