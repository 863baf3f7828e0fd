/*
 * Treats the visible notice as the memory of the first press: a press while it shows quits, a
 * press while it is hidden shows it and starts the countdown. After quitting, isQuit turns Update
 * off for good.
 */
#include "tool/ui/CancelToQuit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace KTool::UI {
ENGINE_REGISTER_COMPONENT(CancelToQuit, engine::Component);
void CancelToQuit::Reflect(engine::TypeBuilder<CancelToQuit>& t) {
    t.Field("pannel", &CancelToQuit::pannel).Field("delayHide", &CancelToQuit::delayHide);
}

// Without a pannel this is false, so a press never reaches the quitting branch.
bool CancelToQuit::IsActive() const { return pannel && pannel->activeSelf(); }

void CancelToQuit::SetPannel(bool on) {
    if (pannel) pannel->SetActive(on);
}

void CancelToQuit::Update() {
    if (isQuit) return;
    const bool pressed = engine::Input::GetButtonDown(_key_cancel);
    if (IsActive()) {
        if (pressed) {
            engine::Log::Info("back pressed twice: quitting");
            // Set before the quit call, so no later Update can ask again.
            isQuit = true;
            SetPannel(false);
            if (quit)
                quit();
            else if (auto* app = engine::Application::Current())
                app->Quit();
            return;
        }
        // Real time: the notice also goes away while the game is paused.
        delay -= engine::Time::unscaledDeltaTime();
        if (delay <= 0.0f) SetPannel(false);
    } else if (pressed) {
        SetPannel(true);
        // Each new showing gets the full delayHide.
        delay = delayHide;
    }
}
} // namespace KTool::UI
