#pragma once
// The play scene's one rope as the rest of the game sees it: settings, start and end, length, locks.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace engine {
class AudioClip;
class Camera;
} // namespace engine

namespace DrawRope {

class MouseInput;
class Rope;

class RopeControl : public engine::Component {
public:
    ENGINE_REFLECT(RopeControl);

    /// Puts the rope's start on startPoint and the handle on ropeNut_StartPoint: one segment between them.
    virtual void Startup(engine::Vec2 startPoint, engine::Vec2 endPoint, engine::Vec2 ropeNut_StartPoint,
                         engine::Camera* cam, float limitDistance);
    /// No limit, handle at the origin, rope empty.
    virtual void ToDefault();

    engine::Vec2 StartPoint() const { return startPoint; }
    engine::Vec2 EndPoint() const { return endPoint; }
    float LimitDistance() const { return limitDistance > 0 ? limitDistance : -1.0f; }
    /// The play camera, or the main camera when none was given.
    engine::Camera* Cam() const;

    virtual float RopeDistance() const;
    /// The point at a distance along the rope from its start.
    virtual engine::Vec2 Item_PointOfRope(float distance) const;
    virtual bool RopeComplete() const;
    virtual bool RopeDrag() const;
    virtual bool RopeLockMove() const;
    virtual void SetRopeLockMove(bool locked);
    virtual bool RopeLockInput() const;
    virtual void SetRopeLockInput(bool locked);
    /// Where the drawn nut is (the rope's visible end).
    engine::Vec2 RopeNutPosition() const;

    const std::shared_ptr<engine::AudioClip>& ClipRopeMove() const { return clipRopeMove; }
    float RopeSize() const { return ropeSize; }
    float NutRadius() const { return nutRadius; }
    float MouseInputVelocity() const { return nutVelocity; }
    float TopArea() const { return topArea; }
    engine::Color NutDefaultColor() const { return nutDefaultColor; }
    engine::Color NutSelectColor() const { return nutSelectColor; }
    engine::Color RopeDefaultColor() const { return ropeDefaultColor; }
    engine::Color RopeCompleteColor() const { return ropeCompleteColor; }
    /// The barrier layers as a mask, computed from their names on first use.
    int BarrierMask() const;
    void SetBarrierMask(int mask) { barrierMask = mask; }
    const std::vector<std::string>& BarrierLayers() const { return barrierLayers; }
    void SetBarrierLayers(std::vector<std::string> names) { barrierLayers = std::move(names); }

    Rope* GetRope() const;
    MouseInput* GetMouseInput() const;
    /// Wiring and tuning from code (tests, tools); scenes set the fields by name.
    void Bind(Rope* rope, MouseInput* mouseInput);
    void SetClipRopeMove(std::shared_ptr<engine::AudioClip> clip) { clipRopeMove = std::move(clip); }
    void SetRopeSize(float value) { ropeSize = value; }
    void SetNutRadius(float value) { nutRadius = value; }
    void SetMouseInputVelocity(float value) { nutVelocity = value; }
    void SetTopArea(float value) { topArea = value; }

protected:
    engine::Ref<Rope> rope;
    engine::Ref<MouseInput> mouseInput;
    std::shared_ptr<engine::AudioClip> clipRopeMove;
    float ropeSize = 0.5f;
    float nutRadius = 0.5f;
    float nutVelocity = 20.0f;
    float topArea = 200.0f;
    engine::Color nutDefaultColor = engine::Color::white();
    engine::Color nutSelectColor = engine::Color::red();
    engine::Color ropeDefaultColor = engine::Color::white();
    engine::Color ropeCompleteColor = engine::Color::green();
    std::vector<std::string> barrierLayers;
    mutable int barrierMask = -1;
    engine::Vec2 startPoint;
    engine::Vec2 endPoint;
    engine::Ref<engine::Camera> cam;
    float limitDistance = -1.0f;

    // What the rope reports when the scene has no rope body or handle (tests of other parts).
    float ropeDistance = 0.0f;
    bool ropeComplete = false;
    bool ropeDrag = false;
    bool ropeLockMove = false;
    bool ropeLockInput = false;
};

} // namespace DrawRope
