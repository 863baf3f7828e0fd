#include "game/house/HouseSkin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/house/HouseSafe.h"

namespace Tarnwick::Game::House {

ENGINE_REGISTER_COMPONENT(HouseSkin, engine::Component);
void HouseSkin::Reflect(engine::TypeBuilder<HouseSkin>& t) { t.Field("houseSafeRender", &HouseSkin::houseSafeRender); }

void HouseSkin::SetHouseSafe() {
    state = LandState::Safe;
    houseSafe = nullptr;
    if (houseSafeRender.empty()) return;
    int chosen = engine::Random::Range(0, static_cast<int>(houseSafeRender.size()));
    for (int i = 0; i < static_cast<int>(houseSafeRender.size()); ++i) {
        HouseSafe* v = houseSafeRender[static_cast<size_t>(i)].get();
        if (!v) continue;
        v->gameObject()->SetActive(i == chosen);
        if (i == chosen) {
            houseSafe = v;
            v->Init();
        }
    }
}

void HouseSkin::SetHouseDange() {
    state = LandState::Danger;
    houseSafe = nullptr;
    for (auto& v : houseSafeRender)
        if (v) v->gameObject()->SetActive(false);
}

} // namespace Tarnwick::Game::House
