/*
 * Gives a square block its standing surface: the base class's Startup asks Ground, which looks up
 * this object's GroundSquare.
 */
#include "game/block/BlockSquare.h"

#include "game/house/GroundSquare.h"

namespace Tarnwick::Game::Block {

ENGINE_REGISTER_COMPONENT(BlockSquare, BlockObject);
void BlockSquare::Reflect(engine::TypeBuilder<BlockSquare>&) {}

Game::Ground* BlockSquare::Ground() { return GetComponent<GroundSquare>(); }

} // namespace Tarnwick::Game::Block
