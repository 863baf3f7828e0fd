#pragma once
// The popup that celebrates a new skin group: its people cheering, one more each frame, for three seconds.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "ui/animation/MenuBase.h"

namespace engine {
class AudioClip;
namespace ui {
class RectTransform;
class Text;
} // namespace ui
} // namespace engine
namespace Tarnwick::Game::Human {
class HumanSkinUI;
}

namespace Tarnwick::UI::Shop {

class PopGetSkin : public Animation::MenuBase {
public:
    ENGINE_REFLECT(PopGetSkin);

    static constexpr float _time_show = 3.0f;

    void Show(const std::string& skinName,
              const std::vector<engine::Ref<Tarnwick::Game::Human::HumanSkinUI>>& skins);
    using MenuBase::Show;
    int ShownPeople() const { return static_cast<int>(copies.size()); }

    engine::Ref<engine::ui::RectTransform> panel;
    engine::Ref<engine::ui::Text> txtSkinName;
    std::shared_ptr<engine::AudioClip> clipHappy;

private:
    engine::Routine ShowAnimation(std::string skinName,
                                  std::vector<engine::Ref<Tarnwick::Game::Human::HumanSkinUI>> skins);
    void DestroyCopies();
    std::vector<engine::Ref<engine::GameObject>> copies;
};

} // namespace Tarnwick::UI::Shop
