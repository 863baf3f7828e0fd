#pragma once
// The rope-limit challenge's level controller: the rope may not grow past the level's length.
#include "game/GameControlChallenge.h"

namespace Tarnwick::Game {

class LevelLimit;

class GameControlLimit : public GameControlChallenge {
public:
    ENGINE_REFLECT(GameControlLimit);
    static constexpr const char* _game_mode = "ROPE LIMIT";
    static constexpr const char* _format_time_proccess = "{0} m";

    std::string GameMode() const override { return _game_mode; }
    House::HouseControl* HouseFire() const override;
    House::HouseControl* HouseSafe() const override;
    void GameSkip() override;
    int HumanNeedHelp() const override;
    LevelLimit* Level() const { return level.get(); }

    /// The rope left, rounded to a tenth with halves away from zero.
    static double RopeLeft(float limit, float ropeDistance);

protected:
    Data::GameChallenge* Progress() const override;
    std::string LevelObjectName() const override;
    bool HasLevel() const override { return static_cast<bool>(level); }
    bool TakeLevel(engine::GameObject* instance) override;
    void DestroyLevel() override;
    void StartupLevel() override;
    float RopeLimit() const override;
    void SetupHud() override;
    void GameUpdate() override;
    std::string Where() const override { return "rope_limit_challenge"; }

    engine::Ref<LevelLimit> level;
};

} // namespace Tarnwick::Game
