#pragma once
// A solid obstacle of the level that may carry stranded people.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace Tarnwick::Game::Block {

class BlockObject : public engine::Component {
public:
    ENGINE_REFLECT(BlockObject);
    /// People the block carries at level start.
    virtual int HumanCount() const { return humanCount; }
    /// Places the block's people (at level start).
    virtual void Startup() {}

protected:
    int humanCount = 0;
};

} // namespace Tarnwick::Game::Block
