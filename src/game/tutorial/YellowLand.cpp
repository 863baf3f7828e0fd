/*
 * Starts one pulse on the text when the component starts and keeps no handle to it, so nothing
 * here stops it.
 */
#include "game/tutorial/YellowLand.h"

#include "engine/ui/Text.h"
#include "game/tutorial/PulsingText.h"

namespace Tarnwick::Game::Tutorial {

ENGINE_REGISTER_COMPONENT(YellowLand, engine::Component);
void YellowLand::Reflect(engine::TypeBuilder<YellowLand>& t) {
    t.Field("txtTutorial", &YellowLand::txtTutorial);
}

void YellowLand::Start() {
    if (txtTutorial) StartRoutine(Anim_Text(txtTutorial->transform(), {}));
}

} // namespace Tarnwick::Game::Tutorial
