/*
 * Applies enable and disable changes to a component and passes its routine calls on to the current
 * World.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayoutEpoch.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Comes before the behaviour test below, so parts without lifecycle calls still mark the
    // layout as changed.
    if (gameObject_ && gameObject_->transform()->watchedForLayout()) LayoutEpoch::Bump();
    if (!IsBehaviour() || !gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    World& w = World::Current();
    if (value && !enabledCalled_) {
        w.OnComponentEnabled(this);
    } else if (!value && enabledCalled_) {
        // Cleared before OnDisable, so a handler that enables the component again is seen as a
        // fresh enable. Routines are stopped first, so one started inside OnDisable is not stopped
        // here.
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
