#pragma once
// The space shuttle that takes the rescued people away.
#include "game/house/HouseSafe.h"

namespace Tarnwick::Game::House {

class HouseSafeSpaceShuttle : public HouseSafe {
public:
    ENGINE_REFLECT(HouseSafeSpaceShuttle);

    static constexpr const char* _house_safe_name = "HouseSafe SpaceShuttle";

    std::string HouseName() const override { return _house_safe_name; }
};

} // namespace Tarnwick::Game::House
