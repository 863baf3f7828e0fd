/*
 * Runs a two-state button: a click flips the stored state, changes which of two pictures is
 * active, then raises the switch's own event. Setting the state from code takes the same drawing
 * path but raises nothing, so a menu can load saved values without setting off its own handlers.
 */
#include "ui/setting/BtnSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Tarnwick::UI::Setting {

// The pause popup has a switch of the same name; in data this one is named with its namespace.
static const ::engine::ComponentTypeRegistrar<BtnSwitch, engine::Component>
    engineRegistrar_SettingBtnSwitch("Setting.BtnSwitch");
void BtnSwitch::Reflect(engine::TypeBuilder<BtnSwitch>& t) {
    t.Field("imgOn", &BtnSwitch::imgOn)
        .Field("imgOff", &BtnSwitch::imgOff)
        .Field("state", &BtnSwitch::state)
        .Field("onClick", &BtnSwitch::onClick)
        .Method("OnClick_Switch", &BtnSwitch::OnClick_Switch);
}

engine::ui::Button* BtnSwitch::ThisButton() {
    if (!thisButton) thisButton = GetComponent<engine::ui::Button>();
    return thisButton.get();
}

void BtnSwitch::Start() {
    // The listener captures a Ref and tests it on each click, which a bare this would not allow.
    engine::Ref<BtnSwitch> self(this);
    if (auto* button = ThisButton())
        button->onClick.AddListener([self](const engine::EventArg&) {
            if (self) self->OnClick_Switch();
        });
}

void BtnSwitch::SetState(bool value) {
    state = value;
    if (imgOn) imgOn->SetActive(value);
    if (imgOff) imgOff->SetActive(!value);
}

bool BtnSwitch::Interactable() {
    auto* button = ThisButton();
    return button && button->interactable();
}

void BtnSwitch::SetInteractable(bool value) {
    if (auto* button = ThisButton()) button->SetInteractable(value);
}

void BtnSwitch::OnClick_Switch() {
    // The flip comes before the event, so a listener reading State() gets the new value: from
    // true, a click stores false, shows imgOff, then notifies.
    SetState(!state);
    onClick.Invoke();
}

} // namespace Tarnwick::UI::Setting
