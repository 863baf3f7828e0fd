/*
 * Keeps a flag, a linked graphic and an event in step. Clicks and Flip both go through SetIsOn,
 * which stores the value, then enables or disables the graphic, then notifies, so listeners
 * already see the new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Toggle, engine::ui::Selectable);
void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic_)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("Flip", &Toggle::Flip);
}

void Toggle::SetIsOn(bool on, bool notify) {
    // A listener that sets the same value again stops here.
    if (isOn_ == on) return;
    isOn_ = on;
    ShowState();
    if (notify) {
        EventArg arg;
        arg.kind = EventArg::Kind::Bool;
        arg.b = on;
        onValueChanged.Invoke(arg);
    }
}

void Toggle::ShowState() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

} // namespace engine::ui
