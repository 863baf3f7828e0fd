#pragma once
// The skin unlock bar inside the complete popup: every won level adds a share to the group being
// unlocked, shown filling over the old progress with one of the group's people.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "ui/game/RewardChain.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
} // namespace engine::ui
namespace Tarnwick::Data {
class UserDataGroupSkin;
}
namespace Tarnwick::Game::Human {
class HumanSkinUI;
}

namespace Tarnwick::UI::Game {

class PanelUnlockSkin : public engine::Component {
public:
    ENGINE_REFLECT(PanelUnlockSkin);
    static constexpr const char* _format_proccess = "{0}%";

    /// Adds this level's share (saved at once) and shows it filling after delay seconds; switches the
    /// panel off when every group is owned.
    void Show(float delay);
    void LoadDefaultSkin(const Data::UserDataGroupSkin* groupSkin);

    Tarnwick::Game::Human::HumanSkinUI* Human() const { return human.get(); }
    /// The fill sequence has ended.
    bool IsFilled() const { return filled; }

    engine::Ref<engine::ui::Text> txtSkinName, txtProccess;
    engine::Ref<engine::ui::Image> imgProccessCurrent, imgProccessNew;
    engine::Ref<engine::ui::RectTransform> humanParent;
    /// The share of a group one won level adds.
    float value = 0.1f;

private:
    engine::Routine FillAnimation(float current, float delay);

    engine::Ref<Tarnwick::Game::Human::HumanSkinUI> human;
    bool filled = false;
    ReadingDirection direction;
};

} // namespace Tarnwick::UI::Game
