#pragma once
// A time-limit level: its people must be saved within a number of seconds.
#include "game/LevelChallenge.h"

namespace Tarnwick::Game {

class LevelHurryUp : public LevelChallenge {
public:
    ENGINE_REFLECT(LevelHurryUp);

    /// Seconds allowed, or -1 when the level gives none above 0.
    float LimitTime() const { return limitTime > 0.0f ? limitTime : -1.0f; }
    void SetLimitTime(float seconds) { limitTime = seconds; }
    std::vector<std::string> Validate() override;

private:
    float limitTime = 15.0f;
};

} // namespace Tarnwick::Game
