#pragma once
// The help bubble over a waiting person: it pops up, rises a little, stays, hides, and comes back later.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}

namespace Tarnwick::Game::Human {

class EffectHelpControl : public engine::Component {
public:
    ENGINE_REFLECT(EffectHelpControl);

    bool IsShow() const { return isShow; }
    /// Starts the bubble cycle (a cycle already running starts over).
    virtual void SetShow();
    /// Ends the cycle and hides the bubble at once.
    virtual void SetHide();

    void OnEnable() override;
    void OnDisable() override;

protected:
    engine::Routine ShowAnimation();
    void ShowBubble(bool show);
    /// No other visible bubble and no pulley where this one would appear.
    bool RoomToShow() const;

public:
    bool IsBubbleVisible() const;

protected:
    engine::Ref<engine::SpriteRenderer> txtHelp;
    engine::Vec2 startPoint;
    float velocity = 1.0f;
    float timeMove = 0.2f;
    float timeDelay = 0.0f;
    /// Seconds hidden between two appearances: (min, max).
    engine::Vec2 timeHide;
    bool isShow = false;

private:
    /// The bubbles of enabled people: a crowd looks for room among them, not through the whole scene.
    static std::vector<engine::Ref<EffectHelpControl>>& Enabled();

    engine::RoutineHandle cycle;
};

} // namespace Tarnwick::Game::Human
