#pragma once
// A two-state button (music, sound, vibration): each tap flips it, shows the matching picture, then runs
// the handlers bound in the scene, which read the new state.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Registry.h"

namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

namespace Tarnwick::UI::Game {

class BtnSwitch : public engine::Component {
public:
    ENGINE_REFLECT(BtnSwitch);
    bool State() const { return state; }
    void SetState(bool state);
    /// Flips the state, then runs onClick.
    void OnClick();
    bool Interactable();
    void SetInteractable(bool on);
    engine::ui::Button* ThisButton();
    /// The pictures match the authored state from the start.
    void Awake() override { SetState(state); }

    engine::Ref<engine::ui::Image> imgOn;
    engine::Ref<engine::ui::Image> imgOff;
    engine::Event onClick;

private:
    bool state = true;
    engine::Ref<engine::ui::Button> thisButton;
};

} // namespace Tarnwick::UI::Game
