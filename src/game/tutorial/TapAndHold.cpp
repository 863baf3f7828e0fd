#include "game/tutorial/TapAndHold.h"

#include "game/house/HouseControl.h"

namespace Tarnwick::Game::Tutorial {
ENGINE_REGISTER_COMPONENT(TapAndHold, engine::Component);
void TapAndHold::Reflect(engine::TypeBuilder<TapAndHold>&) {}
void TapAndHold::SetHouseDanger(House::HouseControl* house) { houseDanger = house; }
} // namespace Tarnwick::Game::Tutorial
