#pragma once
// The in-game debug console: the latest lines of the engine's log over every scene, shown or hidden by the
// developer panel. It lives for the whole run.
#include <cstddef>
#include <string>

#include "engine/core/Registry.h"
#include "tool/PersistentSingleton.h"

namespace engine::ui {
class Text;
}

namespace KTool::UI {

class DebugConsole : public KTool::PersistentSingleton<DebugConsole> {
public:
    ENGINE_REFLECT(DebugConsole);

    void Awake() override;
    void LateUpdate() override;

    bool IsVisible() const { return isVisible; }
    void SetVisible(bool visible);
    /// The text the console shows now (also when hidden): the newest lineCount lines, oldest first.
    std::string Lines() const;

    /// The part switched on and off with the console.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::ui::Text> txtLog;
    int lineCount = 28;

private:
    void Refresh();
    bool isVisible = false;
    std::string shown;
};

} // namespace KTool::UI
