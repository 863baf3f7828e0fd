/*
 * Connects the travel base to the rectangle's sizeDelta, through a RectTransform that is found on
 * first use and kept.
 */
#include "ui/animation/MenuAnimItemSize.h"

#include "engine/ui/RectTransform.h"

namespace Tarnwick::UI::Animation {
ENGINE_REGISTER_COMPONENT(MenuAnimItemSize, MenuAnimItemTravel);
void MenuAnimItemSize::Reflect(engine::TypeBuilder<MenuAnimItemSize>& t) {
    t.Field("hideSize", &MenuAnimItemSize::hideSize).Field("showSize", &MenuAnimItemSize::showSize);
}

engine::ui::RectTransform* MenuAnimItemSize::ThisRectTF() {
    if (!thisRectTF) thisRectTF = GetComponent<engine::ui::RectTransform>();
    return thisRectTF.get();
}

engine::Vec2 MenuAnimItemSize::Current() const {
    auto* rect = const_cast<MenuAnimItemSize*>(this)->ThisRectTF();
    // A missing rectangle reports the target as its size: the distance is 0 and Apply does
    // nothing, so completion isn't blocked.
    return rect ? rect->sizeDelta() : Taget();
}

void MenuAnimItemSize::Apply(engine::Vec2 value) {
    if (auto* rect = ThisRectTF()) rect->SetSizeDelta(value);
}
} // namespace Tarnwick::UI::Animation
