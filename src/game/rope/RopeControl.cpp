#include "game/rope/RopeControl.h"

#include "engine/render/Camera.h"

namespace DrawRope {

ENGINE_REGISTER_COMPONENT(RopeControl, engine::Component);
void RopeControl::Reflect(engine::TypeBuilder<RopeControl>&) {}

void RopeControl::Startup(engine::Vec2 startPoint_, engine::Vec2 endPoint_, engine::Vec2, engine::Camera* cam_,
                          float limitDistance_) {
    cam = cam_;
    startPoint = startPoint_;
    endPoint = endPoint_;
    limitDistance = limitDistance_;
}

void RopeControl::ToDefault() {
    limitDistance = -1.0f;
    ropeDistance = 0.0f;
    ropeComplete = false;
    ropeDrag = false;
}

engine::Vec2 RopeControl::Item_PointOfRope(float distance) const {
    // Until the rope body exists: a straight line from the start to the end.
    engine::Vec2 d = endPoint - startPoint;
    float length = d.magnitude();
    if (length <= 0) return startPoint;
    return startPoint + d / length * engine::Mathf::Clamp(distance, 0.0f, length);
}

engine::Camera* RopeControl::Cam() const { return cam ? cam : engine::Camera::main(); }

} // namespace DrawRope
