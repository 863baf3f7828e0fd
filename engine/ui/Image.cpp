/*
 * Paints a rectangle as a flat quad, a sprite or a partial fill. DrawnRect first settles the area,
 * shrinking it where the sprite's aspect is kept, and OnDraw then picks the path. Simple, sliced
 * and tiled sprites go to the context's sprite drawing, while fills build their own triangles in
 * DrawFilled. Both paths work in local units and apply the model matrix to what they emit.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Image, engine::ui::Graphic);
void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite_)
        .Field("imageType", &Image::type_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillOrigin", &Image::fillOrigin_)
        .Field("fillClockwise", &Image::fillClockwise_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier_);
}

namespace {
// Canvas units are reference pixels; a sprite of 100 pixels per unit maps one source pixel to one unit.
constexpr float referencePixelsPerUnit = 100.0f;
} // namespace

// Canvas units covered by one source pixel. A sprite of 200 pixels per unit with a multiplier of 1
// gives 100 / 200 / 1 = 0.5; a multiplier of 2 halves that to 0.25.
float Image::UnitsPerPixel() const {
    float ppu = sprite_ ? sprite_->pixelsPerUnit() : referencePixelsPerUnit;
    return referencePixelsPerUnit / ppu / pixelsPerUnitMultiplier_;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    Rect src = sprite_->rect();
    rt->SetSize(Vec2{src.width, src.height} * UnitsPerPixel());
}

Rect Image::DrawnRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    // Sliced and tiled images use the whole rectangle even when the aspect is to be preserved.
    if (!preserveAspect_ || !sprite_ || (type_ != ImageType::Simple && type_ != ImageType::Filled)) return r;
    Rect src = sprite_->rect();
    if (src.width <= 0 || src.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = src.width / src.height;
    Vec2 pivot = rt->pivot();
    // The rectangle is too wide, so the height stays and the spare width is shared out by the
    // pivot. For a square sprite in 200 x 100, w is 100, and a pivot x of 0.5 moves the picture 50
    // to the right.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * pivot.x, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * pivot.y, r.width, h};
}

void Image::OnDraw(RenderContext& context, const Affine2& model, Color color) {
    Rect r = DrawnRect();
    // Besides skipping empty pictures, this keeps zero out of the divisions by r.width and
    // r.height in DrawFilled.
    if (r.width <= 0 || r.height <= 0) return;
    if (type_ == ImageType::Filled) {
        DrawFilled(context, model, color, r);
        return;
    }
    if (!sprite_) {
        const Vec2 corners[4] = {model.Apply({r.xMin(), r.yMin()}), model.Apply({r.xMax(), r.yMin()}),
                                 model.Apply({r.xMax(), r.yMax()}), model.Apply({r.xMin(), r.yMax()})};
        context.FillQuad(corners, color);
        return;
    }
    SpriteDraw p;
    p.size = {r.width, r.height};
    p.color = color;
    // Filled has already returned above, so the last branch stands for Simple alone.
    p.mode = type_ == ImageType::Sliced  ? SpriteDrawMode::Sliced
             : type_ == ImageType::Tiled ? SpriteDrawMode::Tiled
                                         : SpriteDrawMode::Simple;
    p.unitsPerPixel = UnitsPerPixel();
    // A world canvas is scaled down to world units for good: its own scale is the resting one.
    if (Canvas* c = canvas()) {
        const Affine2& root = c->transform()->WorldMatrix();
        p.restScale = std::max(root.ApplyVector({1, 0}).magnitude(), root.ApplyVector({0, 1}).magnitude());
    }
    // The sprite's pivot, a fraction of its size, becomes a point of the drawn rectangle: a pivot
    // of (0.5, 0.5) in a 100 x 50 rectangle at the origin puts the matrix's origin at (50, 25).
    Vec2 pv = sprite_->pivot();
    Affine2 at = model * Affine2::TRS({r.x + pv.x * r.width, r.y + pv.y * r.height}, 0, {1, 1});
    context.DrawSprite(*sprite_, at, p);
}

void Image::DrawFilled(RenderContext& context, const Affine2& model, Color color, Rect r) {
    if (fillAmount_ <= 0.0f) return;
    Texture* texture = nullptr;
    if (sprite_) {
        Rect src = sprite_->rect();
        // Units per source pixel on the more stretched axis; the floor of 1 avoids dividing by an
        // empty source.
        float stretch = std::max(r.width / std::max(src.width, 1.0f), r.height / std::max(src.height, 1.0f));
        float modelScale =
            std::max(model.ApplyVector({1, 0}).magnitude(), model.ApplyVector({0, 1}).magnitude());
        // A model scale below 1 does not lower the requested density, and one above 8 does not
        // raise it further.
        texture = sprite_->TextureFor(context.pixelsPerUnit() * stretch * std::clamp(modelScale, 1.0f, 8.0f));
    }
    std::vector<Vertex> verts;
    std::vector<int> idx;
    auto vertex = [&](Vec2 p) {
        // Texture coordinates come from the full rectangle, so a partial fill crops the picture
        // instead of squeezing it: a quarter fill from the left spans u from 0 to 0.25. The v axis
        // is flipped, with 1 at the bottom edge.
        verts.push_back({model.Apply(p), {(p.x - r.x) / r.width, 1.0f - (p.y - r.y) / r.height}, color});
        return static_cast<int>(verts.size()) - 1;
    };
    auto quad = [&](float x0, float y0, float x1, float y1) {
        int a = vertex({x0, y0}), b = vertex({x1, y0}), c = vertex({x1, y1}), d = vertex({x0, y1});
        idx.insert(idx.end(), {a, b, c, a, c, d});
    };
    float amount = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal) {
        float w = r.width * amount;
        // An origin other than 1 counts as 0 here and in the vertical case.
        if (fillOrigin_ == 1)
            quad(r.xMax() - w, r.yMin(), r.xMax(), r.yMax());
        else
            quad(r.xMin(), r.yMin(), r.xMin() + w, r.yMax());
    } else if (fillMethod_ == FillMethod::Vertical) {
        float h = r.height * amount;
        if (fillOrigin_ == 1)
            quad(r.xMin(), r.yMax() - h, r.xMax(), r.yMax());
        else
            quad(r.xMin(), r.yMin(), r.xMax(), r.yMin() + h);
    } else if (amount >= 1.0f) {
        quad(r.xMin(), r.yMin(), r.xMax(), r.yMax());
    } else {
        // A fan from the centre out to the rectangle's edge, bending at every corner the sweep passes.
        static const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        // The double remainder also brings negative origins into 0 to 3: -1 becomes 3, which
        // starts at 180 degrees.
        float a0 = starts[((fillOrigin_ % 4) + 4) % 4];
        float dir = fillClockwise_ ? -1.0f : 1.0f;
        float sweep = amount * 360.0f;
        Vec2 c = r.center();
        float hw = r.width * 0.5f, hh = r.height * 0.5f;
        // These are distances in degrees from the start along the sweep, not absolute angles, so
        // sorting them gives drawing order in either direction.
        std::vector<float> along = {0.0f, sweep};
        const float corners[4] = {std::atan2(hh, hw) * Mathf::Rad2Deg, std::atan2(hh, -hw) * Mathf::Rad2Deg,
                                  std::atan2(-hh, -hw) * Mathf::Rad2Deg,
                                  std::atan2(-hh, hw) * Mathf::Rad2Deg};
        for (float corner : corners)
            for (int k = -2; k <= 2; ++k) {
                // Whole turns are tried because a corner's angle may lie a turn away from the
                // sweep. Half a clockwise fill of a square from the bottom (a0 = -90, sweep = 180)
                // picks up the corners at 45 and 135, so along ends as 0, 45, 135, 180 and makes
                // three triangles.
                float d = (corner + 360.0f * k - a0) * dir;
                // Corners that coincide with either end are left out, as they would only add
                // triangles without area.
                if (d > 1e-4f && d < sweep - 1e-4f) along.push_back(d);
            }
        std::sort(along.begin(), along.end());
        int centre = vertex(c);
        int prev = -1;
        for (float d : along) {
            float a = (a0 + dir * d) * Mathf::Deg2Rad;
            float cs = std::cos(a), sn = std::sin(a);
            // Distance from the centre to the nearer of the vertical and horizontal sides in this
            // direction. The huge value stands for a side the ray runs parallel to, which then
            // loses the min.
            float t = std::min(std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e30f,
                               std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e30f);
            int v = vertex({c.x + cs * t, c.y + sn * t});
            if (prev >= 0) idx.insert(idx.end(), {centre, prev, v});
            prev = v;
        }
    }
    context.DrawTriangles(texture, verts, idx);
}

} // namespace engine::ui
