#pragma once
// A story level: its two houses, its blocks and the people needed for one, two and three stars.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace Tarnwick::Game::House {
class HouseControl;
}
namespace Tarnwick::Game::Block {
class BlockObject;
}

namespace Tarnwick::Game {

class LevelNormal : public engine::Component {
public:
    ENGINE_REFLECT(LevelNormal);

    House::HouseControl* HouseFire() const { return houseFire.get(); }
    House::HouseControl* HouseSafe() const { return houseSafe.get(); }
    int HumanInHouseFire() const { return humanInHouseFire; }
    int HumanNeedHelp_1() const { return humanNeedHelp_1; }
    int HumanNeedHelp_2() const { return humanNeedHelp_2; }
    int HumanNeedHelp_3() const { return humanNeedHelp_3; }
    static constexpr int RewardCoin = 50;

    /// Fills the starting house, opens the safe house and lets the blocks place their people.
    void Startup();
    int GetStar(int humanSafe) const;
    /// The best result still reachable with this many people alive.
    int GetStar(int humanCount, int humanDie) const { return GetStar(humanCount - humanDie); }

    /// Raises the thresholds to the authoring rules; returns one line per value it changed.
    std::vector<std::string> Validate();
    void Awake() override;

    /// For code that assembles levels (the generator, tests).
    void SetHouses(House::HouseControl* fire, House::HouseControl* safe);
    void SetThresholds(int inHouse, int h1, int h2, int h3) {
        humanInHouseFire = inHouse, humanNeedHelp_1 = h1, humanNeedHelp_2 = h2, humanNeedHelp_3 = h3;
    }

private:
    engine::Ref<House::HouseControl> houseFire;
    engine::Ref<House::HouseControl> houseSafe;
    std::vector<engine::Ref<Block::BlockObject>> blocks;
    int humanInHouseFire = 15;
    int humanNeedHelp_1 = 10;
    int humanNeedHelp_2 = 12;
    int humanNeedHelp_3 = 14;
};

} // namespace Tarnwick::Game
