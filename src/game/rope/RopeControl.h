#pragma once
// The play scene's one rope as the rest of the game sees it: settings, start and end, length, locks.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine {
class Camera;
}

namespace DrawRope {

class RopeControl : public engine::Component {
public:
    ENGINE_REFLECT(RopeControl);

    virtual void Startup(engine::Vec2 startPoint, engine::Vec2 endPoint, engine::Vec2 ropeNut_StartPoint,
                         engine::Camera* cam, float limitDistance);
    virtual void ToDefault();

    engine::Vec2 StartPoint() const { return startPoint; }
    engine::Vec2 EndPoint() const { return endPoint; }
    float LimitDistance() const { return limitDistance > 0 ? limitDistance : -1.0f; }
    engine::Camera* Cam() const;

    virtual float RopeDistance() const { return ropeDistance; }
    /// The point at a distance along the rope from its start.
    virtual engine::Vec2 Item_PointOfRope(float distance) const;
    virtual bool RopeComplete() const { return ropeComplete; }
    virtual bool RopeDrag() const { return ropeDrag; }
    virtual bool RopeLockMove() const { return ropeLockMove; }
    virtual void SetRopeLockMove(bool locked) { ropeLockMove = locked; }
    virtual bool RopeLockInput() const { return ropeLockInput; }
    virtual void SetRopeLockInput(bool locked) { ropeLockInput = locked; }

protected:
    engine::Vec2 startPoint;
    engine::Vec2 endPoint;
    engine::Camera* cam = nullptr;
    float limitDistance = -1.0f;
    float ropeDistance = 0.0f;
    bool ropeComplete = false;
    bool ropeDrag = false;
    bool ropeLockMove = false;
    bool ropeLockInput = false;
};

} // namespace DrawRope
