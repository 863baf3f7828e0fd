#pragma once
// The crew's invitation on the way home from a level: a character flies in on its plane and offers a
// larger coin gift for a rewarded video.
#include <memory>

#include "engine/core/Routine.h"
#include "ui/animation/MenuBase.h"
#include "ui/game/RewardChain.h"

namespace engine {
class AudioClip;
class Sprite;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine
namespace KTool::Sound {
class SoundItem;
}
namespace Tarnwick::UI::Shop {
class PopGetCoin;
}

namespace Tarnwick::UI::Game {

class GameMenu;
class PlanesUIControl;

class PopJoinYourCrew : public Animation::MenuBase {
public:
    ENGINE_REFLECT(PopJoinYourCrew);
    static constexpr const char* _log_where = "popup_join_your_crew";
    static constexpr const char* _format_reward_coin = "+{0}";
    /// Won levels between a paid crew gift and the next invitation.
    static constexpr int levelNumber = 8;

    /// Every won level brings the invitation one nearer.
    static void UpdateCheckShow();
    /// True when the invitation is due (asking changes nothing).
    static bool CheckShow();
    void Show(float delay) override;
    void Hide() override;
    void OnClick_Accept();
    void OnClick_NO();
    void OnComplete_RewardedADS(bool isSuccess);

    bool IsAcceptUsable() const;
    bool IsNoUsable() const;
    /// The plane's engine sound is playing.
    bool IsEngineSounding() const;

    engine::Ref<GameMenu> gameMenu;
    engine::Ref<Shop::PopGetCoin> popGetCoin;
    engine::Ref<PlanesUIControl> planesUIControl;
    engine::Ref<engine::ui::Button> btnAccept, btnNo;
    engine::Ref<engine::ui::Text> txtRewardCoin;
    std::shared_ptr<engine::AudioClip> clipMove, clipCouldYouPlease;
    std::shared_ptr<engine::Sprite> spriteCoinAvatar;
    /// Coins offered.
    int value = 300;

private:
    engine::Routine SoundSequence();
    engine::Routine Payout();
    void SetButtons(bool accept, bool no);
    void GoHome();

    engine::Ref<KTool::Sound::SoundItem> moveSound;
    ReadingDirection direction;
};

} // namespace Tarnwick::UI::Game
