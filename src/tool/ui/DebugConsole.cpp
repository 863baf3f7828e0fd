/*
 * Rebuilds the log text every frame while visible and passes it to the text field only if it
 * differs from what was last shown. While hidden nothing is refreshed, so SetVisible catches up at
 * once.
 */
#include "tool/ui/DebugConsole.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace KTool::UI {

ENGINE_REGISTER_COMPONENT(DebugConsole, engine::Component);
void DebugConsole::Reflect(engine::TypeBuilder<DebugConsole>& t) {
    t.Field("panel", &DebugConsole::panel)
        .Field("txtLog", &DebugConsole::txtLog)
        .Field("lineCount", &DebugConsole::lineCount);
}

void DebugConsole::Awake() {
    PersistentSingleton::Awake();
    // A duplicate must not switch the panel.
    if (IsDuplicate()) return;
    if (panel) panel->SetActive(isVisible);
}

void DebugConsole::SetVisible(bool visible) {
    isVisible = visible;
    if (panel) panel->SetActive(visible);
    if (visible) Refresh();
}

std::string DebugConsole::Lines() const {
    const std::vector<engine::LogEntry> recent = engine::Log::Recent();
    const size_t keep = static_cast<size_t>(std::max(lineCount, 0));
    std::string text;
    // With 100 entries and lineCount 28 this starts at 72. The size test comes first because the
    // unsigned subtraction would wrap round with fewer entries than keep.
    for (size_t i = recent.size() > keep ? recent.size() - keep : 0; i < recent.size(); ++i) {
        const engine::LogEntry& e = recent[i];
        if (!text.empty()) text += '\n';
        text += e.level == engine::LogLevel::Error     ? "E "
                : e.level == engine::LogLevel::Warning ? "W "
                                                       : "I ";
        text += e.text;
    }
    return text;
}

void DebugConsole::LateUpdate() {
    if (isVisible) Refresh();
}

void DebugConsole::Refresh() {
    std::string now = Lines();
    // Spares the text field a new string when the log is unchanged.
    if (now == shown) return;
    shown = std::move(now);
    if (txtLog) txtLog->SetText(shown);
}

} // namespace KTool::UI
