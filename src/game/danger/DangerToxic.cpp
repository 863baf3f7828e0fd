/*
 * Registers a hazard that adds no fields or behaviour to DangerObject.
 */
#include "game/danger/DangerToxic.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(DangerToxic, DangerObject);
void DangerToxic::Reflect(engine::TypeBuilder<DangerToxic>&) {}

} // namespace Tarnwick::Game::Danger
