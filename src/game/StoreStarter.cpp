#include "game/StoreStarter.h"

#include "data/GameData.h"
#include "data/GameSetting.h"
#include "data/UserData.h"
#include "engine/core/GameObject.h"

namespace Tarnwick::Game {

ENGINE_REGISTER_COMPONENT(StoreStarter, engine::Component);
void StoreStarter::Reflect(engine::TypeBuilder<StoreStarter>& t) {
    t.Field("targets", &StoreStarter::targets);
}

void StoreStarter::Start() {
    StartRoutine(WaitingForStores());
}

namespace {
template <typename Store>
bool Ready() {
    Store* store = Store::Instance();
    if (store) store->Init();
    return !store || store->IsInit();
}
} // namespace

engine::Routine StoreStarter::WaitingForStores() {
    // Without a store the scene plays the level placed in it. The three read their files side by side.
    while (!(Ready<Data::UserData>() & Ready<Data::GameData>() & Ready<Data::GameSetting>()))
        co_await engine::EndOfFrame();
    Data::GameSetting::ApplySound();
    WakeTargets();
}

void StoreStarter::WakeTargets() {
    isDone = true;
    for (auto& target : targets)
        if (target) target->SetActive(true);
}

} // namespace Tarnwick::Game
