/*
 * Ties the shared challenge flow to one LevelHurryUp, which supplies the houses, the people needed
 * and the time limit; the base class supplies the running playTime.
 */
#pragma once
// The time-limit challenge's level controller: the people must be saved before the clock runs out.
#include "game/GameControlChallenge.h"

namespace Tarnwick::Game {

class LevelHurryUp;

class GameControlHurryUp : public GameControlChallenge {
public:
    ENGINE_REFLECT(GameControlHurryUp);
    static constexpr const char* _game_mode = "TIME LIMIT";
    // Filled with the authored limit by SetupHud and with whole seconds by GameUpdate.
    static constexpr const char* _format_time_proccess = "{0} s";

    std::string GameMode() const override { return _game_mode; }
    House::HouseControl* HouseFire() const override;
    House::HouseControl* HouseSafe() const override;
    void GameSkip() override;
    int HumanNeedHelp() const override;
    LevelHurryUp* Level() const { return level.get(); }

protected:
    Data::GameChallenge* Progress() const override;
    std::string LevelObjectName() const override;
    bool HasLevel() const override { return static_cast<bool>(level); }
    bool TakeLevel(engine::GameObject* instance) override;
    void DestroyLevel() override;
    void StartupLevel() override;
    void SetupHud() override;
    void GameUpdate() override;
    std::string Where() const override { return "time_limit_challenge"; }

    // Reflected as a field and otherwise set by TakeLevel. It is null while no level is held, so
    // users of it test it first.
    engine::Ref<LevelHurryUp> level;
};

} // namespace Tarnwick::Game
