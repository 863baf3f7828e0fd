#pragma once
// A menu item that grows or shrinks its layout rectangle between a hidden and a shown size.
#include "ui/animation/MenuAnimItemTravel.h"

namespace engine::ui {
class RectTransform;
}

namespace Tarnwick::UI::Animation {

class MenuAnimItemSize : public MenuAnimItemTravel {
public:
    ENGINE_REFLECT(MenuAnimItemSize);
    engine::Vec2 hideSize{};
    engine::Vec2 showSize{};
    engine::Vec2 TagetSize() const { return Taget(); }
    engine::ui::RectTransform* ThisRectTF();

protected:
    engine::Vec2 HideValue() const override { return hideSize; }
    engine::Vec2 ShowValue() const override { return showSize; }
    engine::Vec2 Current() const override;
    void Apply(engine::Vec2 value) override;

private:
    engine::Ref<engine::ui::RectTransform> thisRectTF;
};

} // namespace Tarnwick::UI::Animation
