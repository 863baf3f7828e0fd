/*
 * Lays two sprites along the line from a start point to an end point. The setters for points and
 * size store their values and end in Redraw, which sizes the core and the outline and then turns
 * and centres the object. The length is cached whenever the points change, so both drawing steps
 * rely on SetData having run. A length change given to SetDeltaSize affects only the picture, not
 * the stored points.
 */
#include "game/rope/RopeItem.h"

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rope/RopeCast.h"

namespace DrawRope {

using engine::Vec2;

ENGINE_REGISTER_COMPONENT(RopeItem, engine::Component);
void RopeItem::Reflect(engine::TypeBuilder<RopeItem>& t) {
    t.Field("renderRope", &RopeItem::renderRope)
        .Field("renderBonder", &RopeItem::renderBonder)
        .Field("bonderSize", &RopeItem::bonderSize);
}

bool RopeItem::IsActive() const { return gameObject()->activeSelf(); }

void RopeItem::SetIsActive(bool value) {
    if (gameObject()->activeSelf() != value) gameObject()->SetActive(value);
}

engine::Color RopeItem::Color() const { return renderRope ? renderRope->color() : engine::Color::white(); }

void RopeItem::SetColor(engine::Color color) {
    if (renderRope) renderRope->SetColor(color);
}

std::shared_ptr<engine::Sprite> RopeItem::Sprite() const {
    return renderRope ? renderRope->sprite() : nullptr;
}

void RopeItem::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (renderRope) renderRope->SetSprite(std::move(sprite));
}

void RopeItem::SetSize(float value) {
    size = value;
    Redraw(0);
}

void RopeItem::SetStartPoint(Vec2 point) { SetData(point, endPoint); }
void RopeItem::SetEndPoint(Vec2 point) { SetData(startPoint, point); }

void RopeItem::SetData(float size_, Vec2 startPoint_, Vec2 endPoint_) {
    size = size_;
    SetData(startPoint_, endPoint_);
}

void RopeItem::SetData(Vec2 startPoint_, Vec2 endPoint_) {
    startPoint = startPoint_;
    endPoint = endPoint_;
    distance = Vec2::Distance(startPoint, endPoint);
    Redraw(0);
}

// The delta is not remembered: the next SetData or SetSize draws the full length again.
void RopeItem::SetDeltaSize(float delta) { Redraw(delta); }

void RopeItem::Redraw(float delta) {
    ChangeRenderSize(delta);
    ChangeTranform(delta);
}

void RopeItem::ChangeRenderSize(float delta) {
    // A segment shorter than the nut hides under it rather than drawing backwards.
    const float length = std::max(0.0f, distance + delta);
    if (renderRope) renderRope->SetSize({length, std::min(1.0f, size - bonderSize.y)});
    // With distance 3, bonderSize.x 0.2 and delta -0.5, the core is 2.5 long and the outline 2.7.
    if (renderBonder) renderBonder->SetSize({std::max(0.0f, distance + bonderSize.x + delta), size});
}

void RopeItem::ChangeTranform(float delta) {
    Vec2 d = endPoint - startPoint;
    // The factor turns radians into degrees. A segment without length gets angle 0.
    transform()->SetRotation(std::atan2(d.y, d.x) * 57.29578f);
    Vec2 e = endPoint;
    // Only the end moves, so the start stays put: from (0,0) to (4,0) with delta -1 the end
    // becomes (3,0) and the centre (1.5,0). The distance test prevents a division by zero.
    if (delta != 0 && distance > 0) e = startPoint + d * ((distance + delta) / distance);
    Vec2 mid = (startPoint + e) * 0.5f;
    // The depth is carried over so that redrawing does not change what the segment lies in front
    // of.
    engine::Vec3 p = transform()->position();
    transform()->SetPosition({mid.x, mid.y, p.z});
}

// Direction counts: a segment and its reverse differ. Size and colour are not compared.
bool RopeItem::Equals(const RopeItem* a, const RopeItem* b) {
    if (!a || !b) return a == b;
    return RopeCast::Equal(a->startPoint, b->startPoint) && RopeCast::Equal(a->endPoint, b->endPoint);
}

// Built from the offset between the ends alone, so parallel segments of equal length and direction
// share a hash wherever they lie.
size_t RopeItem::GetHashCode() const {
    Vec2 d = endPoint - startPoint;
    size_t hx = std::hash<float>{}(d.x), hy = std::hash<float>{}(d.y);
    return hx ^ (hy << 2);
}

void RopeItem::SetRenderers(engine::SpriteRenderer* core, engine::SpriteRenderer* outline) {
    renderRope = core;
    renderBonder = outline;
}

engine::SpriteRenderer* RopeItem::RenderRope() const { return renderRope.get(); }
engine::SpriteRenderer* RopeItem::RenderBonder() const { return renderBonder.get(); }

} // namespace DrawRope
