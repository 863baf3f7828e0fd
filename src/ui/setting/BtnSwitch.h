#pragma once
// An on/off switch on a button: shows its on or off picture and raises onClick after every toggle.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Registry.h"

namespace engine::ui {
class Button;
}

namespace Tarnwick::UI::Setting {

class BtnSwitch : public engine::Component {
public:
    ENGINE_REFLECT(BtnSwitch);

    void Awake() override { SetState(state); }
    void Start() override;
    bool State() const { return state; }
    void SetState(bool value);
    bool Interactable();
    void SetInteractable(bool value);
    void OnClick_Switch();

    engine::Ref<engine::GameObject> imgOn;
    engine::Ref<engine::GameObject> imgOff;
    bool state = true;
    engine::Event onClick;

private:
    engine::ui::Button* ThisButton();
    engine::Ref<engine::ui::Button> thisButton;
};

} // namespace Tarnwick::UI::Setting
