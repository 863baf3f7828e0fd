#pragma once
// A round block: its people stand on the circle collider's bounds.
#include "game/block/BlockObject.h"

namespace Tarnwick::Game::Block {

class BlockCircle : public BlockObject {
public:
    ENGINE_REFLECT(BlockCircle);
    /// The GroundCircle on this object.
    Game::Ground* Ground() override;
};

} // namespace Tarnwick::Game::Block
