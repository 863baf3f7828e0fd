/*
 * Gives a round block its standing surface: the base class's Startup asks Ground, which looks up
 * this object's GroundCircle.
 */
#include "game/block/BlockCircle.h"

#include "game/house/GroundCircle.h"

namespace Tarnwick::Game::Block {

ENGINE_REGISTER_COMPONENT(BlockCircle, BlockObject);
void BlockCircle::Reflect(engine::TypeBuilder<BlockCircle>&) {}

Game::Ground* BlockCircle::Ground() { return GetComponent<GroundCircle>(); }

} // namespace Tarnwick::Game::Block
