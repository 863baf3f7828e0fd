#pragma once
// The home screen's more-games button: another game's icon, changing every five seconds, and its store
// page on a tap. It stays hidden until the first icon has arrived (so offline, or with no list, it never
// shows).
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Image;
}

namespace Tarnwick::UI {
namespace Animation {
class MenuAnim;
}
namespace Sound {
class UiSound;
}
} // namespace Tarnwick::UI

namespace Tarnwick::UI::Home {

class BtnMoreGame : public engine::Component {
public:
    ENGINE_REFLECT(BtnMoreGame);

    void Start() override { Init(); }
    void Init();
    /// Runs on the bridge, which outlives the button's hiding: shows the button once it has an icon.
    engine::Routine WaitingForLoadGame(engine::Ref<BtnMoreGame> self);
    void OnClick_MoreGame();

    engine::Ref<Sound::UiSound> uiSound;
    engine::Ref<Animation::MenuAnim> menuAnim;
    engine::Ref<engine::ui::Image> imgGameIcon;

private:
    bool MenuShown() const;
};

} // namespace Tarnwick::UI::Home
