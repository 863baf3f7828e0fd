#pragma once
// Stands in for the intro when a play scene is opened directly: starts the progress store and wakes the
// objects that need it (the level controller) once the store has read its file. After the intro the
// store is ready and they wake at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace Tarnwick::Game {

class StoreStarter : public engine::Component {
public:
    ENGINE_REFLECT(StoreStarter);

    bool IsDone() const { return isDone; }
    void Start() override;

private:
    engine::Routine WaitingForStores();
    void WakeTargets();

    std::vector<engine::Ref<engine::GameObject>> targets;
    bool isDone = false;
};

} // namespace Tarnwick::Game
