/*
 * Turns triangles, quads, lines and sprites into device pixels and hands them to SDL in as few
 * calls as it can. The shape helpers build quads that end in DrawTriangles, which records the
 * call, converts the corners, culls and then either appends to the pending batch or, on the
 * software renderer, copies each quad as a rectangle. The batch holds one texture under one clip,
 * so a change of either flushes it first. Direct copies flush too, which keeps the drawing order.
 */
#include "engine/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Clamps first, since a float outside the range of Uint8 must not be cast; adding 0.5 rounds to
// nearest, so 0.5 gives 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

constexpr int quadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr int maxTiles = 4096;

} // namespace

// Vertices go to SDL through a pointer cast in Flush, so the asserts stop the build if the two
// layouts drift apart. The reserved room fits 1024 quads: 4096 vertices and 6144 indices.
RenderContext::RenderContext(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
    SDL_RendererInfo info;
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    static_assert(sizeof(DeviceVertex) == sizeof(SDL_Vertex));
    static_assert(offsetof(DeviceVertex, r) == offsetof(SDL_Vertex, color));
    static_assert(offsetof(DeviceVertex, u) == offsetof(SDL_Vertex, tex_coord));
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

// The clip rectangle is state of the renderer, which outlives this context, so pushes left without
// a pop are undone here, after the last batch is drawn under them.
RenderContext::~RenderContext() {
    Flush();
    if (renderer_ && !clips_.empty()) SDL_RenderSetClipRect(renderer_, nullptr);
}

// The orthographic size is half the visible height: a size of 5 on a target 1080 pixels high gives
// 1080 / 10 = 108.
float RenderContext::pixelsPerUnit() const {
    if (space_ == RenderSpace::Screen || !camera_) return 1.0f;
    return static_cast<float>(height_) / (2.0f * camera_->orthographicSize());
}

// Both spaces have y pointing up and the device has it pointing down, hence the subtraction. In
// world space the camera's position lands in the middle of the target.
Vec2 RenderContext::ToDevice(Vec2 p) const {
    if (space_ == RenderSpace::Screen || !camera_) return {p.x, static_cast<float>(height_) - p.y};
    Vec3 c = camera_->transform()->position();
    float ppu = pixelsPerUnit();
    return {(p.x - c.x) * ppu + width_ * 0.5f, height_ * 0.5f - (p.y - c.y) * ppu};
}

Rect RenderContext::visibleRect() const {
    if (space_ == RenderSpace::Screen || !camera_)
        return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    Vec3 c = camera_->transform()->position();
    float ppu = pixelsPerUnit(), w = width_ / ppu, h = height_ / ppu;
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

void RenderContext::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                  std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    if (recorder_)
        recorder_->push_back(
            {space_, texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    // Recording comes before this return, so a context without a renderer still yields geometry,
    // while its stats stay at zero.
    if (!renderer_) return;
    SDL_Texture* native = texture ? texture->native() : nullptr;
    // A texture that has no native one draws nothing; going on with null would paint its quads in
    // plain colour.
    if (texture && !native) return;
    scratch_.clear();
    for (const Vertex& v : vertices) {
        Vec2 d = ToDevice(v.position);
        scratch_.push_back(
            {d.x, d.y, Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a), v.uv.x, v.uv.y});
    }
    // The software renderer rasterises triangles slowly but copies rectangles fast: send it quads as copies.
    if (software_ && native && IsQuadList(vertices.size(), indices)) {
        // Each quad is culled by itself, and one that CopyQuad declines joins the batch in its
        // place in the order.
        for (size_t q = 0; q < vertices.size(); q += 4)
            if (!Culled(&scratch_[q], 4) && !CopyQuad(native, texture->hull(), &scratch_[q]))
                AppendGeometry(native, &scratch_[q], 4, quadIndices, 6);
        return;
    }
    if (Culled(scratch_.data(), scratch_.size())) return;
    AppendGeometry(native, scratch_.data(), scratch_.size(), indices.data(), indices.size());
}

// Accepts just the pattern DrawQuad and DrawSprite produce: four vertices of its own per quad,
// indexed 0 1 2 0 2 3. Index 7, for example, must be 7 / 6 * 4 + quadIndices[1] = 5.
bool RenderContext::IsQuadList(size_t vertexCount, std::span<const int> indices) {
    if (vertexCount % 4 != 0 || indices.size() != vertexCount / 4 * 6) return false;
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] != static_cast<int>(i / 6 * 4) + quadIndices[i % 6]) return false;
    return true;
}

// Tests the bounding box, so count must be at least 1 and a shape may pass though none of its
// pixels show. Touching the edge counts as inside.
bool RenderContext::Culled(const DeviceVertex* v, size_t count) {
    float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    for (size_t i = 1; i < count; ++i) {
        minX = std::min(minX, v[i].x);
        maxX = std::max(maxX, v[i].x);
        minY = std::min(minY, v[i].y);
        maxY = std::max(maxY, v[i].y);
    }
    Rect bound{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    if (!clips_.empty()) {
        const Rect& c = clips_.back();
        // Clips have y from the bottom, so the upper edge becomes the smaller device y: on a
        // height of 600, a clip from 100 to 300 starts at 300.
        bound = {c.x, height_ - c.yMax(), c.width, c.height};
    }
    bool out = maxX < bound.xMin() || minX > bound.xMax() || maxY < bound.yMin() || minY > bound.yMax() ||
               bound.width <= 0 || bound.height <= 0;
    if (out) ++stats_.culled;
    return out;
}

void RenderContext::AppendGeometry(SDL_Texture* native, const DeviceVertex* v, size_t count,
                                   const int* indices, size_t indexCount) {
    // A null texture is a valid batch of plain colour, so batchOpen_, not the pointer, tells
    // whether a batch has begun.
    if (batchOpen_ && native != batchTexture_) Flush();
    batchOpen_ = true;
    batchTexture_ = native;
    // Indices count from the caller's first vertex and must be moved past those already batched:
    // with 8 waiting, 0 1 2 becomes 8 9 10.
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + count);
    for (size_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    stats_.triangles += static_cast<int>(indexCount / 3);
}

// A quad (bottom-left, bottom-right, top-right, top-left, in device pixels) that is a rectangle showing an
// axis-aligned part of the texture in one colour becomes one SDL_RenderCopyEx.
bool RenderContext::CopyQuad(SDL_Texture* native, const PictureHull* hull, const DeviceVertex* q) {
    // A copy takes a single tint, so corners of different colours need real triangles.
    for (int i = 1; i < 4; ++i)
        if (q[i].r != q[0].r || q[i].g != q[0].g || q[i].b != q[0].b || q[i].a != q[0].a) return false;
    if (q[0].v != q[1].v || q[3].v != q[2].v || q[0].u != q[3].u || q[1].u != q[2].u) return false;
    Vec2 d0{q[0].x, q[0].y}, d1{q[1].x, q[1].y}, d3{q[3].x, q[3].y};
    Vec2 e1 = d1 - d0, e2 = d3 - d0;
    float w = e1.magnitude(), h = e2.magnitude();
    // Dividing the dot product by w * h gives the cosine of the corner, so sides may stray from a
    // right angle by a cosine of 0.001. The size test also rejects quads collapsed to a line.
    if (w < 1e-3f || h < 1e-3f || std::fabs(Vec2::Dot(e1, e2)) > 1e-3f * w * h) return false;
    bool flipH = q[0].u > q[1].u, flipV = q[0].v < q[3].v;
    // On screen y points down, so an unmirrored quad turns counter-clockwise from e1 to e2; a mirrored
    // one is drawn flipped and turned.
    if (Vec2::Cross(e1, e2) > 0) {
        // A sprite mirrored left to right has e1 pointing left; reversing it gives angle 0 with a
        // horizontal flip. One mirrored top to bottom comes out as a horizontal flip plus half a
        // turn, which is the same picture.
        flipH = !flipH;
        e1 = -e1;
    }
    int texW = 0, texH = 0;
    SDL_QueryTexture(native, nullptr, nullptr, &texW, &texH);
    float u0 = std::min(q[0].u, q[1].u), u1 = std::max(q[0].u, q[1].u);
    float v0 = std::min(q[0].v, q[3].v), v1 = std::max(q[0].v, q[3].v);
    SDL_Rect src{static_cast<int>(std::lround(u0 * texW)), static_cast<int>(std::lround(v0 * texH)), 0, 0};
    // Both edges are rounded before subtracting, so neighbouring pieces share their texel edge. A
    // range of 0.25 to 0.5 on 64 texels gives x 16 and width 16.
    src.w = static_cast<int>(std::lround(u1 * texW)) - src.x;
    src.h = static_cast<int>(std::lround(v1 * texH)) - src.y;
    if (src.w <= 0 || src.h <= 0) return false;
    // SDL turns a copy about the middle of its rectangle, so the unturned box is laid around the
    // quad's centre. With y down, a positive angle is clockwise, as SDL expects.
    float cx = (q[0].x + q[2].x) * 0.5f, cy = (q[0].y + q[2].y) * 0.5f;
    float angle = std::atan2(e1.y, e1.x) * Mathf::Rad2Deg;
    if (std::fabs(angle) < 0.01f) angle = 0;
    SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
    if (angle == 0) {
        // Whole-pixel edges, so the pieces of a sliced or tiled sprite meet without seams.
        float left = std::round(dst.x), top = std::round(dst.y);
        // Rounds the right edge, not the width: a piece at 10.4 that is 20.3 wide spans 10 to 31,
        // and the next one, starting at 30.7, also begins at 31.
        dst = {left, top, std::round(dst.x + w) - left, std::round(dst.y + h) - top};
    }
    // A whole picture within a pixel of its texture's size is copied unscaled, which is much faster;
    // pieces of sliced and tiled sprites keep their edges.
    bool whole = src.x == 0 && src.y == 0 && src.w == texW && src.h == texH;
    if (whole && std::fabs(dst.w - src.w) <= 1.0f && std::fabs(dst.h - src.h) <= 1.0f) {
        // Half the difference goes to each side, which keeps the centre in place.
        dst.x += (dst.w - src.w) * 0.5f;
        dst.y += (dst.h - src.h) * 0.5f;
        dst.w = static_cast<float>(src.w);
        dst.h = static_cast<float>(src.h);
        if (angle == 0) {
            // A difference of one pixel leaves the position at a half, so it is rounded again.
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
        }
    }
    // The batch holds geometry drawn earlier, which must lie under this copy.
    Flush();
    if (angle != 0 && software_ && CopyTurnedByHand(native, hull, src, dst, angle, flipH, flipV, q[0])) {
        ++stats_.drawCalls;
        stats_.triangles += 2;
        return true;
    }
    // Tint and scale mode stay on the texture after a copy, so they are set anew for each one.
    SDL_SetTextureColorMod(native, q[0].r, q[0].g, q[0].b);
    SDL_SetTextureAlphaMod(native, q[0].a);
    // Smooth rotation in software costs four times the nearest one; smooth stretching is the cheaper one.
    SDL_SetTextureScaleMode(native, angle == 0 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    if (angle == 0 && flip == 0)
        SDL_RenderCopyF(renderer_, native, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, native, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++stats_.drawCalls;
    stats_.triangles += 2;
    return true;
}

// Writes the turned picture straight into the renderer's target surface. A false result means the
// caller should copy through SDL instead.
bool RenderContext::CopyTurnedByHand(SDL_Texture* native, const PictureHull* hull, const SDL_Rect& src,
                                     const SDL_FRect& dst, float angle, bool flipH, bool flipV,
                                     const DeviceVertex& tint) {
    Graphics* g = Graphics::Current();
    // The surface belongs to the current Graphics, so it is used only when this context draws
    // through that same renderer.
    SDL_Surface* target = g && g->renderer() == renderer_ ? g->softwareTarget() : nullptr;
    if (!target) return false;
    Uint32 format = 0;
    if (SDL_QueryTexture(native, &format, nullptr, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    // Only streaming textures lock; whatever else comes is copied by SDL.
    if (SDL_LockTexture(native, nullptr, &pixels, &pitch) != 0) return false;
    // What SDL has queued lands first, so the copy goes over it.
    SDL_RenderFlush(renderer_);
    // Direct writes bypass SDL's clip rectangle, so the clip is passed along, rounded as in
    // ApplyClip.
    SDL_Rect clip{0, 0, target->w, target->h};
    if (!clips_.empty()) {
        const Rect& c = clips_.back();
        clip = {static_cast<int>(std::floor(c.xMin())), static_cast<int>(std::floor(height_ - c.yMax())),
                static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
    }
    TurnedCopy copy;
    copy.srcX = src.x, copy.srcY = src.y, copy.srcW = src.w, copy.srcH = src.h;
    copy.dstX = dst.x, copy.dstY = dst.y, copy.dstW = dst.w, copy.dstH = dst.h;
    copy.angle = angle;
    copy.flipH = flipH, copy.flipV = flipV;
    copy.r = tint.r, copy.g = tint.g, copy.b = tint.b, copy.a = tint.a;
    // The pitch is in bytes and the pixels are 32 bits wide, hence the division by 4. The unlock
    // below must run whether or not anything was drawn.
    const bool drawn = BlitTurned(target, clip.x, clip.y, clip.w, clip.h,
                                  {static_cast<const uint32_t*>(pixels), pitch / 4, hull}, copy);
    SDL_UnlockTexture(native);
    return drawn;
}

void RenderContext::DrawQuad(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                             Color color) {
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], uvs[i], color};
    DrawTriangles(texture, v, quadIndices);
}

// The bottom corners take v = 1 because texture coordinates start at the picture's top.
void RenderContext::DrawTexture(const Texture* texture, const Affine2& model, Rect local, Color color) {
    const Vec2 corners[4] = {
        model.Apply({local.xMin(), local.yMin()}), model.Apply({local.xMax(), local.yMin()}),
        model.Apply({local.xMax(), local.yMax()}), model.Apply({local.xMin(), local.yMax()})};
    static const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    DrawQuad(texture, corners, uvs, color);
}

void RenderContext::FillQuad(const Vec2 (&corners)[4], Color color) {
    static const Vec2 uvs[4] = {};
    DrawQuad(nullptr, corners, uvs, color);
}

void RenderContext::FillRect(Rect r, Color color) {
    const Vec2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    FillQuad(corners, color);
}

// Moves both ends half the width along the normal: (0, 0) to (10, 0) with width 2 fills y from -1
// to 1. The ends are square and do not reach past a and b.
void RenderContext::DrawLine(Vec2 a, Vec2 b, float width, Color color) {
    Vec2 d = (b - a).normalized();
    Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f);
    const Vec2 corners[4] = {a - n, b - n, b + n, a + n};
    FillQuad(corners, color);
}

void RenderContext::DrawSprite(Sprite& sprite, const Affine2& model, const SpriteDraw& p) {
    Rect src = sprite.rect();
    if (src.width <= 0 || src.height <= 0 || p.size.x == 0 || p.size.y == 0) return;
    float upp = p.unitsPerPixel > 0 ? p.unitsPerPixel : 1.0f / sprite.pixelsPerUnit();
    // Simple mode stretches the whole picture, so the stretch itself decides the sharpness needed.
    float stretch = p.mode == SpriteDrawMode::Simple
                        ? std::max(std::fabs(p.size.x) / src.width, std::fabs(p.size.y) / src.height)
                        : upp;
    // The lengths of the transformed axes ignore rotation, and the larger one decides, so neither
    // direction is blurred.
    float modelScale = std::max(model.ApplyVector({1, 0}).magnitude(), model.ApplyVector({0, 1}).magnitude());
    // Shrinking transforms (pop-in animations) keep the resting raster instead of re-rasterising each step.
    const float rest = p.restScale > 0 ? p.restScale : 1.0f;
    // Device pixels per source pixel. At 108 pixels per unit, a 100 pixel picture drawn 2 units
    // wide needs 2.16; with a rest scale of 1, a model scale of 0.3 still asks for 2.16, and
    // scales above 8 ask for no more than 8 does.
    float need = pixelsPerUnit() * stretch * std::clamp(modelScale, rest, 8.0f * rest);
    Texture* texture = sprite.TextureFor(need, software_);
    // Without a renderer a missing texture is no obstacle, as the geometry can still be recorded.
    if (renderer_ && !texture) return;

    Vec2 pivot = sprite.pivot();
    // The pivot is a fraction of the size: 0.5 on a width of 2 puts the edges at -1 and 1.
    float x0 = -pivot.x * p.size.x, y0 = -pivot.y * p.size.y, x1 = x0 + p.size.x, y1 = y0 + p.size.y;
    Affine2 m = model * Affine2::TRS({0, 0}, 0, {p.flipX ? -1.0f : 1.0f, p.flipY ? -1.0f : 1.0f});

    std::vector<Vertex> verts;
    std::vector<int> idx;
    // Every piece gets four vertices of its own, even where neighbours meet, so the mesh passes
    // IsQuadList. Pieces without area, such as a border of 0, are left out.
    auto quad = [&](float ax, float ay, float bx, float by, float u0, float v0, float u1, float v1) {
        if (ax == bx || ay == by) return;
        int base = static_cast<int>(verts.size());
        verts.push_back({m.Apply({ax, ay}), {u0, v0}, p.color});
        verts.push_back({m.Apply({bx, ay}), {u1, v0}, p.color});
        verts.push_back({m.Apply({bx, by}), {u1, v1}, p.color});
        verts.push_back({m.Apply({ax, by}), {u0, v1}, p.color});
        for (int i : quadIndices) idx.push_back(base + i);
    };

    const SpriteBorder& b = sprite.border();
    if (p.mode == SpriteDrawMode::Sliced && b.any()) {
        float bl = b.left * upp, br = b.right * upp, bb = b.bottom * upp, bt = b.top * upp;
        // Borders shrink together when the drawn size is smaller than they are.
        if (bl + br > p.size.x && bl + br > 0) {
            // Borders of 3 and 1 on a width of 2 get k = 0.5 and become 1.5 and 0.5, leaving a
            // middle of no width.
            float k = p.size.x / (bl + br);
            bl *= k;
            br *= k;
        }
        if (bb + bt > p.size.y && bb + bt > 0) {
            float k = p.size.y / (bb + bt);
            bb *= k;
            bt *= k;
        }
        // Four cuts per axis make nine pieces: corners keep their size, edges stretch one way and
        // the middle both. The v cuts fall from 1 to 0 while y rises.
        const float xs[4] = {x0, x0 + bl, x1 - br, x1};
        const float ys[4] = {y0, y0 + bb, y1 - bt, y1};
        const float us[4] = {0, b.left / src.width, 1 - b.right / src.width, 1};
        const float vs[4] = {1, 1 - b.bottom / src.height, b.top / src.height, 0};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
    } else if (p.mode == SpriteDrawMode::Tiled) {
        float tw = src.width * upp, th = src.height * upp;
        // The small slack keeps a rounding error, such as 3.00001 tiles, from adding a sliver of a
        // fourth.
        int nx = static_cast<int>(std::ceil(p.size.x / tw - 1e-4f)),
            ny = static_cast<int>(std::ceil(p.size.y / th - 1e-4f));
        // Too many tiles, or a count of zero or less as from a negative size, falls back to one
        // stretched quad.
        if (nx * ny > maxTiles || nx <= 0 || ny <= 0) {
            quad(x0, y0, x1, y1, 0, 1, 1, 0);
        } else {
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    float ax = x0 + i * tw, ay = y0 + j * th;
                    float bx = std::min(ax + tw, x1), by = std::min(ay + th, y1);
                    // The last tile is cut, not squeezed: at 2.5 tiles across, the third ends at u
                    // = 0.5. A cut row keeps the picture's lower part, since v starts at 1.
                    quad(ax, ay, bx, by, 0, 1, (bx - ax) / tw, 1 - (by - ay) / th);
                }
        }
    } else {
        quad(x0, y0, x1, y1, 0, 1, 1, 0);
    }
    DrawTriangles(texture, verts, idx);
}

void RenderContext::PushClipRect(Rect screen) {
    if (!clips_.empty()) {
        const Rect& top = clips_.back();
        float ax = std::max(top.xMin(), screen.xMin()), ay = std::max(top.yMin(), screen.yMin());
        float bx = std::min(top.xMax(), screen.xMax()), by = std::min(top.yMax(), screen.yMax());
        // Rectangles that do not overlap give a size of 0, which Culled treats as hiding
        // everything.
        screen = {ax, ay, std::max(0.0f, bx - ax), std::max(0.0f, by - ay)};
    }
    // Pending triangles were queued under the old clip and must be drawn before it changes.
    Flush();
    clips_.push_back(screen);
    ApplyClip();
}

void RenderContext::PopClipRect() {
    if (clips_.empty()) return;
    Flush();
    clips_.pop_back();
    ApplyClip();
}

void RenderContext::ApplyClip() {
    if (!renderer_) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    SDL_Rect r{static_cast<int>(std::floor(c.xMin())), static_cast<int>(std::floor(height_ - c.yMax())),
               static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Resets the batch even when nothing was sent, so the next append starts at vertex 0 with any
// texture. Clearing keeps the vectors' memory for the next batch.
void RenderContext::Flush() {
    if (renderer_ && !indices_.empty()) {
        SDL_RenderGeometry(renderer_, batchTexture_, reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++stats_.drawCalls;
    }
    vertices_.clear();
    indices_.clear();
    batchOpen_ = false;
    batchTexture_ = nullptr;
}

} // namespace engine
