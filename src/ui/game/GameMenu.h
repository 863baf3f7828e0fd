#pragma once
// The level HUD: title, pause, replay and skip, and the end-of-level popups behind it.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "game/PopCompleteShowData.h"

namespace KTool::UI {
class PopLoading;
}

namespace Tarnwick::UI::Game {

class GameMenu : public engine::Component {
public:
    ENGINE_REFLECT(GameMenu);

    virtual void Show() { shown = true; }
    virtual void Hide() { shown = false; }
    virtual void EndGame_Fail();
    virtual void EndGame_Complete(const PopCompleteShowData& data);
    KTool::UI::PopLoading* PopLoading() const { return popLoading.get(); }
    bool IsShown() const { return shown; }

protected:
    engine::Ref<KTool::UI::PopLoading> popLoading;
    bool shown = false;
    int failCount = 0;
    int completeCount = 0;
    PopCompleteShowData lastComplete;
    /// Until the end-of-level popups exist: seconds after a win or loss before the next (or the same)
    /// level loads on its own; below 0, nothing happens.
    float autoContinueDelay = -1.0f;

private:
    engine::Routine AutoContinue();
};

} // namespace Tarnwick::UI::Game
