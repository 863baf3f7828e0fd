/*
 * Holds the settings of the rope and passes calls on to two bound objects, either of which may be
 * absent. Length, completion and points along the rope come from the rope body; dragging and the
 * two locks come from the handle. Without the object concerned, the plain fields kept here answer
 * instead, or the straight line between start and end does. Startup stores the new values before
 * it starts the handle and then the rope, and ToDefault resets both in the same order.
 */
#include "game/rope/RopeControl.h"

#include "engine/audio/AudioClip.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "game/rope/MouseInput.h"
#include "game/rope/Rope.h"

namespace DrawRope {

ENGINE_REGISTER_COMPONENT(RopeControl, engine::Component);
void RopeControl::Reflect(engine::TypeBuilder<RopeControl>& t) {
    t.Field("rope", &RopeControl::rope)
        .Field("mouseInput", &RopeControl::mouseInput)
        .Field("clipRopeMove", &RopeControl::clipRopeMove)
        .Field("ropeSize", &RopeControl::ropeSize)
        .Field("nutRadius", &RopeControl::nutRadius)
        .Field("nutVelocity", &RopeControl::nutVelocity)
        .Field("topArea", &RopeControl::topArea)
        .Field("nutDefaultColor", &RopeControl::nutDefaultColor)
        .Field("nutSelectColor", &RopeControl::nutSelectColor)
        .Field("ropeDefaultColor", &RopeControl::ropeDefaultColor)
        .Field("ropeCompleteColor", &RopeControl::ropeCompleteColor)
        .Field("barrierLayers", &RopeControl::barrierLayers)
        .Field("startPoint", &RopeControl::startPoint)
        .Field("endPoint", &RopeControl::endPoint)
        .Field("cam", &RopeControl::cam)
        .Field("limitDistance", &RopeControl::limitDistance);
}

void RopeControl::Startup(engine::Vec2 startPoint_, engine::Vec2 endPoint_, engine::Vec2 ropeNut_StartPoint,
                          engine::Camera* cam_, float limitDistance_) {
    cam = cam_;
    startPoint = startPoint_;
    endPoint = endPoint_;
    limitDistance = limitDistance_;
    // The handle first: the rope's first segment runs to where it now stands.
    if (mouseInput) mouseInput->Startup(ropeNut_StartPoint);
    if (rope) rope->Startup();
}

// The start, end, camera and barrier mask keep their last values until the next Startup or setter.
void RopeControl::ToDefault() {
    limitDistance = -1.0f;
    if (mouseInput) mouseInput->ToDefault();
    if (rope) rope->ToDefault();
    ropeDistance = 0.0f;
    ropeComplete = false;
    ropeDrag = false;
    ropeLockMove = false;
    ropeLockInput = false;
}

float RopeControl::RopeDistance() const { return rope ? rope->Distance() : ropeDistance; }

engine::Vec2 RopeControl::Item_PointOfRope(float distance) const {
    if (rope) return rope->Item_PointOfRope(distance);
    // Without a rope body: a straight line from the start to the end.
    engine::Vec2 d = endPoint - startPoint;
    // With start (0,0) and end (3,4) the length is 5: distance 2 gives (1.2, 1.6), and distance 9
    // is clamped to 5, which is the end itself.
    float length = d.magnitude();
    // Coinciding ends have no direction, and the division below would be by zero.
    if (length <= 0) return startPoint;
    return startPoint + d / length * engine::Mathf::Clamp(distance, 0.0f, length);
}

bool RopeControl::RopeComplete() const { return rope ? rope->IsComplete() : ropeComplete; }
bool RopeControl::RopeDrag() const { return mouseInput ? mouseInput->IsDrag() : ropeDrag; }
bool RopeControl::RopeLockMove() const { return mouseInput ? mouseInput->IsLockMove() : ropeLockMove; }
bool RopeControl::RopeLockInput() const { return mouseInput ? mouseInput->IsLockInput() : ropeLockInput; }

// The flag is kept here too, so the getter agrees when no handle is bound; with one bound, the
// getter asks the handle and ignores this copy.
void RopeControl::SetRopeLockMove(bool locked) {
    ropeLockMove = locked;
    if (mouseInput) mouseInput->SetIsLockMove(locked);
}

void RopeControl::SetRopeLockInput(bool locked) {
    ropeLockInput = locked;
    if (mouseInput) mouseInput->SetIsLockInput(locked);
}

engine::Vec2 RopeControl::RopeNutPosition() const { return rope ? rope->Nut_GetPosition() : engine::Vec2{}; }

int RopeControl::BarrierMask() const {
    // -1 means not computed yet. A mask given earlier through SetBarrierMask wins over the names,
    // and once there is a mask, new names count only after it is set back to -1.
    if (barrierMask == -1) barrierMask = engine::LayerMask::GetMask(barrierLayers);
    return barrierMask;
}

Rope* RopeControl::GetRope() const { return rope.get(); }
MouseInput* RopeControl::GetMouseInput() const { return mouseInput.get(); }

void RopeControl::Bind(Rope* rope_, MouseInput* mouseInput_) {
    rope = rope_;
    mouseInput = mouseInput_;
}

// The fallback is looked up on each call and not stored, so it follows a change of main camera.
engine::Camera* RopeControl::Cam() const { return cam ? cam.get() : engine::Camera::main(); }

} // namespace DrawRope
