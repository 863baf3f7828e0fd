#pragma once
// The hand on the rating prompt: slides up to the star and taps it, with a ripple, again and again.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Image;
class RectTransform;
} // namespace engine::ui

namespace Tarnwick::UI::Game {

class PopRateTutorial : public engine::Component {
public:
    ENGINE_REFLECT(PopRateTutorial);

    /// Starts tapping after delay seconds.
    void Set_Active(float delay);
    /// Stops at the end of the present step, hiding the hand.
    void Set_Deactive() { isActive = false; }
    bool IsActive() const { return isActive; }
    /// The hand is on screen.
    bool IsHandShown() const;

    engine::Ref<engine::ui::RectTransform> rectHand;
    engine::Ref<engine::ui::Image> imgHandClick;

private:
    engine::Routine HandAnimation(float delay);
    void ShowHand(bool show);

    bool isActive = false;
};

} // namespace Tarnwick::UI::Game
