#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!IsBehaviour() || !gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    World& w = World::Current();
    if (value && !enabledCalled_) {
        w.OnComponentEnabled(this);
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        w.StopRoutines(this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(const RoutineHandle& handle) { World::Current().StopRoutine(handle); }
void Component::StopAllRoutines() { World::Current().StopRoutines(this); }

} // namespace engine
