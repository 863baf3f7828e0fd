#pragma once
// The fail popup: retry, skip the level after a rewarded video, or go home.
#include <memory>

#include "engine/core/Routine.h"
#include "ui/animation/MenuBase.h"
#include "ui/game/RewardChain.h"

namespace engine {
class AudioClip;
}

namespace Tarnwick::UI::Game {

class GameMenu;

class PopFail : public Animation::MenuBase {
public:
    ENGINE_REFLECT(PopFail);
    static constexpr const char* _log_where_skip_level = "game_fail_skip_level";

    void Show(float delay = 0.0f) override;
    void OnClick_Home();
    void OnClick_Replay();
    void OnClick_Skip();
    void OnComplete_RewardedADS(bool isSuccess);

    /// The level HUD (found in the scene when not set).
    engine::Ref<GameMenu> gameMenu;
    GameMenu* Menu();
    std::shared_ptr<engine::AudioClip> clipFail;
    /// Its buttons' icons lead from the right while the language reads from the right.
    bool IsMirrored() const { return direction.IsMirrored(); }

private:
    engine::Routine ShowAnimation(float delay);

    ReadingDirection direction;
};

} // namespace Tarnwick::UI::Game
