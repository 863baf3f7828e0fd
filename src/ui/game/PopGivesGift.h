#pragma once
// The coin gift offered for a rewarded video every few paid completions, a rung of the chain that the
// complete popup's Next button starts.
#include <memory>

#include "engine/core/Routine.h"
#include "ui/animation/MenuBase.h"
#include "ui/game/RewardChain.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
}
} // namespace engine
namespace Tarnwick::UI::Shop {
class PopGetCoin;
}

namespace Tarnwick::UI::Game {

class GameMenu;
class PopUnlockChallenge;

class PopGivesGift : public Animation::MenuBase {
public:
    ENGINE_REFLECT(PopGivesGift);
    static constexpr const char* _log_where = "popup_gives_gift";
    /// The gift counter restarts here each time the popup has been asked for.
    static constexpr int levelNumber = 4;

    /// A completion that paid coins brings the gift one level nearer.
    static void UpdateCheckShow(bool isFirestCompleted);
    /// True when the gift is due; asking restarts the count, so only ask when the popup will open.
    static bool CheckShow();
    void Show(float delay, bool isEndGame);
    void Hide() override;
    void OnClick_Give();
    void OnClick_No();
    void OnComplete_RewardedADS(bool isSuccess);

    bool IsEndGame() const { return isEndGame; }
    bool IsGiveUsable() const;
    bool IsNoUsable() const;
    /// The coins of the last payout (0 before one).
    int LastReward() const { return lastReward; }

    engine::Ref<GameMenu> gameMenu;
    engine::Ref<PopUnlockChallenge> popUnlockChallenge;
    engine::Ref<Shop::PopGetCoin> popGetCoin;
    engine::Ref<engine::ui::Button> btnGive, btnNo;
    std::shared_ptr<engine::Sprite> spriteCoinAvatar;
    /// The gift in tens of coins: from minRewardCoin up to, not including, maxRewardCoin.
    int minRewardCoin = 15;
    int maxRewardCoin = 25;

private:
    engine::Routine Payout();
    void ContinueChain();
    void SetButtons(bool give, bool no);

    bool isEndGame = false;
    int lastReward = 0;
    ReadingDirection direction;
};

} // namespace Tarnwick::UI::Game
