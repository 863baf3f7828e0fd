#pragma once
// A menu item that fades its element between a hidden and a shown opacity (through a canvas group on
// the element, made on first use when there is none).
#include "ui/animation/MenuAnimItemTravel.h"

namespace engine::ui {
class CanvasGroup;
}

namespace Tarnwick::UI::Animation {

class MenuAnimItemFade : public MenuAnimItemTravel {
public:
    ENGINE_REFLECT(MenuAnimItemFade);
    float hideAlpha = 0.0f;
    float showAlpha = 1.0f;

protected:
    engine::Vec2 HideValue() const override { return {hideAlpha, 0.0f}; }
    engine::Vec2 ShowValue() const override { return {showAlpha, 0.0f}; }
    engine::Vec2 Current() const override;
    void Apply(engine::Vec2 value) override;

private:
    engine::ui::CanvasGroup* Group();
    engine::Ref<engine::ui::CanvasGroup> group;
};

} // namespace Tarnwick::UI::Animation
