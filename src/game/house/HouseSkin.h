#pragma once
// Chooses a house's picture: one of its burning variants while people wait on it, or one of the
// safe-house vehicles while it is the house to reach.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "game/house/LandState.h"

namespace Tarnwick::Game::House {

class HouseDanger;
class HouseSafe;

class HouseSkin : public engine::Component {
public:
    ENGINE_REFLECT(HouseSkin);

    LandState State() const { return state; }
    /// The vehicle shown while safe, or null.
    HouseSafe* GetHouseSafe() const { return houseSafe.get(); }
    /// The burning variant shown while in danger, or null.
    HouseDanger* HouseDange() const { return houseDange.get(); }
    /// Hides the fire and shows one vehicle drawn at random.
    virtual void SetHouseSafe();
    /// Hides the vehicles and shows one burning variant drawn at random.
    virtual void SetHouseDange();

    const std::vector<engine::Ref<HouseDanger>>& HouseDangerRender() const { return houseDangerRender; }
    const std::vector<engine::Ref<HouseSafe>>& HouseSafeRender() const { return houseSafeRender; }

protected:
    std::vector<engine::Ref<HouseDanger>> houseDangerRender;
    std::vector<engine::Ref<HouseSafe>> houseSafeRender;
    LandState state = LandState::Danger;
    engine::Ref<HouseSafe> houseSafe;
    engine::Ref<HouseDanger> houseDange;
};

} // namespace Tarnwick::Game::House
