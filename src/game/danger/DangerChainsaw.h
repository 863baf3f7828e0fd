#pragma once
// A spinning saw blade; the sign of rotation gives the direction.
#include "game/danger/DangerObject.h"

namespace Tarnwick::Game::Danger {

class DangerChainsaw : public DangerObject {
public:
    ENGINE_REFLECT(DangerChainsaw);
    void Update() override;

    /// Degrees per second about the object's own z axis.
    float rotation = 90.0f;
};

} // namespace Tarnwick::Game::Danger
