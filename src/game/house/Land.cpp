/*
 * Registers the common base for places people stand on and reflects its ground and rope anchor.
 */
#include "game/house/Land.h"

#include "game/house/GroundSquare.h"
#include "game/house/RopeNeo.h"

namespace Tarnwick::Game::House {

ENGINE_REGISTER_COMPONENT(Land, engine::Component);
void Land::Reflect(engine::TypeBuilder<Land>& t) {
    t.Field("ground", &Land::ground).Field("ropeNeo", &Land::ropeNeo);
}

} // namespace Tarnwick::Game::House
