/*
 * Turns a pointer click into onClick by way of Press, which ignores it while the button is
 * inactive or not interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Button, engine::ui::Selectable);
void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick).Method("Press", &Button::Press);
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

} // namespace engine::ui
