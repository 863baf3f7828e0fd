/*
 * Runs the in-level HUD: each frame it compares the level's people count with the one on screen,
 * and it turns button presses and end-of-level calls into orders to GameControl and the popups. An
 * ended level hides the HUD first and then opens its popup with a short delay. Both ways home go
 * through LeaveLevel, which puts the level away before the invitation or the home scene takes
 * over. GameControl is looked up afresh at each use and may be null, so no pointer to it is kept
 * between calls.
 */
#include "ui/game/GameMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameControl.h"
#include "game/human/HumanManager.h"
#include "localization/LocalizationManager.h"
#include "net/LogManager.h"
#include "platform/CC_Interface.h"
#include "tool/Format.h"
#include "tool/sound/SoundManager.h"
#include "tool/ui/PopLoading.h"
#include "tool/ui/PopupMessage.h"
#include "tool/ui/Proccess.h"
#include "tool/ui/SceneLoading.h"
#include "ui/animation/MenuAnim.h"
#include "ui/game/PopComplete.h"
#include "ui/game/PopFail.h"
#include "ui/game/PopJoinYourCrew.h"
#include "ui/game/PopPause.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(GameMenu, Animation::MenuBase);
void GameMenu::Reflect(engine::TypeBuilder<GameMenu>& t) {
    t.Field("popPause", &GameMenu::popPause)
        .Field("popFail", &GameMenu::popFail)
        .Field("popComplete", &GameMenu::popComplete)
        .Field("popJoinYourCrew", &GameMenu::popJoinYourCrew)
        .Field("popupMessage", &GameMenu::popupMessage)
        .Field("txtLevel", &GameMenu::txtLevel)
        .Field("txtHuman", &GameMenu::txtHuman)
        .Field("imgCounter", &GameMenu::imgCounter)
        .Field("proccess", &GameMenu::proccess)
        .Field("popLoading", &GameMenu::popLoading)
        .Field("sceneHome", &GameMenu::sceneHome)
        .Method("OnClick_Pause", &GameMenu::OnClick_Pause)
        .Method("OnClick_Replay", &GameMenu::OnClick_Replay)
        .Method("OnClick_Skip", &GameMenu::OnClick_Skip)
        .Method("GoToHome", &GameMenu::GoToHome);
}

using Tarnwick::Game::GameControl;
using Tarnwick::Game::GameState;

namespace {
// Gives an empty string when there is no GameControl, which clears the title and leaves no
// placeholder text standing.
std::string LevelTitle() {
    GameControl* control = GameControl::Instance();
    return control ? control->LevelName() : "";
}
} // namespace

void GameMenu::OnInit() {
    if (txtLevel) txtLevel->SetText(LevelTitle());
}

// The animation is the authority when there is one; the plain flag only answers for a menu without
// it.
bool GameMenu::IsShown() const { return anim ? anim->IsShow() : shown; }

void GameMenu::Show(float delay) {
    Init();
    shown = true;
    // The challenges' bar runs from the side the language is read from, as the menus' bars do.
    if (proccess) barDirection.Follow(proccess->gameObject());
    // Read again although OnInit has set it: the menu is initialised once, while the level may be
    // another one at each show.
    if (txtLevel) txtLevel->SetText(LevelTitle());
    // Forgets the last written pair so that the refresh below writes the text anew. Even without a
    // level the values come out as 0 and -1, which differs from -1 and -1, so an old count can't
    // stay on screen.
    shownSaved = shownNeeded = -1;
    RefreshCounter();
    MenuBase::Show(delay);
}

void GameMenu::Hide() {
    shown = false;
    MenuBase::Hide();
}

void GameMenu::Update() { RefreshCounter(); }

// Polled from Update, so it needs no signal from the level when somebody is saved. A negative
// needed count stands for "nothing to count", either because the mode has none or because there is
// no GameControl.
void GameMenu::RefreshCounter() {
    if (!txtHuman) return;
    GameControl* control = GameControl::Instance();
    const int needed = control ? control->HumanNeedHelp() : -1;
    const int saved = control && control->GetHumanManager() ? control->GetHumanManager()->HumanSafe() : 0;
    // Keeps the per-frame call cheap: formatting and the text change happen only when a number
    // moves, for example when saved goes from 2 to 3.
    if (saved == shownSaved && needed == shownNeeded) return;
    shownSaved = saved;
    shownNeeded = needed;
    // A mode without a count shows no empty pill.
    if (imgCounter) imgCounter->SetEnabled(needed >= 0);
    if (needed < 0) {
        txtHuman->SetText("");
        return;
    }
    std::string pattern = "Saved: {0} (need {1})";
    if (auto* loc = LocalizationManager::Instance()) pattern = loc->GetLocalizedValue(Key::HudPeopleSaved);
    txtHuman->SetText(KTool::Format(pattern, {std::to_string(saved), std::to_string(needed)}));
}

std::string GameMenu::CounterText() const { return txtHuman ? txtHuman->text() : ""; }

// The loss is counted even if the HUD is already hidden, but the popup opens only from a shown
// HUD. A loss reported after the level has ended otherwise therefore opens no second popup.
void GameMenu::EndGame_Fail() {
    ++failCount;
    if (!IsShown()) return;
    Hide();
    if (popFail) popFail->Show(0.5f);
}

void GameMenu::EndGame_Complete(const PopCompleteShowData& data) {
    lastComplete = data;
    ++completeCount;
    Hide();
    // GoToHome asks CheckShow later, so the invitation's condition is brought up to date here,
    // before the complete popup offers its ways on.
    PopJoinYourCrew::UpdateCheckShow();
    if (popComplete) popComplete->Show(0.2f, data);
}

// The first button runs the caller's action, the second leads home through GoToHomeNow and so
// passes over the crew's invitation.
void GameMenu::ShowLoadFailed(const std::string& title, const std::string& message,
                              const std::string& firstLabel, std::function<void()> onFirst) {
    Hide();
    if (!popupMessage) return;
    std::string home = "HOME";
    if (auto* loc = LocalizationManager::Instance()) home = loc->ToUpper(loc->GetLocalizedValue(Key::Home));
    // The popup keeps the callback until a button is pressed. The Ref can be tested then, where a
    // captured plain pointer could outlast the menu.
    engine::Ref<GameMenu> self = this;
    popupMessage->Show(title, message, firstLabel, std::move(onFirst), home, [self] {
        if (self) self->GoToHomeNow();
    });
}

void GameMenu::LeaveLevel() {
    if (auto* sound = KTool::Sound::SoundManager::Instance()) sound->Background_Stop();
    // Whatever froze the level, the way home runs on a moving clock.
    engine::Time::SetTimeScale(1.0f);
    if (GameControl* control = GameControl::Instance()) control->ToDefault();
    Hide();
}

// LeaveLevel runs once on either path: here before the invitation, or inside GoToHomeNow. The
// early return keeps the home scene from loading behind the invitation.
void GameMenu::GoToHome() {
    if (popJoinYourCrew && PopJoinYourCrew::CheckShow()) {
        LeaveLevel();
        // The invitation finishes the trip itself.
        popJoinYourCrew->Show(0.5f);
        return;
    }
    GoToHomeNow();
}

void GameMenu::GoToHomeNow() {
    LeaveLevel();
    if (sceneHome.empty()) {
        engine::Log::Error("GameMenu: no home scene is set");
        return;
    }
    StartRoutine(KTool::UI::LoadSceneBehind(popLoading, popupMessage, sceneHome));
}

// Has no IsEnable test, unlike the button handler, so code can restart the level while the HUD
// itself takes no input.
void GameMenu::Replay() {
    if (GameControl* control = GameControl::Instance()) control->ReplayLevel();
    Hide();
}

void GameMenu::OnClick_Pause() {
    if (!IsEnable()) return;
    GameControl* control = GameControl::Instance();
    if (popPause) {
        // Only a running level is paused, yet the popup opens in any state.
        if (control && control->State() == GameState::Run) control->GameSetPause(true);
        popPause->Show();
        PlayClick();
        return;
    }
    // Without a pause popup the button itself toggles the pause.
    if (control && control->State() == GameState::Run) {
        control->GameSetPause(true);
        // GameSetPause is paired with the time scale here, and the next press undoes both. In
        // states other than Run and Pause the button only clicks.
        engine::Time::SetTimeScale(0.0f);
    } else if (control && control->State() == GameState::Pause) {
        control->GameSetPause(false);
        engine::Time::SetTimeScale(1.0f);
    }
    PlayClick();
}

void GameMenu::OnClick_Replay() {
    if (!IsEnable()) return;
    Replay();
    PlayClick();
}

void GameMenu::OnClick_Skip() {
    if (!IsEnable()) return;
    if (GameControl* control = GameControl::Instance()) {
        // The video ends long after this call returns, so the callback holds a testable Ref and
        // does nothing if the menu has gone meanwhile.
        engine::Ref<GameMenu> self = this;
        CC_Interface::RequestRewardAds(
            [self](bool ok) {
                if (self) self->OnComplete_RewardedADS(ok);
            },
            control->GameMode(), control->LevelIndex());
    }
    PlayClick();
}

void GameMenu::OnComplete_RewardedADS(bool isSuccess) {
    if (!isSuccess) return;
    // Looked up again instead of being captured with the request, since the level may have been
    // put away during the video. A failed video has already returned above and leaves a paused
    // level paused.
    GameControl* control = GameControl::Instance();
    if (!control) return;
    // A video watched over a paused level: the level runs again before it is skipped.
    if (control->State() == GameState::Pause) control->GameSetPause(false);
    engine::Time::SetTimeScale(1.0f);
    // Reported before the skip moves the story on: the video belongs to the level it was watched on.
    VantorNetWork::LogManager::LogAds(VantorNetWork::AdsType::RewardedVideo, _log_where_skip_level,
                                      VantorNetWork::LogManager::StoryLevelNumber());
    control->GameSkip();
    Hide();
}
} // namespace Tarnwick::UI::Game
