/*
 * Gives the travel base an opacity carried in the x of a Vec2 with y at 0, so its distance and
 * stepping code works on one number.
 */
#include "ui/animation/MenuAnimItemFade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Tarnwick::UI::Animation {
ENGINE_REGISTER_COMPONENT(MenuAnimItemFade, MenuAnimItemTravel);
void MenuAnimItemFade::Reflect(engine::TypeBuilder<MenuAnimItemFade>& t) {
    t.Field("hideAlpha", &MenuAnimItemFade::hideAlpha).Field("showAlpha", &MenuAnimItemFade::showAlpha);
}

engine::ui::CanvasGroup* MenuAnimItemFade::Group() {
    if (!group) {
        group = GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = gameObject()->AddComponent<engine::ui::CanvasGroup>();
    }
    return group.get();
}

engine::Vec2 MenuAnimItemFade::Current() const {
    // Even a read may look up or add the group, hence the cast.
    auto* g = const_cast<MenuAnimItemFade*>(this)->Group();
    // With no group the value counts as arrived.
    return {g ? g->alpha() : Taget().x, 0.0f};
}

void MenuAnimItemFade::Apply(engine::Vec2 value) {
    if (auto* g = Group()) g->SetAlpha(value.x);
}
} // namespace Tarnwick::UI::Animation
