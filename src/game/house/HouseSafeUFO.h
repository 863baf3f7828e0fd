#pragma once
// The flying saucer that takes the rescued people away.
#include "game/house/HouseSafe.h"

namespace Tarnwick::Game::House {

class HouseSafeUFO : public HouseSafe {
public:
    ENGINE_REFLECT(HouseSafeUFO);

    static constexpr const char* _house_safe_name = "HouseSafe UFO";

    std::string HouseName() const override { return _house_safe_name; }
};

} // namespace Tarnwick::Game::House
