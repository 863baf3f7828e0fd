#pragma once
// Shows where the rope starts and where it must end while it is not yet complete: an arrow slides out of
// the rope's handle towards the target, a marker slides towards the target anchor, and a text pulses.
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
namespace Tarnwick::Game::House {
class RopeNeo;
}

namespace Tarnwick::Game::Tutorial {

class TagetPoint : public engine::Component {
public:
    ENGINE_REFLECT(TagetPoint);

    /// The arrow's stretch out of the handle, and the marker's, in units.
    static constexpr float _arrow_from = 0.4f;
    static constexpr float _arrow_to = 0.8f;
    static constexpr float _marker_from = 1.1f;
    static constexpr float _marker_travel = 0.4f;
    static constexpr float _speed = 0.5f;

    void Init();
    void Show();
    void Hide();
    bool IsShow() const { return isShow; }
    engine::SpriteRenderer* RopeNeoStart() const { return ropeNeoStart.get(); }
    engine::SpriteRenderer* RopeNeoEnd() const { return ropeNeoEnd.get(); }
    engine::ui::Text* TxtTutorial_1() const { return txtTutorial_1.get(); }

    /// Where the arrow stands and how it turns for a handle at h and a target at t, m units along.
    struct ArrowPose {
        engine::Vec2 position;
        float angle = 0.0f;
        bool atEnd = false;
    };
    static ArrowPose ArrowAt(engine::Vec2 h, engine::Vec2 t, float m);

    void Start() override;
    void Update() override;

private:
    void UpdateTutorial();
    engine::Routine Anim_RopeNeoStart();
    engine::Routine Anim_RopeNeoEnd();
    engine::Vec2 Target() const;

    engine::Ref<House::RopeNeo> neoEnd;
    engine::Ref<engine::SpriteRenderer> ropeNeoStart;
    engine::Ref<engine::SpriteRenderer> ropeNeoEnd;
    engine::Ref<engine::ui::Text> txtTutorial_1;
    engine::Ref<DrawRope::RopeControl> ropeControl;
    engine::RoutineHandle textAnimation, startAnimation, endAnimation;
    bool isInit = false;
    bool isShow = false;
};

} // namespace Tarnwick::Game::Tutorial
