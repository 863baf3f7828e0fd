#pragma once
// A menu item that slides its anchored position between a hidden and a shown place.
#include "ui/animation/MenuAnimItemTravel.h"

namespace engine::ui {
class RectTransform;
}

namespace Tarnwick::UI::Animation {

class MenuAnimItemMove : public MenuAnimItemTravel {
public:
    ENGINE_REFLECT(MenuAnimItemMove);
    engine::Vec2 hidePos{};
    engine::Vec2 showPos{};
    engine::Vec2 tagetPos() const { return Taget(); }
    engine::ui::RectTransform* ThisRectTF();

protected:
    engine::Vec2 HideValue() const override { return hidePos; }
    engine::Vec2 ShowValue() const override { return showPos; }
    engine::Vec2 Current() const override;
    void Apply(engine::Vec2 value) override;

private:
    engine::Ref<engine::ui::RectTransform> thisRectTF;
};

} // namespace Tarnwick::UI::Animation
