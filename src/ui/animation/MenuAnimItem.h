#pragma once
// One element a menu's show/hide animation drives: it is told a target state and stepped frame by frame.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace Tarnwick::UI::Animation {

class MenuAnimItem : public engine::Component {
public:
    ENGINE_REFLECT(MenuAnimItem);
    /// The state this item is going to.
    virtual bool IsShow() const = 0;
    /// True when the item looks like that state.
    virtual bool IsRunComplete() const = 0;
    /// Jumps to a state at once.
    virtual void SetState(bool isShow) = 0;
    /// Begins moving towards a state.
    virtual void Run(bool isShow) = 0;
    /// Advances the movement by one frame of deltaTime seconds.
    virtual void RunUpdate(float deltaTime) = 0;
};

} // namespace Tarnwick::UI::Animation
