/*
 * Places a sprite in the world through its object's matrix. drawnSize picks the size by draw mode,
 * GetWorldCorners builds the quad from that size, the pivot and the flips, and bounds wraps those
 * corners. Draw hands the same inputs to the render context, which receives mode and flips as
 * parameters.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer, engine::Renderer2D);
void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_)
        .Field("drawMode", &SpriteRenderer::drawMode_)
        .Field("size", &SpriteRenderer::size_);
}

Vec2 SpriteRenderer::drawnSize() const {
    if (drawMode_ != SpriteDrawMode::Simple) return size_;
    return sprite_ ? sprite_->size() : Vec2{};
}

void SpriteRenderer::GetWorldCorners(Vec2 (&corners)[4]) const {
    Vec2 size = drawnSize();
    Vec2 pivot = sprite_ ? sprite_->pivot() : Vec2{0.5f, 0.5f};
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
    // Flips mirror about the pivot, not the centre: with size 2x1, pivot (0, 0) and flipX, the
    // quad spans local x from -2 to 0.
    float fx = flipX_ ? -1.0f : 1.0f, fy = flipY_ ? -1.0f : 1.0f;
    const Affine2& m = transform()->WorldMatrix();
    corners[0] = m.Apply({x0 * fx, y0 * fy});
    corners[1] = m.Apply({x1 * fx, y0 * fy});
    corners[2] = m.Apply({x1 * fx, y1 * fy});
    corners[3] = m.Apply({x0 * fx, y1 * fy});
}

Rect SpriteRenderer::bounds() const {
    if (!sprite_) return {};
    Vec2 c[4];
    GetWorldCorners(c);
    // Rotation can make any corner the extreme one, so the four are compared; a 2x2 square turned
    // 45 degrees needs a box about 2.83 wide.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (!sprite_ || color_.a <= 0.0f) return;
    SpriteDraw params;
    params.size = drawnSize();
    params.mode = drawMode_;
    params.color = color_;
    params.flipX = flipX_;
    params.flipY = flipY_;
    context.DrawSprite(*sprite_, transform()->WorldMatrix(), params);
}

} // namespace engine
