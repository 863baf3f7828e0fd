#include "ui/game/GameMenu.h"

#include "game/GameControl.h"
#include "tool/ui/PopLoading.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(GameMenu, engine::Component);
void GameMenu::Reflect(engine::TypeBuilder<GameMenu>& t) {
    t.Field("popLoading", &GameMenu::popLoading).Field("autoContinueDelay", &GameMenu::autoContinueDelay);
}

void GameMenu::EndGame_Fail() {
    ++failCount;
    if (autoContinueDelay >= 0.0f) StartRoutine(AutoContinue());
}

void GameMenu::EndGame_Complete(const PopCompleteShowData& data) {
    lastComplete = data;
    ++completeCount;
    if (autoContinueDelay >= 0.0f) StartRoutine(AutoContinue());
}

engine::Routine GameMenu::AutoContinue() {
    co_await engine::RealSeconds(autoContinueDelay);
    // A win has already selected the next level, so replaying loads it; a loss replays the same one.
    if (auto* control = Tarnwick::Game::GameControl::Instance()) control->ReplayLevel();
}
} // namespace Tarnwick::UI::Game
