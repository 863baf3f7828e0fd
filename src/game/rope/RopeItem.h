#pragma once
// One straight piece of the drawn rope: a stretched core over a slightly larger outline.
#include <cstddef>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace DrawRope {

class RopeItem : public engine::Component {
public:
    ENGINE_REFLECT(RopeItem);

    bool IsActive() const;
    void SetIsActive(bool value);
    engine::Color Color() const;
    void SetColor(engine::Color color);
    std::shared_ptr<engine::Sprite> Sprite() const;
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    float Size() const { return size; }
    void SetSize(float value);
    engine::Vec2 StartPoint() const { return startPoint; }
    void SetStartPoint(engine::Vec2 point);
    engine::Vec2 EndPoint() const { return endPoint; }
    void SetEndPoint(engine::Vec2 point);
    float Distance() const { return distance; }
    engine::Vec2 BonderSize() const { return bonderSize; }
    void SetBonderSize(engine::Vec2 value) { bonderSize = value; }

    void SetData(float size, engine::Vec2 startPoint, engine::Vec2 endPoint);
    void SetData(engine::Vec2 startPoint, engine::Vec2 endPoint);
    /// Redraws with the picture lengthened (or, negative, shortened) at the end.
    void SetDeltaSize(float delta);

    /// Same start and same end; a missing segment equals only a missing one.
    static bool Equals(const RopeItem* a, const RopeItem* b);
    size_t GetHashCode() const;

    void SetRenderers(engine::SpriteRenderer* core, engine::SpriteRenderer* outline);
    engine::SpriteRenderer* RenderRope() const;
    engine::SpriteRenderer* RenderBonder() const;

protected:
    void ChangeRenderSize(float delta);
    void ChangeTranform(float delta);
    void Redraw(float delta);

    engine::Ref<engine::SpriteRenderer> renderRope;
    engine::Ref<engine::SpriteRenderer> renderBonder;
    engine::Vec2 bonderSize{1, 1};
    engine::Vec2 startPoint;
    engine::Vec2 endPoint;
    float size = 0.0f;
    float distance = 0.0f;
};

} // namespace DrawRope
