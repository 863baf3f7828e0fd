#include "game/house/RopeNeo.h"

#include "engine/core/GameObject.h"
#include "game/rope/RopeControl.h"

namespace Tarnwick::Game::House {

ENGINE_REGISTER_COMPONENT(RopeNeo, engine::Component);
void RopeNeo::Reflect(engine::TypeBuilder<RopeNeo>& t) {
    t.Field("ropeNut", &RopeNeo::ropeNut).Field("state", &RopeNeo::state);
}

void RopeNeo::SetRopeControl(DrawRope::RopeControl* control) { ropeControl = control; }

engine::Vec2 RopeNeo::RopeNut() const {
    return ropeNut ? engine::Vec2(ropeNut->transform()->position()) : engine::Vec2(transform()->position());
}

engine::Vec2 RopeNeo::Position() const {
    engine::Vec2 own = transform()->position();
    if (state == LandState::Safe) return own;
    return {own.x, RopeNut().y};
}

} // namespace Tarnwick::Game::House
