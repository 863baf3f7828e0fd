#pragma once
// The multi-part challenge's level controller: each part won moves the people's starting house up to the
// part's safe house and the camera climbs after them; the last part's win completes the level.
#include "game/GameControlChallenge.h"

namespace Tarnwick::Game {

class LevelHardest;

class GameControlHardest : public GameControlChallenge {
public:
    ENGINE_REFLECT(GameControlHardest);
    static constexpr const char* _game_mode = "THE HELL";
    static constexpr const char* _format_part_proccess = "{0}/{1}";

    std::string GameMode() const override { return _game_mode; }
    House::HouseControl* HouseFire() const override;
    House::HouseControl* HouseSafe() const override;
    void GameSkip() override;
    int HumanNeedHelp() const override;
    void ToDefault() override;
    LevelHardest* Level() const { return level.get(); }

protected:
    Data::GameChallenge* Progress() const override;
    std::string LevelObjectName() const override;
    bool HasLevel() const override { return static_cast<bool>(level); }
    bool TakeLevel(engine::GameObject* instance) override;
    void DestroyLevel() override;
    void BeforeCamera() override;
    void StartupLevel() override;
    void SetupHud() override;
    void GameUpdate() override;
    std::string Where() const override { return "the_hell_challenge"; }

    /// Hands the rope, the rescue and the guide to the part just begun.
    void StartPart();
    void ShowParts();
    /// The camera and the background back at the bottom of the level.
    static void ResetView();

    engine::Ref<LevelHardest> level;
};

} // namespace Tarnwick::Game
