#pragma once
// Creates, counts, spaces and recycles the people of a level.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "game/human/HumanState.h"

namespace Tarnwick::Game::Human {

class HumanControl;

class HumanManager : public engine::Component {
public:
    ENGINE_REFLECT(HumanManager);

    /// A new person (from the pool when one is there), or null; followers join a person already moving.
    virtual HumanControl* CreateHuman(bool isFollowHuman);
    /// Whether a person may stand at a distance along the rope, keeping the spacing to the others.
    virtual bool CheckDistanceInRope(HumanControl* human, float distance);

    /// Clears the level's people: every person goes back to the pool and the counters return to 0.
    virtual void Startup();
    /// Removes up to number people in state (the first such in the list), as if boarding.
    virtual void Humans_Destroy(HumanState state, int number);
    /// Removes every person in state.
    virtual void Humans_Destroy(HumanState state);

    int HumanCount() const { return humanCount; }
    int HumanFrighten() const { return humanFrighten; }
    int HumanInRope() const { return humanInRope; }
    int HumanDie() const { return humanDie; }
    int HumanSafe() const { return humanSafe; }

protected:
    int humanCount = 0;
    int humanFrighten = 0;
    int humanInRope = 0;
    int humanDie = 0;
    int humanSafe = 0;
};

} // namespace Tarnwick::Game::Human
