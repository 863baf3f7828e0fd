/*
 * Lets the travel base read and write the transform's local scale as a pair of x and y.
 */
#include "ui/animation/MenuAnimItemScale.h"

#include "engine/core/Transform.h"

namespace Tarnwick::UI::Animation {
ENGINE_REGISTER_COMPONENT(MenuAnimItemScale, MenuAnimItemTravel);
void MenuAnimItemScale::Reflect(engine::TypeBuilder<MenuAnimItemScale>& t) {
    t.Field("hideScale", &MenuAnimItemScale::hideScale).Field("showScale", &MenuAnimItemScale::showScale);
}

engine::Vec2 MenuAnimItemScale::Current() const {
    const engine::Vec3 s = transform()->localScale();
    return {s.x, s.y};
}

void MenuAnimItemScale::Apply(engine::Vec2 value) {
    // The z scale is read back unchanged, since the travel covers x and y alone.
    transform()->SetLocalScale({value.x, value.y, transform()->localScale().z});
}
} // namespace Tarnwick::UI::Animation
