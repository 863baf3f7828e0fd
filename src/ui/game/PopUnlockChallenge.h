#pragma once
// Announces a challenge mode that the last won story level opened; shown on the way out of each won
// level until the player has looked into the challenge menu.
#include <string>

#include "ui/animation/MenuBase.h"
#include "ui/game/RewardChain.h"

namespace engine::ui {
class Text;
}

namespace Tarnwick::UI::Game {

class GameMenu;

class PopUnlockChallenge : public Animation::MenuBase {
public:
    ENGINE_REFLECT(PopUnlockChallenge);

    /// True while any challenge carries its new-unlock mark.
    static bool CheckShow();
    /// The name of the newly open challenge to announce (time limit, then multi-part, then rope
    /// limit), or empty when none is new.
    static std::string NewChallengeName();
    void Show(float delay, bool isEndGame);
    void OnClick_OK();

    bool IsEndGame() const { return isEndGame; }
    std::string ShownName() const;

    engine::Ref<GameMenu> gameMenu;
    engine::Ref<engine::ui::Text> txtChallengeName;

private:
    bool isEndGame = false;
    ReadingDirection direction;
};

} // namespace Tarnwick::UI::Game
