#pragma once
// Chooses a house's picture: a burning house, or one of the safe-house vehicles.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "game/house/LandState.h"

namespace Tarnwick::Game::House {

class HouseSafe;

class HouseSkin : public engine::Component {
public:
    ENGINE_REFLECT(HouseSkin);

    LandState State() const { return state; }
    /// The vehicle shown while safe, or null.
    HouseSafe* GetHouseSafe() const { return houseSafe.get(); }
    virtual void SetHouseSafe();
    virtual void SetHouseDange();

protected:
    std::vector<engine::Ref<HouseSafe>> houseSafeRender;
    LandState state = LandState::Danger;
    engine::Ref<HouseSafe> houseSafe;
};

} // namespace Tarnwick::Game::House
