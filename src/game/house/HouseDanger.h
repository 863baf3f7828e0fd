#pragma once
// One burning-house picture a house can show while people wait on it, with its animated fire.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace Tarnwick::Game::House {

class FlameAnimator;

class HouseDanger : public engine::Component {
public:
    ENGINE_REFLECT(HouseDanger);

    /// Shows this variant and its fire.
    virtual void SetActive();
    /// Hides this variant and its fire.
    virtual void SetDeactive();

    FlameAnimator* HouseFire() const { return houseFire.get(); }

protected:
    engine::Ref<FlameAnimator> houseFire;
};

} // namespace Tarnwick::Game::House
