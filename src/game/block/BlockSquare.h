#pragma once
// A square block: its people stand on the box collider's bounds.
#include "game/block/BlockObject.h"

namespace Tarnwick::Game::Block {

class BlockSquare : public BlockObject {
public:
    ENGINE_REFLECT(BlockSquare);
    /// The GroundSquare on this object.
    Game::Ground* Ground() override;
};

} // namespace Tarnwick::Game::Block
