/*
 * Runs a level from loading to its end and on to the next try. Start waits for the stores, then
 * Startup launches the routine that loads the level, wires houses, rope, people and menu together,
 * and switches the state to Run. Two fields steer the rest: state decides whether Update advances
 * play and whether pausing has an effect, and isLoadingLevel turns away replay and previous-level
 * requests until startup has finished. A loss ends play at once, while a win goes through
 * BeginComplete, FinishComplete and a timed animation before the level is destroyed.
 */
#include "game/GameControl.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/GameSetting.h"
#include "data/UserData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/StartTrace.h"
#include "engine/render/Camera.h"
#include "game/house/HouseControl.h"
#include "game/house/HouseSafe.h"
#include "game/house/RopeNeo.h"
#include "game/human/HumanManager.h"
#include "game/rope/RopeControl.h"
#include "game/tutorial/TapAndHold.h"
#include "localization/LocalizationManager.h"
#include "net/LogManager.h"
#include "tool/Format.h"
#include "tool/background/BackgroundControl.h"
#include "tool/resolution/CameraRect.h"
#include "tool/sound/SoundManager.h"
#include "tool/ui/PopLoading.h"
#include "ui/game/GameMenu.h"

namespace Tarnwick::Game {

using KTool::Sound::SoundManager;
using VantorNetWork::PassLevelStatus;

ENGINE_REGISTER_COMPONENT(GameControl, engine::Component);
void GameControl::Reflect(engine::TypeBuilder<GameControl>& t) {
    t.Field("gameMenu", &GameControl::gameMenu)
        .Field("humanManager", &GameControl::humanManager)
        .Field("ropeControl", &GameControl::ropeControl)
        .Field("tutorialTAH", &GameControl::tutorialTAH)
        .Field("clipComplete", &GameControl::clipComplete);
}

// Without a clip the length is 0, and the wait in WinAimation then depends on the door time alone.
float GameControl::ClipCompleteLength() const { return clipComplete ? clipComplete->length() : 0.0f; }

GameControl::~GameControl() {
    // A newer controller may already have put itself here in Awake, so only an own entry is
    // cleared.
    if (instance.get() == this) instance = nullptr;
}

void GameControl::Awake() {
    instance = this;
    // The stores start reading while the rest of the scene is built, so the level can be asked for in
    // the first frame rather than a few frames later.
    if (auto* user = Data::UserData::Instance()) user->Init();
    if (auto* game = Data::GameData::Instance()) game->Init();
    if (auto* setting = Data::GameSetting::Instance()) setting->Init();
}

void GameControl::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

UI::Game::GameMenu* GameControl::GetGameMenu() const { return gameMenu.get(); }
KTool::UI::PopLoading* GameControl::GetPopLoading() const {
    return gameMenu ? gameMenu->PopLoading() : nullptr;
}
Human::HumanManager* GameControl::GetHumanManager() const { return humanManager.get(); }
DrawRope::RopeControl* GameControl::GetRopeControl() const { return ropeControl.get(); }
Tutorial::TapAndHold* GameControl::TutorialTAH() const { return tutorialTAH.get(); }

engine::Camera* GameControl::PlayCamera() const {
    if (auto* fitter = KTool::FixResolution::CameraRect::Instance())
        if (engine::Camera* cam = fitter->Cam()) return cam;
    return engine::Camera::main();
}

namespace {
/// Starts a store if the scene has one; true once it has read its file (or when there is none).
template <typename Store>
bool StoreReady() {
    // Awake has already called Init on the stores it found, and this repeats the call on each pass
    // of the wait, so Init has to tolerate being called again.
    Store* store = Store::Instance();
    if (store) store->Init();
    return !store || store->IsInit();
}
} // namespace

void GameControl::Start() { StartRoutine(WaitingForStores()); }

// The single & is deliberate: it evaluates all three calls on each pass, whereas && would stop at
// the first store that is not ready and leave the later ones unasked.
engine::Routine GameControl::WaitingForStores() {
    // After the intro they are ready at once. Opened directly, the scene plays the level its own stores
    // choose (or, without them, the level placed in it); the three read their files side by side.
    while (!(StoreReady<Data::UserData>() & StoreReady<Data::GameData>() & StoreReady<Data::GameSetting>()))
        co_await engine::EndOfFrame();
    // Comes after the wait, when the settings store (if there is one) is ready, and before startup
    // begins the background music.
    Data::GameSetting::ApplySound();
    Startup(false);
}

// The fields are set here, before the routine starts, so that during its delay Update stays idle
// and a second replay request is refused.
void GameControl::Startup(bool isDelay) {
    isLoadingLevel = true;
    state = GameState::End;
    playTime = 0.0f;
    StartRoutine(WaitingForStartup(isDelay));
}

engine::Routine GameControl::WaitingForStartup(bool isDelay) {
    if (isDelay) co_await engine::Seconds(0.7f);
    // A level already present is played as it is. This is why replay has to destroy the old level
    // before calling Startup.
    if (!HasLevel() && DataRootExists()) {
        if (std::shared_ptr<engine::ResourceRequest> request = RequestLevel()) {
            KTool::UI::PopLoading* pop = GetPopLoading();
            if (pop) {
                pop->SetValue(0.0f);
                pop->SetText("");
                pop->Show();
            }
            // The panel shows for as long as the level takes to load, and no longer. Looked at before the
            // frame is drawn, so the frame in which the level is ready shows it rather than the panel.
            while (!request->isDone()) {
                // Load progress of 0.9 counts as a full bar: 0.45 shows as 0.5, and anything from
                // 0.9 up shows as 1.
                if (pop) pop->SetValue(std::min(request->progress(), 0.9f) / 0.9f);
                co_await engine::NextFrame();
            }
            if (pop) pop->SetValue(1.0f);
            if (pop) pop->Hide();
            std::string reason = request->error();
            if (auto prefab = request->asset<engine::Prefab>()) {
                engine::GameObject* copy = engine::Instantiate(prefab, transform());
                // A copy that TakeLevel refuses is destroyed, or it would stay in the scene under
                // this controller.
                if (copy && !TakeLevel(copy)) {
                    reason = "it has no level of this mode";
                    engine::Destroy(copy);
                }
            } else if (reason.empty()) {
                reason = "the file is missing";
            }
            // The failures above meet here. isLoadingLevel stays true and the state stays End, so
            // ReplayLevel and PrevLevel remain blocked and the retry button is the way on.
            if (!HasLevel()) {
                engine::Log::Error("level " + request->path() + " cannot be played: " + reason);
                // Never a blank screen: the player is told and offered a way on.
                OnLevelLoadFailed(request->path(), reason);
                co_return;
            }
        }
    }
    // No level and nothing to load: the controller stays in End, still loading.
    if (!HasLevel()) co_return;

    BeforeCamera();
    // Looked up after BeforeCamera, so a camera change made there is seen by the rope.
    engine::Camera* cam = PlayCamera();
    if (humanManager) humanManager->Startup();
    House::HouseControl* fire = HouseFire();
    House::HouseControl* safe = HouseSafe();
    // The rope needs both houses and both of their rope ends; if one is missing it is not started,
    // yet the level still runs.
    if (ropeControl && fire && safe && fire->GetRopeNeo() && safe->GetRopeNeo())
        ropeControl->Startup(fire->GetRopeNeo()->Position(), safe->GetRopeNeo()->Position(),
                             fire->GetRopeNeo()->RopeNut(), cam, RopeLimit());
    StartupLevel();
    if (fire) {
        fire->SetIsEnableRescuing(true);
        if (fire->GetRopeNeo()) fire->GetRopeNeo()->SetRopeControl(ropeControl.get());
    }
    if (tutorialTAH) tutorialTAH->SetHouseDanger(fire);
    if (SoundManager* sound = SoundManager::Instance()) {
        // Music that is already playing is not restarted on a replay. The unpause is still needed,
        // because losing, winning and ClearLevel each pause it.
        if (!sound->IsBackgroundPlay()) sound->Background_Play();
        sound->Background_Unpause();
    }
    if (auto* background = KTool::Background::BackgroundControl::Instance()) background->Background_Random();
    SetupHud();
    if (gameMenu) gameMenu->Show();
    // Nothing is awaited between taking the level and this point, and the state is End until now,
    // so Update never meets a half-built level.
    state = GameState::Run;
    isLoadingLevel = false;
    // Startup benchmarks look for this line.
    engine::Log::Info(engine::Str("level ready at frame ", engine::Time::frameCount()));
    engine::StartTrace::Mark("level ready");
}

void GameControl::OnLevelLoadFailed(const std::string& path, const std::string& reason) {
    if (!gameMenu) return;
    // These English texts serve when there is no LocalizationManager. In the pattern, {0} is the
    // level name and {1} the reason.
    std::string title = "Cannot load", pattern = "{0} could not be loaded: {1}", retry = "RETRY";
    if (auto* loc = LocalizationManager::Instance()) {
        title = loc->GetLocalizedValue(Key::LoadFailedTitle);
        pattern = loc->GetLocalizedValue(Key::LoadFailedMessage);
        retry = loc->ToUpper(loc->GetLocalizedValue(Key::Retry));
    }
    engine::Ref<GameControl> self = this;
    // Calls Startup directly, since ReplayLevel would return at once while isLoadingLevel is still
    // true. The controller may be gone when the button is pressed, hence the test of self.
    gameMenu->ShowLoadFailed(title, KTool::Format(pattern, {LevelName(), reason}), retry, [self] {
        if (self) self->Startup(true);
    });
    (void)path;
}

void GameControl::Update() {
    // Time spent paused, loading or in the win animation is therefore not counted in playTime.
    if (state != GameState::Run) return;
    playTime += engine::Time::deltaTime();
    GameUpdate();
}

void GameControl::GameLose() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Background_Pause();
    if (tutorialTAH) tutorialTAH->ToDefault();
    state = GameState::End;
    if (gameMenu) gameMenu->EndGame_Fail();
    // A first or repeated failure stays Fail; any other status, such as Pass, becomes
    // FailAfterPassed.
    passLevelStatus = (passLevelStatus == PassLevelStatus::None || passLevelStatus == PassLevelStatus::Fail)
                          ? PassLevelStatus::Fail
                          : PassLevelStatus::FailAfterPassed;
    // The cast drops the fraction: 12.9 seconds are reported as 12.
    VantorNetWork::LogManager::LogLevel(LevelIndex(), VantorNetWork::LevelDifficulty::Normal,
                                        static_cast<int>(playTime), passLevelStatus, Where());
}

// First half of a win: stops play, music and tutorial and hides the menu, but reports nothing.
// FinishComplete does the reporting and starts the animation.
void GameControl::BeginComplete() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Background_Pause();
    if (tutorialTAH) tutorialTAH->ToDefault();
    state = GameState::End;
    if (gameMenu) gameMenu->Hide();
}

// The level index is passed in, not asked from LevelIndex() as in GameLose, so the caller decides
// which level the win is reported for.
void GameControl::FinishComplete(int levelIndex, UI::Game::PopCompleteShowData showData) {
    engine::Ref<House::HouseSafe> vehicle = showData.houseSafe;
    if (vehicle && showData.houseName.empty()) showData.houseName = vehicle->HouseName();
    StartRoutine(WinAimation(vehicle, std::move(showData)));
    passLevelStatus =
        passLevelStatus == PassLevelStatus::Pass ? PassLevelStatus::Repass : PassLevelStatus::Pass;
    // playTime still holds this level's time, because the routine started above resets it only
    // after its waits.
    VantorNetWork::LogManager::LogLevel(levelIndex, VantorNetWork::LevelDifficulty::Normal,
                                        static_cast<int>(playTime), passLevelStatus, Where());
}

// Both parameters are taken by value because the routine outlives the call that started it.
// houseSafe is tested again after the waits, as the vehicle may be gone by then.
engine::Routine GameControl::WinAimation(engine::Ref<House::HouseSafe> houseSafe,
                                         UI::Game::PopCompleteShowData showData) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(clipComplete, 1.0f);
    if (houseSafe && houseSafe->isActiveAndEnabled()) houseSafe->StartRoutine(houseSafe->MoveAnimation());
    const float openDoor = houseSafe ? houseSafe->TimeOpenDoorAnim() : 0.0f;
    float remaining = openDoor;
    const int people = humanManager ? humanManager->HumanCount() : 0;
    // One more interval than people, which also avoids dividing by zero. With the door open for 2
    // seconds and 3 people the step is 0.5: they board at about 0.5, 1.0 and 1.5, leaving a last
    // half second before takeoff.
    const float step = remaining / static_cast<float>(people + 1);
    float countdown = step;
    // The saved people board one by one while the door stands open.
    while (remaining > 0.0f) {
        const float dt = engine::Time::deltaTime();
        countdown -= dt;
        if (countdown <= 0.0f) {
            if (humanManager) humanManager->Humans_Destroy(Human::HumanState::Safe, 1);
            // Overshoot is dropped, so on slow frames boarding can fall behind; the call after the
            // loop takes whoever is left.
            countdown = step;
        }
        remaining -= dt;
        co_await engine::EndOfFrame();
    }
    if (humanManager) humanManager->Humans_Destroy(Human::HumanState::Safe);
    // The vehicle takes off now: its rope and the ring it hung from go with it instead of floating on.
    if (House::HouseControl* safe = HouseSafe(); safe && safe->GetRopeNeo())
        safe->GetRopeNeo()->gameObject()->SetActive(false);
    if (ropeControl) ropeControl->ToDefault();
    // Ends half a second before the clip does, or half a second after the door time if the clip is
    // short. Door 2 and clip 4 wait 4 - 2 - 0.5 = 1.5 seconds; door 2 and clip 1 wait 3 - 2 - 0.5
    // = 0.5, the least possible.
    co_await engine::Seconds(std::max(ClipCompleteLength(), openDoor + 1.0f) - openDoor - 0.5f);
    if (houseSafe) houseSafe->MoveStop();
    // The level is destroyed before the result is shown, and showData survives because the routine
    // holds its own copy.
    ToDefault();
    if (gameMenu) gameMenu->EndGame_Complete(showData);
}

void GameControl::OnApplicationPause(bool paused) {
    if (paused && state == GameState::Run) {
        GameSetPause(true);
        // Remembers who paused. If the game was already paused when the application went to the
        // background, the flag stays false and the game is still paused on return.
        pausedByApplication = true;
    } else if (!paused && pausedByApplication) {
        pausedByApplication = false;
        GameSetPause(false);
    }
}

void GameControl::GameSetPause(bool isPause) {
    // An ended level cannot be paused or resumed, and repeated requests are dropped, so sound and
    // rope are switched once per real change.
    if (state == GameState::End) return;
    if (isPause && state == GameState::Pause) return;
    if (!isPause && state == GameState::Run) return;
    if (SoundManager* sound = SoundManager::Instance()) {
        if (isPause)
            sound->Background_Pause();
        else
            sound->Background_Unpause();
    }
    state = isPause ? GameState::Pause : GameState::Run;
    // The state only holds back GameUpdate and playTime, so the rope has to be locked separately.
    if (ropeControl) ropeControl->SetRopeLockMove(isPause);
}

void GameControl::ToDefault() {
    state = GameState::End;
    playTime = 0.0f;
    if (humanManager) humanManager->Startup();
    // The rope was started with the nut of a house in this level, so it is reset while that house
    // still exists.
    if (ropeControl) ropeControl->ToDefault();
    DestroyLevel();
}

// Destroys nothing despite its name: it blocks further requests, pauses the music and stops play.
// The callers reset people and rope and then call DestroyLevel.
void GameControl::ClearLevel() {
    isLoadingLevel = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->Background_Pause();
    state = GameState::End;
    playTime = 0.0f;
}

void GameControl::ReplayLevel() {
    if (isLoadingLevel) return;
    ClearLevel();
    // Only a passed status is cleared; Fail and FailAfterPassed carry over into the next try.
    if (passLevelStatus == PassLevelStatus::Pass || passLevelStatus == PassLevelStatus::Repass)
        passLevelStatus = PassLevelStatus::None;
    if (humanManager) humanManager->Startup();
    if (ropeControl) ropeControl->ToDefault();
    if (tutorialTAH) tutorialTAH->ToDefault();
    DestroyLevel();
    Startup(true);
}

void GameControl::PrevLevel() {
    if (isLoadingLevel) return;
    // Progress steps back before Startup requests a level. When the condition fails, progress is
    // left alone. Unlike ReplayLevel, this path keeps passLevelStatus.
    if (DataRootExists() && isNextLevel) ProgressPrevLevel();
    ClearLevel();
    if (humanManager) humanManager->Startup();
    if (ropeControl) ropeControl->ToDefault();
    if (tutorialTAH) tutorialTAH->ToDefault();
    DestroyLevel();
    Startup(true);
}

} // namespace Tarnwick::Game
