#include "ui/game/GameMenu.h"

#include "tool/ui/PopLoading.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(GameMenu, engine::Component);
void GameMenu::Reflect(engine::TypeBuilder<GameMenu>& t) { t.Field("popLoading", &GameMenu::popLoading); }
} // namespace Tarnwick::UI::Game
