#pragma once
// Second tutorial step: once the rope is complete, a pulsing text and a tapping hand ask the player to
// hold a finger down so the people cross. While one is in the scene the general tap-and-hold guide stays
// off.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}
namespace engine::ui {
class Text;
}
namespace DrawRope {
class RopeControl;
}

namespace Tarnwick::Game::Tutorial {

class StepTwo : public engine::Component {
public:
    ENGINE_REFLECT(StepTwo);
    ~StepTwo() override;

    static constexpr float _hand_rise = 0.3f;
    static constexpr float _hand_speed = 1.0f;
    static constexpr float _ring_speed = 10.0f;
    static constexpr float _wait_tapped = 0.2f;

    /// The step-two hint of the scene, or null.
    static StepTwo* Instance() { return instance; }

    void Init();
    void Show();
    void Hide();
    bool IsShow() const { return isShow; }
    engine::SpriteRenderer* ImgHand() const { return imgHand.get(); }
    engine::SpriteRenderer* ImgHandClick() const { return imgHandClick.get(); }
    engine::ui::Text* TxtTutorial_2() const { return txtTutorial_2.get(); }

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateTutorial();
    engine::Routine Anim_Hand();

    static inline engine::Ref<StepTwo> instance;
    engine::Ref<engine::SpriteRenderer> imgHand;
    engine::Ref<engine::SpriteRenderer> imgHandClick;
    engine::Ref<engine::ui::Text> txtTutorial_2;
    engine::Ref<DrawRope::RopeControl> ropeControl;
    engine::RoutineHandle handAnimation;
    engine::RoutineHandle textAnimation;
    engine::Vec3 handStart;
    bool isInit = false;
    bool isShow = false;
};

} // namespace Tarnwick::Game::Tutorial
