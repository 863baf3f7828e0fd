#pragma once
// Base of every hazard: says whether it is deadly right now and hears when it has killed someone.
// The person detects the overlap and asks the touched object for its hazard.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace Tarnwick::Game::Danger {

class DangerObject : public engine::Component {
public:
    ENGINE_REFLECT(DangerObject);
    bool IsEnable() const { return isEnable; }
    void SetIsEnable(bool enable) { isEnable = enable; }
    /// Called after this hazard has killed a person.
    virtual void OnHit_Human() {}

protected:
    bool isEnable = true;
};

} // namespace Tarnwick::Game::Danger
