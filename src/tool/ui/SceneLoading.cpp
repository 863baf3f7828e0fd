/*
 * Runs a scene change as a routine: it resets and shows the panel, waits briefly, starts the load,
 * then moves the bar each frame until the load is done or reports an error. A failure hides the
 * panel and gives the reason on the popup, while success only fills the bar.
 */
#include "tool/ui/SceneLoading.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "localization/LocalizationManager.h"
#include "tool/Format.h"
#include "tool/ui/PopLoading.h"
#include "tool/ui/PopupMessage.h"

namespace KTool::UI {

engine::Routine LoadSceneBehind(engine::Ref<PopLoading> loading, engine::Ref<PopupMessage> message,
                                std::string scene) {
    if (loading) {
        loading->SetValue(0.0f);
        loading->SetText("");
        loading->Show();
    }
    // Real seconds: a change started from a paused level must not wait on a frozen clock.
    co_await engine::RealSeconds(0.2f);
    std::shared_ptr<engine::SceneLoad> load = engine::SceneManager::LoadSceneAsync(scene);
    float p = 0.0f;
    while (load && !load->isDone() && load->error().empty()) {
        // The bar takes the larger of a crawl of 0.5 per second and 0.9 of the real progress, and
        // the cap leaves the last tenth for completion. At p 0.2, a 0.1 s frame and progress 0.5
        // give max(0.25, 0.45) = 0.45.
        p = std::min(0.9f, std::max(p + engine::Time::unscaledDeltaTime() * 0.5f, load->progress() * 0.9f));
        if (loading) loading->SetValue(p);
        co_await engine::EndOfFrame();
    }
    if (!load || !load->error().empty()) {
        const std::string reason = load ? load->error() : "no scene manager";
        engine::Log::Error("scene " + scene + " cannot be loaded: " + reason);
        if (loading) loading->Hide();
        if (message) {
            std::string title = "Cannot load", pattern = "{0} could not be loaded: {1}";
            if (auto* loc = LocalizationManager::Instance()) {
                title = loc->GetLocalizedValue(Key::LoadFailedTitle);
                pattern = loc->GetLocalizedValue(Key::LoadFailedMessage);
            }
            message->Show(title, KTool::Format(pattern, {scene, reason}));
        }
        co_return;
    }
    if (loading) loading->SetValue(1.0f);
}

} // namespace KTool::UI
