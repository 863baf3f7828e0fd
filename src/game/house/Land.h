#pragma once
// Something people stand on and a rope can be tied to: a house (or, later, a piece of land).
#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "game/house/LandState.h"

namespace Tarnwick::Game {
class GroundSquare;
}
namespace Tarnwick::Game::Human {
class HumanControl;
}

namespace Tarnwick::Game::House {

class RopeNeo;

class Land : public engine::Component {
public:
    ENGINE_REFLECT(Land);

    /// The surface people stand on.
    GroundSquare* GetGround() const { return ground.get(); }
    RopeNeo* GetRopeNeo() const { return ropeNeo.get(); }
    virtual LandState State() const = 0;
    virtual int HumanCount() const = 0;
    virtual void Humans_Add(Human::HumanControl* human) = 0;

protected:
    engine::Ref<GroundSquare> ground;
    engine::Ref<RopeNeo> ropeNeo;
};

} // namespace Tarnwick::Game::House
