/*
 * Registers the shuttle with HouseSafe as its base and reflects no further fields.
 */
#include "game/house/HouseSafeSpaceShuttle.h"

namespace Tarnwick::Game::House {

ENGINE_REGISTER_COMPONENT(HouseSafeSpaceShuttle, HouseSafe);
void HouseSafeSpaceShuttle::Reflect(engine::TypeBuilder<HouseSafeSpaceShuttle>&) {}

} // namespace Tarnwick::Game::House
