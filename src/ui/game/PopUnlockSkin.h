#pragma once
// The skin group that play has fully unlocked, given for a rewarded video; declining throws the
// progress away. Also holds the rules that pick the group being unlocked.
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "ui/animation/MenuBase.h"
#include "ui/game/RewardChain.h"

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui
namespace Tarnwick::Data {
class UserDataGroupSkin;
}
namespace Tarnwick::Game::Human {
class HumanSkinUI;
}
namespace Tarnwick::UI::Shop {
class PopGetSkin;
}

namespace Tarnwick::UI::Game {

class GameMenu;
class PopGivesGift;
class PopUnlockChallenge;

class PopUnlockSkin : public Animation::MenuBase {
public:
    ENGINE_REFLECT(PopUnlockSkin);
    static constexpr const char* _log_where = "popup_unlock_skin";
    static constexpr const char* _format_proccess = "{0}%";

    /// The group being unlocked: the first one not owned whose progress has started; null for none.
    static Data::UserDataGroupSkin* GetUnlockProccess();
    /// Starts the first group not owned at 0 and returns it; null when every group is owned.
    static Data::UserDataGroupSkin* SelectSkinUnlock();
    /// The group in progress, or else a newly started one.
    static Data::UserDataGroupSkin* PickGroup();
    /// "{0}%" with the whole part of fill × 100.
    static std::string PercentText(float fill);

    /// True when the group being unlocked is full.
    bool CheckShow();
    void Show(float delay, bool isEndGame);
    void LoadSkin();
    void OnClick_OK();
    void OnClick_NO();
    void OnComplete_RewardedADS(bool isSuccess);

    bool IsEndGame() const { return isEndGame; }
    bool IsOkUsable() const;
    bool IsNoUsable() const;
    /// The group on offer (null before Show).
    Data::UserDataGroupSkin* Group() const;
    int FigureCount() const { return static_cast<int>(skins.size()); }
    std::string SkinName() const;

    engine::Ref<GameMenu> gameMenu;
    engine::Ref<PopGivesGift> popGivesGift;
    engine::Ref<PopUnlockChallenge> popUnlockChallenge;
    engine::Ref<Shop::PopGetSkin> popGetSkin;
    engine::Ref<engine::ui::Image> framePlatform;
    engine::Ref<engine::ui::Image> imgUnlockProccessCurrent, imgUnlockProccessNew;
    engine::Ref<engine::ui::Button> btnOK, btnNO;
    engine::Ref<engine::ui::Text> txtSkinName, txtProccess, txtCoin;

private:
    engine::Routine ShowAnimation(float delay, float progress);
    engine::Routine UnlockAnimation();
    void Grant();
    void ContinueChain();
    void SetButtons(bool ok, bool no);
    void SetFill(float fill);

    bool isEndGame = false;
    /// The video was watched but the group could not be saved yet: OK tries again without a video.
    bool rewardEarned = false;
    std::string groupName;
    std::vector<engine::Ref<Tarnwick::Game::Human::HumanSkinUI>> skins;
    ReadingDirection direction;
};

} // namespace Tarnwick::UI::Game
