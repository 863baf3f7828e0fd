/*
 * Registers the saucer as a HouseSafe with no further reflected fields.
 */
#include "game/house/HouseSafeUFO.h"

namespace Tarnwick::Game::House {

ENGINE_REGISTER_COMPONENT(HouseSafeUFO, HouseSafe);
void HouseSafeUFO::Reflect(engine::TypeBuilder<HouseSafeUFO>&) {}

} // namespace Tarnwick::Game::House
