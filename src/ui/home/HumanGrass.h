#pragma once
// The people standing on the home screen's grass, dressed in the skin group the player has selected.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace Tarnwick::Game::Human {
class HumanSkinUI;
}

namespace Tarnwick::UI::Home {

class HumanGrass : public engine::Component {
public:
    ENGINE_REFLECT(HumanGrass);

    static constexpr float _spacing = 120.0f;
    static constexpr float _scale = 3.0f;

    void Start() override { CreateSkin(); }
    void Update() override { CreateSkin(); }
    /// Dresses the row again when the selected group has changed.
    void CreateSkin();
    void DestroyCurrentSkin();
    void LoadSkin();
    int CurrentSkinSelect() const { return currenSkinSelect; }
    const std::vector<engine::Ref<Tarnwick::Game::Human::HumanSkinUI>>& CurrentSkins() const {
        return currentSkins;
    }

private:
    int currenSkinSelect = -1;
    std::vector<engine::Ref<Tarnwick::Game::Human::HumanSkinUI>> currentSkins;
};

} // namespace Tarnwick::UI::Home
