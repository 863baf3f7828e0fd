#pragma once
// The crew's plane on the interface: flies in from its entry point, the character stands up and talks,
// and it flies out again when the popup closes. It flies the way the language reads: in right-to-left
// languages its places are mirrored and it faces left.
#include "engine/anim/AnimationReference.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace engine {
namespace anim {
class SkeletonGraphic;
}
namespace ui {
class RectTransform;
}
} // namespace engine

namespace Tarnwick::UI::Game {

class PlanesUIControl : public engine::Component {
public:
    ENGINE_REFLECT(PlanesUIControl);

    void Init();
    /// Flies in to the resting place and greets.
    void Show();
    /// Flies out; the object switches off once it is out.
    void Hide();

    bool IsShow() const { return isShow; }
    /// Resting and greeting (the flight in has ended).
    bool IsArrived() const { return arrived; }
    engine::Vec2 Position();
    void SetPosition(engine::Vec2 position);
    /// The animation on track 0 now, or empty.
    std::string CurrentAnimation();
    /// Flying from right to left (chosen when it is shown, from the interface language).
    bool IsMirrored() const { return mirrored; }
    /// An authored place (inPos, helloPos, outPos) where it is on the screen now.
    engine::Vec2 OnScreen(engine::Vec2 authored) const;

    engine::anim::AnimationReference animFly, animCharAppeared, animCharTallk;
    engine::Vec2 inPos, helloPos, outPos;
    float inTime = 1.0f, outTime = 1.0f;
    float inTimeDelay = 0.0f, outTimeDelay = 0.0f;

private:
    engine::Routine FlyIn();
    engine::Routine FlyOut();
    engine::ui::RectTransform* Rect();
    void FaceReadingDirection();

    bool isShow = false;
    bool isInit = false;
    bool arrived = false;
    bool mirrored = false;
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::anim::SkeletonGraphic> skelGrap;
};

} // namespace Tarnwick::UI::Game
