/*
 * Connects the travel base to the rectangle's anchored position, looking the RectTransform up on
 * first use and keeping it.
 */
#include "ui/animation/MenuAnimItemMove.h"

#include "engine/ui/RectTransform.h"

namespace Tarnwick::UI::Animation {
ENGINE_REGISTER_COMPONENT(MenuAnimItemMove, MenuAnimItemTravel);
void MenuAnimItemMove::Reflect(engine::TypeBuilder<MenuAnimItemMove>& t) {
    t.Field("hidePos", &MenuAnimItemMove::hidePos).Field("showPos", &MenuAnimItemMove::showPos);
}

engine::ui::RectTransform* MenuAnimItemMove::ThisRectTF() {
    if (!thisRectTF) thisRectTF = GetComponent<engine::ui::RectTransform>();
    return thisRectTF.get();
}

engine::Vec2 MenuAnimItemMove::Current() const {
    auto* rect = const_cast<MenuAnimItemMove*>(this)->ThisRectTF();
    // Without a rectangle the target stands in for the current value, so the distance is 0 and a
    // hide can still finish.
    return rect ? rect->anchoredPosition() : Taget();
}

void MenuAnimItemMove::Apply(engine::Vec2 value) {
    if (auto* rect = ThisRectTF()) rect->SetAnchoredPosition(value);
}
} // namespace Tarnwick::UI::Animation
