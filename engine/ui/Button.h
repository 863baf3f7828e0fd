#pragma once
// A pressable widget that raises onClick (bound in data to a method such as OnClick_Play) when tapped
// while interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    ENGINE_REFLECT(Button);
    Event onClick;

    /// Clicks the button from code (as a tap would): nothing while it is inactive or not interactable.
    void Press();
    void OnPointerClick(PointerEventData& data) override;
};

} // namespace engine::ui
