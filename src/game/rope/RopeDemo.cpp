/*
 * Reads the marker positions once, when the component starts, and hands them to the rope control;
 * moving the markers later does not move the rope.
 */
#include "game/rope/RopeDemo.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/rope/RopeControl.h"

namespace DrawRope {

ENGINE_REGISTER_COMPONENT(RopeDemo, engine::Component);
void RopeDemo::Reflect(engine::TypeBuilder<RopeDemo>& t) {
    t.Field("ropeControl", &RopeDemo::ropeControl)
        .Field("startAnchor", &RopeDemo::startAnchor)
        .Field("endAnchor", &RopeDemo::endAnchor)
        .Field("nutStart", &RopeDemo::nutStart)
        .Field("limitDistance", &RopeDemo::limitDistance);
}

void RopeDemo::Start() {
    // The control and both anchors are required. nutStart is optional: without it the handle
    // begins on the start anchor, so the first segment has no length.
    if (!ropeControl || !startAnchor || !endAnchor) return;
    engine::Vec2 start(startAnchor->position());
    engine::Vec2 nut = nutStart ? engine::Vec2(nutStart->position()) : start;
    ropeControl->Startup(start, engine::Vec2(endAnchor->position()), nut, engine::Camera::main(),
                         limitDistance);
}

} // namespace DrawRope
