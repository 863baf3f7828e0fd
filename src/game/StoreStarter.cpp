#include "game/StoreStarter.h"

#include "data/GameData.h"
#include "engine/core/GameObject.h"

namespace Tarnwick::Game {

ENGINE_REGISTER_COMPONENT(StoreStarter, engine::Component);
void StoreStarter::Reflect(engine::TypeBuilder<StoreStarter>& t) {
    t.Field("targets", &StoreStarter::targets);
}

void StoreStarter::Start() {
    StartRoutine(WaitingForStores());
}

engine::Routine StoreStarter::WaitingForStores() {
    // Without a store the scene plays the level placed in it.
    if (Data::GameData* data = Data::GameData::Instance()) {
        data->Init();
        while (data && !data->IsInit()) {
            co_await engine::EndOfFrame();
            data = Data::GameData::Instance();
        }
    }
    WakeTargets();
}

void StoreStarter::WakeTargets() {
    isDone = true;
    for (auto& target : targets)
        if (target) target->SetActive(true);
}

} // namespace Tarnwick::Game
