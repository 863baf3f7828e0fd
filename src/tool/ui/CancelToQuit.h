#pragma once
// The back key ("Cancel": Escape on desktop) pressed twice within a few seconds quits; the first press
// shows a notice saying so.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace KTool::UI {

class CancelToQuit : public engine::Component {
public:
    ENGINE_REFLECT(CancelToQuit);
    static constexpr const char* _key_cancel = "Cancel";

    bool IsActive() const;
    bool IsQuit() const { return isQuit; }
    void Update() override;

    engine::Ref<engine::GameObject> pannel;
    float delayHide = 3.0f;
    /// How the game is asked to quit (the running application unless a test puts its own).
    std::function<void()> quit;

private:
    void SetPannel(bool on);
    float delay = 0.0f;
    bool isQuit = false;
};

} // namespace KTool::UI
