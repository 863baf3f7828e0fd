#pragma once
// A surface people stand on: its world-space bounds (rotation is not taken into account).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine {
class Sprite;
}

namespace Tarnwick::Game {

class Ground : public engine::Component {
public:
    ENGINE_REFLECT(Ground);
    virtual float MaxY() = 0;
    virtual float MinY() = 0;
    virtual float MaxX() = 0;
    virtual float MinX() = 0;
    /// Shows the current background's platform picture on this surface.
    virtual void SetPlatform(const std::shared_ptr<engine::Sprite>& sprite);
};

} // namespace Tarnwick::Game
