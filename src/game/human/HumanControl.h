#pragma once
// One person of a level: waits on a house or block, slides along the rope, dies or is saved.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "game/human/HumanState.h"

namespace Tarnwick::Game {
class Ground;
}

namespace Tarnwick::Game::Human {

class HumanControl : public engine::Component {
public:
    ENGINE_REFLECT(HumanControl);

    /// The state; setting Frighten through here restarts the help-bubble cycle.
    HumanState State() const { return state; }
    virtual void SetState(HumanState s) { state = s; }
    /// Sets the state field alone, without side effects.
    void SetStateField(HumanState s) { state = s; }
    /// Places the person on top of a ground, at a random x within it when asked.
    virtual void SetGroundTop(Ground* ground, bool random);
    /// Starts walking to and fro on the ground after a delay.
    virtual void StartMovingInGround(float delay);
    /// Whether the rope has room for this person at a distance along it.
    virtual bool CheckRopeSpace(float distance);
    /// Puts the person on the rope at a distance along it.
    virtual void SetInRope(float distance);
    virtual std::string SkinName() const { return {}; }

protected:
    HumanState state = HumanState::Frighten;
};

} // namespace Tarnwick::Game::Human
