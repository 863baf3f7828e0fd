#include "game/human/HumanControl.h"

#include "game/house/Ground.h"

namespace Tarnwick::Game::Human {

ENGINE_REGISTER_COMPONENT(HumanControl, engine::Component);
void HumanControl::Reflect(engine::TypeBuilder<HumanControl>&) {}

void HumanControl::SetGroundTop(Ground*, bool) {}
void HumanControl::StartMovingInGround(float) {}
bool HumanControl::CheckRopeSpace(float) { return true; }
void HumanControl::SetInRope(float) { state = HumanState::InRope; }

} // namespace Tarnwick::Game::Human
