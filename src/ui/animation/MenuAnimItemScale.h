#pragma once
// A menu item that scales its element between a hidden and a shown scale (a popup's panel popping in).
#include "ui/animation/MenuAnimItemTravel.h"

namespace Tarnwick::UI::Animation {

class MenuAnimItemScale : public MenuAnimItemTravel {
public:
    ENGINE_REFLECT(MenuAnimItemScale);
    engine::Vec2 hideScale{0.0f, 0.0f};
    engine::Vec2 showScale{1.0f, 1.0f};

protected:
    engine::Vec2 HideValue() const override { return hideScale; }
    engine::Vec2 ShowValue() const override { return showScale; }
    engine::Vec2 Current() const override;
    void Apply(engine::Vec2 value) override;
};

} // namespace Tarnwick::UI::Animation
