/*
 * Passes the authored scenery name to the live controller on creation; with no name or no
 * controller it does nothing, and the pick stays random.
 */
#include "tool/background/BackgroundChoice.h"

#include "tool/background/BackgroundControl.h"

namespace KTool::Background {

ENGINE_REGISTER_COMPONENT(BackgroundChoice, engine::Component);
void BackgroundChoice::Reflect(engine::TypeBuilder<BackgroundChoice>& t) {
    t.Field("background", &BackgroundChoice::background);
}

void BackgroundChoice::Awake() {
    if (background.empty()) return;
    if (BackgroundControl* control = BackgroundControl::Instance()) control->Background_Want(background);
}

} // namespace KTool::Background
