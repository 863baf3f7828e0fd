#pragma once
// The show/hide animation of a menu or popup: drives its items towards the shown or hidden look, after a
// delay, on scaled or real time; the newest request wins.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace Tarnwick::UI::Animation {

class MenuAnimItem;

class MenuAnim : public engine::Component {
public:
    ENGINE_REFLECT(MenuAnim);
    bool IsShow() const { return isShow; }
    /// Jumps every item to a state, without animation.
    void SetState(bool isShow);
    /// Stores the state at once and animates the items towards it after delay seconds.
    void Run(bool isShow, float delay);
    /// True while any show or hide sequence is still stepping its items.
    bool IsRunning() const { return running > 0; }

    void Awake() override;
    void OnDisable() override;

    std::vector<engine::Ref<MenuAnimItem>> items;
    /// Real time: keeps animating while the game's time scale is 0 (the pause popup).
    bool unScaleTime = false;
    /// While a sequence runs, the widgets below do not take taps (no double taps, no taps on a sliding
    /// button).
    bool blockInputWhileRunning = true;

private:
    struct RunningGuard;
    engine::Routine RunAnim(bool isShow, float delay);
    float FrameTime() const;
    void UpdateBlock();

    bool isShow = false;
    int running = 0;
};

} // namespace Tarnwick::UI::Animation
