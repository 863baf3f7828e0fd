/*
 * Switches one burning picture on or off together with its fire, which is toggled on its own
 * object and left out when no flame is set.
 */
#include "game/house/HouseDanger.h"

#include "engine/core/GameObject.h"
#include "game/house/FlameAnimator.h"

namespace Tarnwick::Game::House {

ENGINE_REGISTER_COMPONENT(HouseDanger, engine::Component);
void HouseDanger::Reflect(engine::TypeBuilder<HouseDanger>& t) {
    t.Field("houseFire", &HouseDanger::houseFire);
}

void HouseDanger::SetActive() {
    if (houseFire) houseFire->gameObject()->SetActive(true);
    gameObject()->SetActive(true);
}

void HouseDanger::SetDeactive() {
    if (houseFire) houseFire->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}

} // namespace Tarnwick::Game::House
