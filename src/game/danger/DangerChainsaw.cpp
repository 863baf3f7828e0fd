#include "game/danger/DangerChainsaw.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(DangerChainsaw, DangerObject);
void DangerChainsaw::Reflect(engine::TypeBuilder<DangerChainsaw>& t) {
    t.Field("rotation", &DangerChainsaw::rotation);
}

void DangerChainsaw::Update() {
    const bool running = IsRunning();
    // The whine stops with the blade behind the pause popup.
    PauseLoop(!running);
    if (!running) return;
    transform()->Rotate(rotation * engine::Time::deltaTime());
}

} // namespace Tarnwick::Game::Danger
