#pragma once
// The story mode's level controller: plays the chapters' levels and rates each win with stars.
#include "game/GameControl.h"

namespace Tarnwick::Game {

class LevelNormal;

class GameControlNormal : public GameControl {
public:
    ENGINE_REFLECT(GameControlNormal);
    static constexpr const char* _game_mode = "NORMAL MODE";

    std::string GameMode() const override { return _game_mode; }
    int LevelIndex() const override;
    std::string LevelName() const override;
    House::HouseControl* HouseFire() const override;
    House::HouseControl* HouseSafe() const override;
    void GameSkip() override;
    int HumanNeedHelp() const override;
    LevelNormal* Level() const { return level.get(); }

    /// Plays this level resource instead of the story's selection, recording nothing (developer runs and
    /// the playtester; empty: the story as usual). A path to a .json file is read from its own folder.
    static void SetLevelOverride(std::string resource);
    static const std::string& LevelOverride() { return levelOverride; }

    /// Records a win and starts the win animation.
    void GameComplete(int star, float playTime, float ropeDistance, int humanSave, int humanNeedHelp,
                      std::vector<std::string> humans);

protected:
    /// Marks the challenge that opens at this story level as newly opened.
    void OpenChallenges(int levelCurrent);
    bool HasLevel() const override { return static_cast<bool>(level); }
    std::shared_ptr<engine::ResourceRequest> RequestLevel() override;
    bool TakeLevel(engine::GameObject* instance) override;
    void DestroyLevel() override;
    void StartupLevel() override;
    void GameUpdate() override;
    std::string Where() const override { return "story_mode"; }
    bool DataRootExists() const override;
    void ProgressPrevLevel() override;
    /// A missing story level sends the player to the last level before it that exists; the saved
    /// progress is left as it is.
    void OnLevelLoadFailed(const std::string& path, const std::string& reason) override;

    engine::Ref<LevelNormal> level;

private:
    static inline std::string levelOverride;
};

} // namespace Tarnwick::Game
