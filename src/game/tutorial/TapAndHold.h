#pragma once
// The tap-and-hold guide every level has: once the rope has been complete for a few seconds and nobody
// is being sent across, a hand shows the press-and-hold gesture until the player does it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}
namespace DrawRope {
class RopeControl;
}
namespace Tarnwick::Game::House {
class HouseControl;
}

namespace Tarnwick::Game::Tutorial {

class TapAndHold : public engine::Component {
public:
    ENGINE_REFLECT(TapAndHold);

    static constexpr float _hand_speed = 0.75f;
    static constexpr float _ring_speed = 8.0f;
    /// The hand's path in the guide's own space: it comes up from below and presses.
    static constexpr engine::Vec3 _hand_from{1, -1, 0};
    static constexpr engine::Vec3 _hand_to{1, -0.7f, 0};

    /// Stops and resets the guide (between levels and level parts).
    virtual void ToDefault();
    /// The house the people start on; the guide stays idle without one.
    void SetHouseDanger(House::HouseControl* house);
    House::HouseControl* HouseDanger() const { return houseDanger.get(); }
    bool IsActiveTutorial() const { return isActiveTutorial; }
    float Delay() const { return delay; }
    float TimeDelay() const { return timeDelay; }
    engine::SpriteRenderer* GetHandRender() const { return HandRender.get(); }
    engine::SpriteRenderer* GetHandClickRender() const { return HandClickRender.get(); }

    void Start() override;
    void Update() override;

protected:
    engine::Routine TutorialAnimation();
    /// Where the guide stands this frame: over the house when it follows one, else fixed on the screen.
    void Place();
    void HideHand();

    engine::Ref<DrawRope::RopeControl> ropeControl;
    engine::Ref<engine::SpriteRenderer> HandRender;
    engine::Ref<engine::SpriteRenderer> HandClickRender;
    float timeDelay = 3.0f;
    /// When set, the guide stands at the starting house (plus houseOffset) instead of a fixed spot on the
    /// screen, so the hand presses the house the people leave.
    bool followHouse = false;
    engine::Vec2 houseOffset;
    engine::Ref<House::HouseControl> houseDanger;
    float delay = 0.0f;
    bool isActiveTutorial = false;
    engine::Vec2 deltaCamPos;
    engine::RoutineHandle handAnimation;
};

} // namespace Tarnwick::Game::Tutorial
