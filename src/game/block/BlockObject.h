#pragma once
// A solid obstacle of the level that may carry a stranded person on each of its four sides.
// The rope meets it through its collider; this code only places the people.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace Tarnwick::Game {
class Ground;
}

namespace Tarnwick::Game::Block {

class BlockObject : public engine::Component {
public:
    ENGINE_REFLECT(BlockObject);
    /// People the block carries at level start: one per side flag.
    virtual int HumanCount() const;
    /// The surface its people stand on.
    virtual Game::Ground* Ground() = 0;
    /// Places the block's people, top, left, right, bottom (at level start).
    virtual void Startup();

    bool humanTop = false;
    bool humanLeft = false;
    bool humanRight = false;
    bool humanBot = false;
};

} // namespace Tarnwick::Game::Block
