#pragma once
// The level HUD: level title, people counter, pause, replay and skip (after a rewarded video), and the hub
// through which the level reaches its popups, the loading panel and the way home.
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "game/PopCompleteShowData.h"
#include "ui/animation/MenuBase.h"
#include "ui/game/RewardChain.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui
namespace KTool::UI {
class PopLoading;
class PopupMessage;
class Proccess;
} // namespace KTool::UI

namespace Tarnwick::UI::Game {

class PopPause;
class PopFail;
class PopComplete;
class PopJoinYourCrew;

class GameMenu : public Animation::MenuBase {
public:
    ENGINE_REFLECT(GameMenu);
    static constexpr const char* _log_where_skip_level = "ingame_skip_level";

    /// Fills the title and runs the show animation (called when a level has started).
    void Show(float delay = 0.0f) override;
    void Hide() override;
    /// The level was lost: hides the HUD and opens the fail popup (only while the HUD is shown).
    virtual void EndGame_Fail();
    /// The win animation is over: hides the HUD and opens the complete popup.
    virtual void EndGame_Complete(const PopCompleteShowData& data);
    /// A level could not be loaded: the message popup with the reason and the ways on.
    virtual void ShowLoadFailed(const std::string& title, const std::string& message,
                                const std::string& firstLabel, std::function<void()> onFirst);
    /// Leaves the level for the home scene, through the crew's invitation when that is due.
    void GoToHome();
    /// Leaves the level for the home scene at once.
    void GoToHomeNow();
    void Replay();

    void OnClick_Pause();
    void OnClick_Replay();
    void OnClick_Skip();
    void OnComplete_RewardedADS(bool isSuccess);

    KTool::UI::PopLoading* PopLoading() const { return popLoading.get(); }
    KTool::UI::Proccess* Proccess() const { return proccess.get(); }
    KTool::UI::PopupMessage* PopupMessage() const { return popupMessage.get(); }
    PopPause* GetPopPause() const { return popPause.get(); }
    PopFail* GetPopFail() const { return popFail.get(); }
    PopComplete* GetPopComplete() const { return popComplete.get(); }
    PopJoinYourCrew* GetPopJoinYourCrew() const { return popJoinYourCrew.get(); }
    bool IsShown() const;
    const std::string& SceneHome() const { return sceneHome; }
    /// The counter's text as last shown.
    std::string CounterText() const;

    void Update() override;

protected:
    void OnInit() override;
    void RefreshCounter();
    /// What every way home does first: music off, the clock moving, the level put away, the HUD hidden.
    void LeaveLevel();

    engine::Ref<PopPause> popPause;
    engine::Ref<PopFail> popFail;
    engine::Ref<PopComplete> popComplete;
    engine::Ref<PopJoinYourCrew> popJoinYourCrew;
    engine::Ref<KTool::UI::PopupMessage> popupMessage;
    engine::Ref<engine::ui::Text> txtLevel;
    /// "Saved: 3 (need 4)".
    engine::Ref<engine::ui::Text> txtHuman;
    engine::Ref<engine::ui::Image> imgCounter;
    engine::Ref<KTool::UI::Proccess> proccess;
    engine::Ref<KTool::UI::PopLoading> popLoading;
    std::string sceneHome;

    bool shown = false;
    int failCount = 0;
    int completeCount = 0;
    PopCompleteShowData lastComplete;

private:
    int shownSaved = -1, shownNeeded = -1;
    ReadingDirection barDirection;
};

} // namespace Tarnwick::UI::Game
