/*
 * Keeps a flag and two pictures in step: a tap goes through SetState and then onClick, while a
 * direct SetState changes flag and pictures without running the handlers.
 */
#include "ui/game/BtnSwitch.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(BtnSwitch, engine::Component);
void BtnSwitch::Reflect(engine::TypeBuilder<BtnSwitch>& t) {
    t.Field("imgOn", &BtnSwitch::imgOn)
        .Field("imgOff", &BtnSwitch::imgOff)
        .Field("state", &BtnSwitch::state)
        .Field("onClick", &BtnSwitch::onClick)
        .Method("OnClick", &BtnSwitch::OnClick);
}

void BtnSwitch::SetState(bool s) {
    state = s;
    if (imgOn) imgOn->SetEnabled(s);
    if (imgOff) imgOff->SetEnabled(!s);
}

void BtnSwitch::OnClick() {
    SetState(!state);
    onClick.Invoke();
}

engine::ui::Button* BtnSwitch::ThisButton() {
    // Looked up on first use, then kept.
    if (!thisButton) thisButton = GetComponent<engine::ui::Button>();
    return thisButton.get();
}

bool BtnSwitch::Interactable() {
    // An object without a Button counts as not interactable.
    auto* b = ThisButton();
    return b && b->interactable();
}

void BtnSwitch::SetInteractable(bool on) {
    if (auto* b = ThisButton()) b->SetInteractable(on);
}
} // namespace Tarnwick::UI::Game
