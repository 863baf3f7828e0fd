#include "game/house/HouseSafe.h"

namespace Tarnwick::Game::House {

ENGINE_REGISTER_COMPONENT(HouseSafe, engine::Component);
void HouseSafe::Reflect(engine::TypeBuilder<HouseSafe>&) {}

engine::Routine HouseSafe::MoveAnimation() { co_await engine::Seconds(TimeOpenDoorAnim()); }

} // namespace Tarnwick::Game::House
