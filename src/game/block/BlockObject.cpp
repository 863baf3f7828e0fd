#include "game/block/BlockObject.h"

namespace Tarnwick::Game::Block {
ENGINE_REGISTER_COMPONENT(BlockObject, engine::Component);
void BlockObject::Reflect(engine::TypeBuilder<BlockObject>& t) { t.Field("humanCount", &BlockObject::humanCount); }
} // namespace Tarnwick::Game::Block
