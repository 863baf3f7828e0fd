#pragma once
// One part of a multi-part level: its safe house (the next part's starting house), its blocks and the
// people its safe house must receive.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "game/block/BlockObject.h"
#include "game/house/HouseControl.h"

namespace Tarnwick::Game {

struct LevelHardestPart {
    ENGINE_REFLECT(LevelHardestPart);

    House::HouseControl* HouseSafe() const { return houseSafe.get(); }
    void SetHouseSafe(House::HouseControl* house) { houseSafe = house; }
    const std::vector<engine::Ref<Block::BlockObject>>& Blocks() const { return blocks; }
    int HumanNeedHelp() const { return humanNeedHelp; }
    void SetHumanNeedHelp(int value) { humanNeedHelp = value; }
    /// People standing on the part's blocks at its start.
    int HumanInBlock() const;

    engine::Ref<House::HouseControl> houseSafe;
    std::vector<engine::Ref<Block::BlockObject>> blocks;
    int humanNeedHelp = 1;
};

} // namespace Tarnwick::Game
