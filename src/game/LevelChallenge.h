#pragma once
// What the time-limit and rope-limit levels share: two houses, blocks, the people created and the people
// to save; a win is always worth three stars.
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

class LevelChallenge : public engine::Component {
public:
    ENGINE_REFLECT(LevelChallenge);
    static constexpr int RewardCoin = 150;

    House::HouseControl* HouseFire() const { return houseFire.get(); }
    House::HouseControl* HouseSafe() const { return houseSafe.get(); }
    int HumanInHouseFire() const { return humanInHouseFire; }
    int HumanNeedHelp() const { return humanNeedHelp; }
    /// People standing on the level's blocks at the start.
    int HumanInBlock() const;

    /// Fills the starting house, opens the safe house and lets the blocks place their people.
    void Startup();
    /// 3 when enough were saved, else 0.
    int GetStar(int humanSafe) const { return humanSafe >= humanNeedHelp ? 3 : 0; }
    int GetStar(int humanCount, int humanDie) const { return GetStar(humanCount - humanDie); }

    /// Raises the values to the authoring rules; returns one line per value it changed.
    virtual std::vector<std::string> Validate();
    void Awake() override;

    /// For code that assembles levels (tests, tools).
    void SetHouses(House::HouseControl* fire, House::HouseControl* safe);
    void SetPeople(int inHouse, int needHelp) { humanInHouseFire = inHouse, humanNeedHelp = needHelp; }

protected:
    engine::Ref<House::HouseControl> houseFire;
    engine::Ref<House::HouseControl> houseSafe;
    std::vector<engine::Ref<Block::BlockObject>> blocks;
    int humanInHouseFire = 10;
    int humanNeedHelp = 10;
};

} // namespace Tarnwick::Game
