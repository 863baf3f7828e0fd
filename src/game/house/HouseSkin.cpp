/*
 * Switches a house between its burning and safe pictures. Both methods record the state, clear the
 * other role's choice and hide its pictures, then draw one entry of their own list. This keeps
 * houseSafe and houseDange from being set together, and both stay null when the list is empty.
 */
#include "game/house/HouseSkin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/house/HouseDanger.h"
#include "game/house/HouseSafe.h"

namespace Tarnwick::Game::House {

ENGINE_REGISTER_COMPONENT(HouseSkin, engine::Component);
void HouseSkin::Reflect(engine::TypeBuilder<HouseSkin>& t) {
    t.Field("houseDangerRender", &HouseSkin::houseDangerRender)
        .Field("houseSafeRender", &HouseSkin::houseSafeRender)
        .Field("state", &HouseSkin::state);
}

void HouseSkin::SetHouseSafe() {
    state = LandState::Safe;
    houseDange = nullptr;
    for (auto& variant : houseDangerRender)
        if (variant) variant->SetDeactive();
    houseSafe = nullptr;
    // A skin without vehicles shows none (the level data is expected to provide one).
    if (houseSafeRender.empty()) return;
    // The upper bound must be exclusive because the result is an index: three vehicles give 0, 1
    // or 2.
    const int chosen = engine::Random::Range(0, static_cast<int>(houseSafeRender.size()));
    if (HouseSafe* vehicle = houseSafeRender[static_cast<size_t>(chosen)].get()) {
        vehicle->gameObject()->SetActive(true);
        houseSafe = vehicle;
        vehicle->Init();
    }
    // Runs even if the drawn slot was empty, so a vehicle shown earlier is still hidden.
    for (int i = 0; i < static_cast<int>(houseSafeRender.size()); ++i)
        if (HouseSafe* other = houseSafeRender[static_cast<size_t>(i)].get(); other && i != chosen)
            other->gameObject()->SetActive(false);
}

void HouseSkin::SetHouseDange() {
    state = LandState::Danger;
    houseSafe = nullptr;
    for (auto& vehicle : houseSafeRender)
        if (vehicle) vehicle->gameObject()->SetActive(false);
    // The earlier variant is hidden too, so a new draw does not leave two fires showing.
    for (auto& variant : houseDangerRender)
        if (variant) variant->SetDeactive();
    houseDange = nullptr;
    if (houseDangerRender.empty()) return;
    const int chosen = engine::Random::Range(0, static_cast<int>(houseDangerRender.size()));
    if (HouseDanger* variant = houseDangerRender[static_cast<size_t>(chosen)].get()) {
        houseDange = variant;
        variant->SetActive();
    }
}

} // namespace Tarnwick::Game::House
