/*
 * Runs the popup that follows a won level. Show copies the result data, resets the per-showing
 * state and starts ShowAnimation, which steps through the scene, the count of people, the stars
 * and the coin payment before it brings in the button panel. Its waits count down by Paced, so
 * changing the shared pace speeds up whatever is still to come. A click on Next opens the first
 * reward popup that is due or leaves the level, while the bonus click asks for a rewarded video
 * whose answer arrives in OnComplete_RewardedADS.
 */
#include "ui/game/PopComplete.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/UserData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameControl.h"
#include "localization/LocalizationManager.h"
#include "net/LogManager.h"
#include "platform/CC_Interface.h"
#include "tool/Format.h"
#include "tool/sound/SoundManager.h"
#include "tool/ui/Proccess.h"
#include "ui/animation/MenuAnim.h"
#include "ui/game/FramePlatformControl.h"
#include "ui/game/GameMenu.h"
#include "ui/game/PanelUnlockSkin.h"
#include "ui/game/PopGivesGift.h"
#include "ui/game/PopRate.h"
#include "ui/game/PopUnlockChallenge.h"
#include "ui/game/PopUnlockSkin.h"
#include "ui/game/RewardChain.h"
#include "ui/game/StarControl.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(PopComplete, Animation::MenuBase);
void PopComplete::Reflect(engine::TypeBuilder<PopComplete>& t) {
    t.Field("gameMenu", &PopComplete::gameMenu)
        .Field("framePlatformControl", &PopComplete::framePlatformControl)
        .Field("popUnlockChallenge", &PopComplete::popUnlockChallenge)
        .Field("popGivesGift", &PopComplete::popGivesGift)
        .Field("popUnlockSkin", &PopComplete::popUnlockSkin)
        .Field("popRate", &PopComplete::popRate)
        .Field("panelUnlockSkin", &PopComplete::panelUnlockSkin)
        .Field("botPanel", &PopComplete::botPanel)
        .Field("txtLevel", &PopComplete::txtLevel)
        .Field("txtYouAreSmarter", &PopComplete::txtYouAreSmarter)
        .Field("txtRewardCoin", &PopComplete::txtRewardCoin)
        .Field("txtBonusCoin", &PopComplete::txtBonusCoin)
        .Field("txtNext", &PopComplete::txtNext)
        .Field("humanProccess", &PopComplete::humanProccess)
        .Field("frameRewardCoin", &PopComplete::frameRewardCoin)
        .Field("btnBonusCoin", &PopComplete::btnBonusCoin)
        .Field("firework_Paper", &PopComplete::firework_Paper)
        .Field("starControl_1", &PopComplete::starControl_1)
        .Field("starControl_2", &PopComplete::starControl_2)
        .Field("starControl_3", &PopComplete::starControl_3)
        .Field("clipScoreCalculation", &PopComplete::clipScoreCalculation)
        .Field("clipScoreCalculationFinish", &PopComplete::clipScoreCalculationFinish)
        .Field("bonusCoin", &PopComplete::bonusCoin)
        .Method("OnClick_NextLevel", &PopComplete::OnClick_NextLevel)
        .Method("OnClick_Replay", &PopComplete::OnClick_Replay)
        .Method("OnClick_Home", &PopComplete::OnClick_Home)
        .Method("OnClick_Bonus", &PopComplete::OnClick_Bonus)
        .Method("OnClick_Shop", &PopComplete::OnClick_Shop);
}

using Tarnwick::Game::GameControl;

// The lookup result is kept, so the scene is searched again just while gameMenu is unset. The
// result is still null when the scene holds no GameMenu.
GameMenu* PopComplete::Menu() {
    if (!gameMenu) gameMenu = engine::FindObjectOfType<GameMenu>();
    return gameMenu.get();
}

namespace {
// Without a LocalizationManager the fallback comes back exactly as written, whatever upper says.
// That is why the fallbacks passed with upper set to true are already in capitals.
std::string Localized(Key key, const char* fallback, bool upper) {
    auto* loc = LocalizationManager::Instance();
    if (!loc) return fallback;
    return upper ? loc->ToUpper(loc->GetLocalizedValue(key)) : loc->GetLocalizedValue(key);
}
void Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (auto* sound = KTool::Sound::SoundManager::Instance()) sound->PlaySound(clip, 1.0f);
}
} // namespace

// The floor of 0.01 keeps a tiny share from reading as 0: an input of 0.004 rounds to 0 and is
// lifted to 0.01. Trailing zeros are then cut, so 87.5 goes from "87.50" to "87.5".
std::string PopComplete::SmarterThanText(float smarterThan) {
    // Two decimals, halfway cases to the even neighbour (the default rounding of the C library).
    double v = std::max(0.01, std::nearbyint(static_cast<double>(smarterThan) * 100.0) / 100.0);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The zero-stripping loop stops at the decimal point, which protects the zeros of the whole
    // part: "90.00" becomes "90." there and "90" here.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The button state alone is not enough, because Hide turns the button back on after a bonus was
// paid. bonusTaken keeps blocking until the next Show clears it.
bool PopComplete::IsBonusUsable() const {
    return btnBonusCoin && btnBonusCoin->interactable() && !bonusTaken;
}

void PopComplete::Show(float delayShow, const PopCompleteShowData& showData) {
    Init();
    data = showData;
    rewardCoin = data.rewardCoin;
    isEndGame = data.isEndGame;
    // The gift counter moves once per showing, and before Next can ask whether the gift is due, so
    // this completion already counts. A completion that pays nothing leaves the counter alone.
    PopGivesGift::UpdateCheckShow(rewardCoin > 0);
    coinsPaid = 0;
    bonusTaken = false;
    showDone = false;
    if (btnBonusCoin) btnBonusCoin->SetInteractable(true);
    if (txtLevel) txtLevel->SetText(data.levelName);
    for (StarControl* s : {starControl_1.get(), starControl_2.get(), starControl_3.get()})
        if (s) s->SetDeactive();
    if (txtYouAreSmarter) {
        const std::string pattern =
            Localized(Key::YouAreSmarterThan, "You are smarter than {0}% of players", false);
        std::string line = KTool::Format(pattern, SmarterThanText(data.smarterThan));
        if (auto* loc = LocalizationManager::Instance()) line = loc->ToUpper(line);
        txtYouAreSmarter->SetText(line);
    }
    if (humanProccess) {
        humanProccess->SetValue(0.0f);
        humanProccess->SetText(
            KTool::Format(_format_human_proccess, {"0", std::to_string(data.humanNeedHelp)}));
    }
    if (txtRewardCoin) txtRewardCoin->SetText(KTool::Format(_format_reward_coin, "0"));
    if (txtBonusCoin) txtBonusCoin->SetText(KTool::Format(_format_btn_bonus_coin, std::to_string(bonusCoin)));
    if (txtNext)
        txtNext->SetText(isEndGame           ? Localized(Key::GameComplete, "GAME COMPLETE", true)
                         : data.isEndChapter ? Localized(Key::NextChapter, "NEXT CHAPTER", true)
                                             : Localized(Key::NextLevel, "NEXT LEVEL", true));
    if (botPanel) botPanel->SetState(false);
    // A hurried earlier showing leaves pace at _hurry_pace. Without this reset the new one would
    // start fast, and Update would ignore taps because it waits for exactly 1.0.
    pace = 1.0f;
    if (framePlatformControl) framePlatformControl->SetPace(pace);
    // Started last because the routine and the ones it spawns read data, rewardCoin and pace,
    // which must already belong to this showing.
    StartRoutine(ShowAnimation(delayShow));
}

void PopComplete::Update() {
    // The exact float comparison works because pace is only ever assigned the literal 1.0f or
    // _hurry_pace. It also makes further taps do nothing once the show is hurried.
    if (!showDone && pace == 1.0f && IsEnable() && engine::Input::GetMouseButtonDown(0)) Hurry();
}

void PopComplete::Hurry() {
    if (showDone) return;
    pace = _hurry_pace;
    // The platform scene gets the same pace as the waits here; otherwise the counter, stars and
    // buttons would run ahead of the picture.
    if (framePlatformControl) framePlatformControl->SetPace(pace);
}

// At pace 5 a frame of 0.02 s takes 0.1 s off a wait, so a 2 s wait ends after about 0.4 s of real
// time.
float PopComplete::Paced() const { return engine::Time::deltaTime() * pace; }

engine::Routine PopComplete::ShowAnimation(float delayShow) {
    // Each wait is counted down frame by frame, so a hurry also shortens the wait under way.
    if (anim) anim->Run(true, delayShow);
    if (frameRewardCoin) frameRewardCoin->SetActive(false);
    for (float left = delayShow + 0.5f; left > 0.0f; left -= Paced()) co_await engine::NextFrame();
    // The scene reports how long its arrival takes, with 1.5 s assumed when there is no scene. The
    // wait below is half a second shorter than that, so the score sound and paper start just
    // before the arrival ends; an arrival of 0.5 s or less gives no wait.
    const float arrival = framePlatformControl ? framePlatformControl->HouseSafe_Show(data.houseName) : 1.5f;
    for (float left = arrival - 0.5f; left > 0.0f; left -= Paced()) co_await engine::NextFrame();
    Play(clipScoreCalculation);
    if (firework_Paper) firework_Paper->Play();
    if (framePlatformControl) framePlatformControl->StartAnimation(data.humanNeedHelp, data.humans, 2.0f);
    // The people counter and the stars run beside this routine, which does not await them. They
    // stay in step because both get the same 2 s as the platform animation and the wait below, and
    // all three use Paced; change these durations together.
    StartRoutine(HumanCount(2.0f));
    StartRoutine(Stars(2.0f));
    for (float left = 2.0f; left > 0.0f; left -= Paced()) co_await engine::NextFrame();
    Play(clipScoreCalculationFinish);
    for (float left = 2.0f; left > 0.0f; left -= Paced()) co_await engine::NextFrame();
    // With no reward the coin frame stays hidden, nothing is granted and the 2 s pause for reading
    // the amount is skipped.
    if (rewardCoin > 0) {
        if (frameRewardCoin) frameRewardCoin->SetActive(true);
        if (txtRewardCoin)
            txtRewardCoin->SetText(KTool::Format(_format_reward_coin, std::to_string(rewardCoin)));
        PayCoins(rewardCoin, _log_where_complete);
        for (float left = 2.0f; left > 0.0f; left -= Paced()) co_await engine::NextFrame();
    }
    if (botPanel) botPanel->Run(true, 0.0f);
    if (panelUnlockSkin) panelUnlockSkin->Show(0.75f);
    for (float left = 0.5f; left > 0.0f; left -= Paced()) co_await engine::NextFrame();
    if (auto* sound = KTool::Sound::SoundManager::Instance()) sound->Background_Unpause();
    if (popRate && PopRate::CheckShow()) popRate->Show();
    // From here on taps no longer hurry anything, and IsShowDone reports true.
    showDone = true;
}

engine::Routine PopComplete::HumanCount(float time) {
    // With nobody to help, the division is avoided and the bar fills completely. Otherwise 3 saved
    // out of 4 gives 0.75.
    const float r = data.humanNeedHelp > 0
                        ? static_cast<float>(data.humanSave) / static_cast<float>(data.humanNeedHelp)
                        : 1.0f;
    const std::string needed = std::to_string(data.humanNeedHelp);
    for (float t = 0.0f; t <= time; t += Paced()) {
        if (humanProccess) {
            humanProccess->SetValue(t / time * r);
            const int n = static_cast<int>(humanProccess->Value() * static_cast<float>(data.humanSave));
            humanProccess->SetText(KTool::Format(_format_human_proccess, {std::to_string(n), needed}));
        }
        co_await engine::EndOfFrame();
    }
    if (humanProccess) {
        // The loop ends on whichever frame passes the time limit, so its last value may fall
        // short. This sets the exact end: for 3 of 4, a bar at 0.75 and the text "3/4".
        humanProccess->SetValue(r);
        humanProccess->SetText(
            KTool::Format(_format_human_proccess, {std::to_string(data.humanSave), needed}));
    }
}

engine::Routine PopComplete::Stars(float time) {
    // Three stars: the middle one comes last.
    struct Step {
        StarControl* star;
        int sound;
    };
    std::vector<Step> steps;
    // The second number goes to StarControl::SetActive and rises in the order of lighting, not by
    // the star's place. A star count outside 1 to 3 leaves the list empty and lights nothing.
    if (data.star == 3)
        steps = {{starControl_1.get(), 1}, {starControl_3.get(), 2}, {starControl_2.get(), 3}};
    if (data.star == 2) steps = {{starControl_1.get(), 1}, {starControl_2.get(), 2}};
    if (data.star == 1) steps = {{starControl_1.get(), 1}};
    if (steps.empty()) co_return;
    // Dividing by one more than the number of stars leaves a gap after the last one too. Over 2 s,
    // three stars light at about 0.5, 1.0 and 1.5 s, and a single star at 1.0 s.
    const float d = time / static_cast<float>(steps.size() + 1);
    for (const Step& s : steps) {
        for (float left = d; left > 0.0f; left -= Paced()) co_await engine::NextFrame();
        if (s.star) s.star->SetActive(s.sound);
    }
}

// coinsPaid adds up the coins of one showing, since Show sets it back to 0: a reward of 50 and a
// bonus of 150 make 200. The source text travels with the grant to tell the two payments apart.
void PopComplete::PayCoins(int amount, const char* source) {
    coinsPaid += amount;
    if (auto* user = Tarnwick::Data::UserData::Instance()) user->GrantCoin(amount, source);
}

void PopComplete::Hide() {
    if (framePlatformControl) framePlatformControl->EndAnimation();
    if (botPanel) botPanel->Run(false, 0.0f);
    MenuBase::Hide();
    if (btnBonusCoin) btnBonusCoin->SetInteractable(true);
    for (StarControl* s : {starControl_1.get(), starControl_2.get(), starControl_3.get()})
        if (s) s->SetDeactive();
}

void PopComplete::OnClick_NextLevel() {
    if (!IsEnable()) return;
    PlayClick();
    // The first reward that is due opens; each continues this chain from its own rung when it closes.
    if (popUnlockSkin && popUnlockSkin->CheckShow()) {
        popUnlockSkin->Show(0.5f, isEndGame);
    } else if (popGivesGift && PopGivesGift::CheckShow()) {
        popGivesGift->Show(0.5f, isEndGame);
    } else if (popUnlockChallenge && PopUnlockChallenge::CheckShow()) {
        popUnlockChallenge->Show(0.5f, isEndGame);
    } else {
        LeaveWonLevel(Menu(), isEndGame);
    }
    Hide();
}

void PopComplete::OnClick_Replay() {
    if (!IsEnable()) return;
    PlayClick();
    // Replay after a win goes through PrevLevel, whereas the fail popup calls ReplayLevel.
    if (GameControl* control = GameControl::Instance()) control->PrevLevel();
    Hide();
}

void PopComplete::OnClick_Home() {
    if (!IsEnable()) return;
    if (GameMenu* menu = Menu()) menu->GoToHome();
    Hide();
    PlayClick();
}

void PopComplete::OnClick_Shop() {
    if (!IsEnable()) return;
    PlayClick();
}

void PopComplete::OnClick_Bonus() {
    if (!IsEnable() || !IsBonusUsable()) return;
    PlayClick();
    GameControl* control = GameControl::Instance();
    // Without a GameControl there is no mode or level to send with the ad request, so the bonus is
    // paid directly.
    if (!control) {
        OnComplete_RewardedADS(true);
        return;
    }
    // The answer may come after this popup is gone, so the callback holds a Ref and tests it
    // before use instead of capturing a bare this.
    engine::Ref<PopComplete> self = this;
    CC_Interface::RequestRewardAds(
        [self](bool ok) {
            if (self) self->OnComplete_RewardedADS(ok);
        },
        control->GameMode(), control->LevelIndex());
}

void PopComplete::OnComplete_RewardedADS(bool isSuccess) {
    // A failed video changes nothing, which leaves the bonus open for another try. A second
    // success in the same showing is dropped, so the bonus is paid once.
    if (!isSuccess || bonusTaken) return;
    bonusTaken = true;
    if (btnBonusCoin) btnBonusCoin->SetInteractable(false);
    if (txtRewardCoin)
        txtRewardCoin->SetText(KTool::Format(_format_reward_coin, std::to_string(rewardCoin + bonusCoin)));
    // The frame is still hidden when the level itself paid nothing, so it has to be switched on
    // for the new total to be seen.
    if (frameRewardCoin) frameRewardCoin->SetActive(true);
    PayCoins(bonusCoin, _log_where_bonus);
    VantorNetWork::LogManager::LogAds(VantorNetWork::AdsType::RewardedVideo, _log_where_bonus,
                                      VantorNetWork::LogManager::StoryLevelSelect());
}
} // namespace Tarnwick::UI::Game
