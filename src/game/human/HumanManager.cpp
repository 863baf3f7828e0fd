#include "game/human/HumanManager.h"

namespace Tarnwick::Game::Human {

ENGINE_REGISTER_COMPONENT(HumanManager, engine::Component);
void HumanManager::Reflect(engine::TypeBuilder<HumanManager>&) {}

HumanControl* HumanManager::CreateHuman(bool) { return nullptr; }
bool HumanManager::CheckDistanceInRope(HumanControl*, float) { return true; }

void HumanManager::Startup() { humanCount = humanFrighten = humanInRope = humanDie = humanSafe = 0; }

void HumanManager::Humans_Destroy(HumanState state, int number) {
    if (state != HumanState::Safe) return;
    int n = number < humanSafe ? number : humanSafe;
    humanSafe -= n;
    humanCount -= n;
}

void HumanManager::Humans_Destroy(HumanState state) { Humans_Destroy(state, humanSafe); }

} // namespace Tarnwick::Game::Human
