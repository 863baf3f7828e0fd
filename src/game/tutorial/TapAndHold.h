#pragma once
// The tap-and-hold guide: shows where to hold once the rope is complete.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace Tarnwick::Game::House {
class HouseControl;
}

namespace Tarnwick::Game::Tutorial {

class TapAndHold : public engine::Component {
public:
    ENGINE_REFLECT(TapAndHold);
    virtual void ToDefault() {}
    void SetHouseDanger(House::HouseControl* house);
    House::HouseControl* HouseDanger() const { return houseDanger.get(); }

protected:
    engine::Ref<House::HouseControl> houseDanger;
};

} // namespace Tarnwick::Game::Tutorial
