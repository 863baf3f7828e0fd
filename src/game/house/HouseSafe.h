#pragma once
// The safe house's vehicle: opens its door, takes the people and flies away.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace Tarnwick::Game::House {

class HouseSafe : public engine::Component {
public:
    ENGINE_REFLECT(HouseSafe);

    virtual std::string HouseName() const = 0;
    virtual void Init() {}
    /// Door opens, people board, then it flies off (started by the level's win animation).
    virtual engine::Routine MoveAnimation();
    /// Jumps to the flight target and silences the engine.
    virtual void MoveStop() {}
    /// Seconds from the door starting to open until the vehicle leaves.
    virtual float TimeOpenDoorAnim() const { return 1.0f; }
};

} // namespace Tarnwick::Game::House
