#pragma once
// First tutorial step: a hand presses the rope's handle and draws it to the safe house's anchor, over
// and over, while the rope is not yet complete. Where a barrier stands between them, the level gives the
// hand points to pass on its way, so it shows the rope going around.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}
namespace DrawRope {
class RopeControl;
}
namespace Tarnwick::Game::House {
class RopeNeo;
}

namespace Tarnwick::Game::Tutorial {

class StepOne : public engine::Component {
public:
    ENGINE_REFLECT(StepOne);

    static constexpr float _ring_speed = 10.0f;
    static constexpr float _hand_speed = 6.0f;
    static constexpr float _wait_pressed = 0.2f;
    static constexpr float _wait_arrived = 0.3f;

    void Init();
    void Show();
    void Hide();
    bool IsShow() const { return isShow; }
    engine::SpriteRenderer* ImgHand() const { return imgHand.get(); }
    engine::SpriteRenderer* ImgHandClick() const { return imgHandClick.get(); }

    void Start() override;
    void Update() override;

private:
    /// Watches the rope every frame: shown while it is open, hidden once it is complete.
    void UpdateTutorial();
    engine::Routine Anim_Hand();
    /// Where the hand goes: the authored anchor, else the rope's own end point.
    engine::Vec3 Target() const;

    engine::Ref<House::RopeNeo> neoEnd;
    /// Points the hand passes, in order, between the handle and the anchor (none: straight there).
    std::vector<engine::Ref<engine::GameObject>> wayPoints;
    engine::Ref<engine::SpriteRenderer> imgHand;
    engine::Ref<engine::SpriteRenderer> imgHandClick;
    engine::Ref<DrawRope::RopeControl> ropeControl;
    engine::RoutineHandle handAnimation;
    bool isInit = false;
    bool isShow = false;
};

} // namespace Tarnwick::Game::Tutorial
