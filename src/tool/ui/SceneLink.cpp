/*
 * Plays the click sound if the object has one, then starts the scene change as a routine.
 */
#include "tool/ui/SceneLink.h"

#include "tool/ui/PopLoading.h"
#include "tool/ui/PopupMessage.h"
#include "tool/ui/SceneLoading.h"
#include "ui/sound/UiSound.h"

namespace KTool::UI {
ENGINE_REGISTER_COMPONENT(SceneLink, engine::Component);
void SceneLink::Reflect(engine::TypeBuilder<SceneLink>& t) {
    t.Field("sceneName", &SceneLink::sceneName)
        .Field("popLoading", &SceneLink::popLoading)
        .Field("popupMessage", &SceneLink::popupMessage)
        .Method("OnClick_Load", &SceneLink::OnClick_Load);
}

void SceneLink::OnClick_Load() {
    if (auto* sound = GetComponent<Tarnwick::UI::Sound::UiSound>()) sound->OnButtonClick();
    // The routine is started on this component, which belongs to the scene being left. The panel
    // and popup may be unset, since LoadSceneBehind checks both.
    StartRoutine(LoadSceneBehind(popLoading, popupMessage, sceneName));
}
} // namespace KTool::UI
