#pragma once
// The level controller every play scene holds: loads a level, wires rope, people and houses together,
// judges each frame whether the level is won or lost, and plays the win animation.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "game/GameState.h"
#include "game/PopCompleteShowData.h"
#include "net/PlayEventTypes.h"

namespace engine {
class AudioClip;
class Camera;
class GameObject;
class ResourceRequest;
} // namespace engine
namespace DrawRope {
class RopeControl;
}
namespace KTool::UI {
class PopLoading;
}
namespace Tarnwick::UI::Game {
class GameMenu;
}
namespace Tarnwick::Game::Human {
class HumanManager;
}
namespace Tarnwick::Game::House {
class HouseControl;
class HouseSafe;
} // namespace Tarnwick::Game::House
namespace Tarnwick::Game::Tutorial {
class TapAndHold;
}

namespace Tarnwick::Game {

class GameControl : public engine::Component {
public:
    ENGINE_REFLECT(GameControl);
    ~GameControl() override;

    static GameControl* Instance() { return instance; }

    UI::Game::GameMenu* GetGameMenu() const;
    KTool::UI::PopLoading* GetPopLoading() const;
    Human::HumanManager* GetHumanManager() const;
    DrawRope::RopeControl* GetRopeControl() const;
    Tutorial::TapAndHold* TutorialTAH() const;
    GameState State() const { return state; }
    bool IsLoadingLevel() const { return isLoadingLevel; }
    float PlayTime() const { return playTime; }
    VantorNetWork::PassLevelStatus GetPassLevelStatus() const { return passLevelStatus; }
    bool IsNextLevel() const { return isNextLevel; }

    /// The mode's fixed display and analytics name.
    virtual std::string GameMode() const = 0;
    /// The selected level's index for analytics, or -1 without the game data.
    virtual int LevelIndex() const = 0;
    virtual std::string LevelName() const = 0;
    virtual House::HouseControl* HouseFire() const = 0;
    virtual House::HouseControl* HouseSafe() const = 0;
    /// People the level asks for to pass (shown in the HUD), or -1 when no level is loaded.
    virtual int HumanNeedHelp() const { return -1; }

    /// Stops the level and clears it away.
    virtual void ToDefault();
    /// Steps the selection back if the last win advanced it, then reloads.
    virtual void PrevLevel();
    /// Reloads the selected level.
    virtual void ReplayLevel();
    /// Completes the level at once with full marks.
    virtual void GameSkip() = 0;
    void GameSetPause(bool isPause);
    /// Loads (or takes the placed) level and starts it; after 0.7 s when isDelay.
    void Startup(bool isDelay);

    void Awake() override;
    /// Reads the stores the scene brings when it was opened directly, then starts the level.
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    /// The application going to the background pauses a running level; coming back resumes it.
    void OnApplicationPause(bool paused) override;

protected:
    // What each mode supplies.
    virtual bool HasLevel() const = 0;
    /// A load request for the selected level, or null (no game data, nothing selected).
    virtual std::shared_ptr<engine::ResourceRequest> RequestLevel() = 0;
    /// Takes the mode's level component from a fresh instance; false when it has none.
    virtual bool TakeLevel(engine::GameObject* instance) = 0;
    virtual void DestroyLevel() = 0;
    virtual void StartupLevel() = 0;
    virtual float RopeLimit() const { return -1.0f; }
    /// Runs just before the level takes the camera (the multi-part mode puts the view back at the bottom).
    virtual void BeforeCamera() {}
    virtual void SetupHud() {}
    /// The mode's win and loss rules, run every frame while the level runs.
    virtual void GameUpdate() = 0;
    /// The analytics location string.
    virtual std::string Where() const = 0;
    /// Whether the game data root exists (a play scene opened directly has none).
    virtual bool DataRootExists() const = 0;
    /// The mode's progress step back (called when the last win advanced the selection).
    virtual void ProgressPrevLevel() {}
    /// The selected level could not be loaded: says so on the HUD's message popup with a retry and the
    /// way home (modes may offer a level that exists instead).
    virtual void OnLevelLoadFailed(const std::string& path, const std::string& reason);

    /// Shared loss: music paused, guide reset, HUD told, event logged.
    void GameLose();
    /// Shared head of a win: music paused, guide reset, state End, HUD hidden.
    void BeginComplete();
    /// Shared tail of a win once the mode has recorded it.
    void FinishComplete(int levelIndex, UI::Game::PopCompleteShowData showData);
    engine::Routine WaitingForStartup(bool isDelay);
    engine::Routine WaitingForStores();
    engine::Routine WinAimation(engine::Ref<House::HouseSafe> houseSafe,
                                UI::Game::PopCompleteShowData showData);
    engine::Camera* PlayCamera() const;
    /// Seconds of the completion clip (0 without one).
    float ClipCompleteLength() const;

    engine::Ref<UI::Game::GameMenu> gameMenu;
    engine::Ref<Human::HumanManager> humanManager;
    engine::Ref<DrawRope::RopeControl> ropeControl;
    engine::Ref<Tutorial::TapAndHold> tutorialTAH;
    std::shared_ptr<engine::AudioClip> clipComplete;
    GameState state = GameState::End;
    bool isLoadingLevel = false;
    float playTime = 0.0f;
    bool isNextLevel = false;
    VantorNetWork::PassLevelStatus passLevelStatus = VantorNetWork::PassLevelStatus::None;

private:
    void ClearLevel();
    static inline engine::Ref<GameControl> instance;
    bool pausedByApplication = false;
};

} // namespace Tarnwick::Game
