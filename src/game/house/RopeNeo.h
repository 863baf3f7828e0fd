#pragma once
// A house's rope anchor: where the rope starts or must end, and where its draggable end rests. The
// starting house shows a reel that turns as the rope pays out; the safe house a spinning target marker.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "game/house/LandState.h"

namespace engine {
class SpriteRenderer;
}
namespace DrawRope {
class RopeControl;
}

namespace Tarnwick::Game::House {

class RopeNeo : public engine::Component {
public:
    ENGINE_REFLECT(RopeNeo);

    /// Degrees a second the target marker turns.
    static constexpr float _taget_angular_velocity = 90.0f;

    LandState State() const { return state; }
    /// Safe anchor: its own position; danger anchor: its x at the nut's height.
    engine::Vec2 Position() const;
    /// Where the rope's handle rests before it is drawn.
    engine::Vec2 RopeNut() const;
    void SetRopeControl(DrawRope::RopeControl* control);
    DrawRope::RopeControl* GetRopeControl() const { return ropeControl.get(); }
    virtual void SetNeoDanger();
    virtual void SetNeoSafe();

    engine::SpriteRenderer* RopeZipper() const { return ropeZipper.get(); }
    engine::SpriteRenderer* RopeTaget() const { return ropeTaget.get(); }
    float CurrentAngleZipper() const { return currentAngleZipper; }

    void Update() override;

protected:
    engine::Ref<engine::SpriteRenderer> ropeZipper;
    engine::Ref<engine::SpriteRenderer> ropeTaget;
    engine::Ref<engine::GameObject> ropeNut;
    LandState state = LandState::Danger;
    engine::Ref<DrawRope::RopeControl> ropeControl;
    float currentAngleZipper = 0.0f;
    float zipperVelocity = 50.0f;
    float zipperAngleScale = 50.0f;
};

} // namespace Tarnwick::Game::House
