#pragma once
// A house's rope anchor: where the rope starts or must end, and where its draggable end rests.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "game/house/LandState.h"

namespace DrawRope {
class RopeControl;
}

namespace Tarnwick::Game::House {

class RopeNeo : public engine::Component {
public:
    ENGINE_REFLECT(RopeNeo);

    LandState State() const { return state; }
    /// Safe anchor: its own position; danger anchor: its x at the nut's height.
    engine::Vec2 Position() const;
    /// Where the rope's handle rests before it is drawn.
    engine::Vec2 RopeNut() const;
    void SetRopeControl(DrawRope::RopeControl* control);
    virtual void SetNeoDanger() { state = LandState::Danger; }
    virtual void SetNeoSafe() { state = LandState::Safe; }

protected:
    engine::Ref<engine::GameObject> ropeNut;
    LandState state = LandState::Danger;
    engine::Ref<DrawRope::RopeControl> ropeControl;
};

} // namespace Tarnwick::Game::House
