#pragma once
// The level complete popup: the result scene, the people counter and up to three stars filling one by
// one, the coins paid, a coin bonus for a rewarded video, and Next, Replay and Home. A tap while the result
// plays hurries the rest of it on to the buttons, in the same order.
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "game/PopCompleteShowData.h"
#include "ui/animation/MenuBase.h"

namespace engine {
class AudioClip;
class ParticleSystem;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine
namespace KTool::UI {
class Proccess;
}

namespace Tarnwick::UI::Game {

class FramePlatformControl;
class GameMenu;
class PanelUnlockSkin;
class PopGivesGift;
class PopRate;
class PopUnlockChallenge;
class PopUnlockSkin;
class StarControl;

class PopComplete : public Animation::MenuBase {
public:
    ENGINE_REFLECT(PopComplete);
    static constexpr const char* _log_where_complete = "level_complete";
    static constexpr const char* _log_where_bonus = "level_complete_bonus";
    static constexpr const char* _format_human_proccess = "{0}/{1}";
    static constexpr const char* _format_reward_coin = "+{0}";
    static constexpr const char* _format_btn_bonus_coin = "+{0}";
    /// How many times faster the rest of the result show plays once hurried.
    static constexpr float _hurry_pace = 5.0f;

    void Show(float delayShow, const PopCompleteShowData& data);
    void Hide() override;
    void OnClick_NextLevel();
    void OnClick_Replay();
    void OnClick_Home();
    void OnClick_Bonus();
    void OnClick_Shop();
    void OnComplete_RewardedADS(bool isSuccess);

    /// The percentage line's value as shown: at least 0.01, two decimals.
    static std::string SmarterThanText(float smarterThan);
    bool IsBonusUsable() const;
    int CoinsPaid() const { return coinsPaid; }
    bool IsShowDone() const { return showDone; }
    /// Plays the rest of the result show at _hurry_pace; a tap on the screen while it plays does it.
    void Hurry();
    void Update() override;
    const PopCompleteShowData& Data() const { return data; }

    /// The level HUD (found in the scene when not set).
    engine::Ref<GameMenu> gameMenu;
    GameMenu* Menu();
    engine::Ref<FramePlatformControl> framePlatformControl;
    engine::Ref<PopUnlockChallenge> popUnlockChallenge;
    engine::Ref<PopGivesGift> popGivesGift;
    engine::Ref<PopUnlockSkin> popUnlockSkin;
    engine::Ref<PopRate> popRate;
    engine::Ref<PanelUnlockSkin> panelUnlockSkin;
    engine::Ref<Animation::MenuAnim> botPanel;
    engine::Ref<engine::ui::Text> txtLevel, txtYouAreSmarter, txtRewardCoin, txtBonusCoin, txtNext;
    engine::Ref<KTool::UI::Proccess> humanProccess;
    engine::Ref<engine::GameObject> frameRewardCoin;
    engine::Ref<engine::ui::Button> btnBonusCoin;
    engine::Ref<engine::ParticleSystem> firework_Paper;
    engine::Ref<StarControl> starControl_1, starControl_2, starControl_3;
    std::shared_ptr<engine::AudioClip> clipScoreCalculation, clipScoreCalculationFinish;
    int bonusCoin = 150;

private:
    engine::Routine ShowAnimation(float delayShow);
    engine::Routine HumanCount(float time);
    engine::Routine Stars(float time);
    void PayCoins(int amount, const char* source);
    /// This frame's share of the result show's time.
    float Paced() const;

    PopCompleteShowData data;
    bool isEndGame = false;
    int rewardCoin = 0;
    int coinsPaid = 0;
    bool bonusTaken = false;
    bool showDone = false;
    float pace = 1.0f;
};

} // namespace Tarnwick::UI::Game
