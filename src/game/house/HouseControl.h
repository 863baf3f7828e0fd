#pragma once
// A house of the level: the burning one people start on, or the safe one they must reach.
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "game/house/Land.h"

namespace DrawRope {
class RopeControl;
}

namespace Tarnwick::Game::House {

class HouseSkin;

class HouseControl : public Land {
public:
    ENGINE_REFLECT(HouseControl);

    /// Makes this the starting house and fills it with people.
    virtual void StartupDanger(int humanInHouseFire);
    /// Makes this the safe house with a target count.
    virtual void StartupSafe(int humanNeedHelp);
    /// Skin names of the people on the house, in arrival order.
    virtual std::vector<std::string> GetHumans() const { return {}; }

    LandState State() const override { return state; }
    int HumanCount() const override { return static_cast<int>(humans.size()); }
    void Humans_Add(Human::HumanControl* human) override;

    bool IsEnableRescuing() const { return isEnableRescuing; }
    void SetIsEnableRescuing(bool enable) { isEnableRescuing = enable; }
    bool IsRescuing() const { return isRescuing; }
    HouseSkin* GetHouseSkin() const { return houseSkin.get(); }
    void ChangeState();

protected:
    engine::Ref<HouseSkin> houseSkin;
    LandState state = LandState::Danger;
    engine::Ref<DrawRope::RopeControl> ropeControl;
    std::vector<engine::Ref<Human::HumanControl>> humans;
    int humanNeedHelp = 0;
    bool isEnableRescuing = false;
    bool isRescuing = false;
};

} // namespace Tarnwick::Game::House
