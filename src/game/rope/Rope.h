#pragma once
// The drawn rope: a chain of straight segments from the anchor to the nut, re-cast whenever the nut
// moves so it wraps around barriers, unwraps, and stays within the length limit.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/rope/RopeCastResult.h"

namespace engine {
class SpriteRenderer;
}

namespace DrawRope {

class MouseInput;
class RopeControl;
class RopeItem;
class RopeItemCreater;

class Rope : public engine::Component {
public:
    ENGINE_REFLECT(Rope);

    float Distance() const { return distance; }
    bool IsComplete() const { return isComplete; }
    void SetIsComplete(bool value);
    engine::Color CurrentColor() const { return currentColor; }
    /// The segments from the rope's start (tests and drawing aids read them).
    std::vector<RopeItem*> Items() const;
    size_t ItemCount() const { return items.size(); }

    /// One segment from the anchor to the handle.
    void Startup();
    /// No segments, not complete.
    void ToDefault();
    /// The handle moved: re-cast the last segment, unwrapping at most one bend.
    void Update_EndPoint(engine::Vec2 newEndPoint);
    engine::Vec2 Item_PointOfRope(float distance) const;

    void Nut_SetSelect(bool isSelect);
    engine::Vec2 Nut_GetPosition() const;
    /// Scales the nut's picture to the nut's diameter (set-up aid).
    void Nut_SetSize();

    void Bind(RopeControl* ropeControl, RopeItemCreater* creater, MouseInput* mouseInput,
              engine::SpriteRenderer* renderNut);

protected:
    RopeItem* Item_Add(engine::Vec2 startPoint, engine::Vec2 endPoint);
    void Item_Remove(size_t index);
    void Item_SetColor(engine::Color color);
    void MoveLastItem(const std::vector<RopeCastResult>& points, float minDistance);
    void CheckComplete();
    void Nut_SetPosition();
    int BarrierMask() const;

    engine::Ref<RopeControl> ropeControl;
    engine::Ref<RopeItemCreater> ropeItemCreater;
    engine::Ref<MouseInput> mouseInput;
    engine::Ref<engine::SpriteRenderer> renderNut;
    std::vector<engine::Ref<RopeItem>> items;
    float distance = 0.0f;
    bool isComplete = false;
    engine::Color currentColor = engine::Color::white();
};

} // namespace DrawRope
