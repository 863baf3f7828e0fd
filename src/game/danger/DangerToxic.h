#pragma once
// A static toxic pool: deadly wherever its collider reaches.
#include "game/danger/DangerObject.h"

namespace Tarnwick::Game::Danger {

class DangerToxic : public DangerObject {
public:
    ENGINE_REFLECT(DangerToxic);
};

} // namespace Tarnwick::Game::Danger
