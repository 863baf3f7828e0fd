#pragma once
// A rope-limit level: the rope may not grow longer than a given length.
#include "game/LevelChallenge.h"

namespace Tarnwick::Game {

class LevelLimit : public LevelChallenge {
public:
    ENGINE_REFLECT(LevelLimit);

    /// The longest rope allowed in world units, or -1 when the level gives none above 0.
    float LimitDistance() const { return limitDistance > 0.0f ? limitDistance : -1.0f; }
    /// The authored value as it stands.
    float LimitDistanceField() const { return limitDistance; }
    void SetLimitDistance(float units) { limitDistance = units; }
    std::vector<std::string> Validate() override;

private:
    float limitDistance = 15.0f;
};

} // namespace Tarnwick::Game
