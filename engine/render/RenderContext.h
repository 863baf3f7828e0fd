#pragma once
// What a renderer draws with: textured or coloured triangles in world space (through the camera) or in
// screen pixels, batched into SDL_RenderGeometry calls.
#include <span>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Camera;
class Sprite;
class Texture;
struct PictureHull;

/// A corner of a triangle: position in the current space, texture coordinate ((0, 0) is the
/// picture's top-left) and a colour that tints the texture.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color = Color::white();
};

enum class RenderSpace {
    /// World units through the main camera.
    World,
    /// Screen pixels, (0, 0) at the bottom-left like pointer positions.
    Screen,
};

/// How a sprite fills its drawn size: stretched whole, nine-sliced by its borders, or repeated.
enum class SpriteDrawMode { Simple, Sliced, Tiled };
ENGINE_ENUM_NAMES(SpriteDrawMode, {"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced},
                  {"Tiled", SpriteDrawMode::Tiled})

struct SpriteDraw {
    /// Drawn size in units of the current space; the pivot sits at the model's origin.
    Vec2 size;
    SpriteDrawMode mode = SpriteDrawMode::Simple;
    Color color = Color::white();
    /// Mirror about the model's origin.
    bool flipX = false, flipY = false;
    /// Size of one source pixel in space units, for borders and tiles; 0 means 1 / pixels per unit.
    float unitsPerPixel = 0;
    /// The model's scale when nothing animates it (a world canvas's own scale): shrinking below it (pop-in
    /// animations) keeps the raster of the resting size instead of rasterising again at every step.
    float restScale = 1;
};

class RenderContext {
public:
    /// Draws through renderer onto a target of width × height pixels; a null renderer only records.
    RenderContext(SDL_Renderer* renderer, int width, int height);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    void SetCamera(const Camera* camera) { camera_ = camera; }
    const Camera* camera() const { return camera_; }
    void SetSpace(RenderSpace space) { space_ = space; }
    RenderSpace space() const { return space_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Device pixels per unit of the current space (1 on screen).
    float pixelsPerUnit() const;
    /// A point of the current space in device pixels, y from the top.
    Vec2 ToDevice(Vec2 point) const;
    /// The visible part of the current space.
    Rect visibleRect() const;

    /// Triangles by index triples; texture may be null for plain colour.
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices);
    /// A quad with corners bottom-left, bottom-right, top-right, top-left and their texture coordinates.
    void DrawQuad(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color);
    /// The whole texture over a rectangle of the model's local space (text, downloaded pictures).
    void DrawTexture(const Texture* texture, const Affine2& model, Rect local, Color color = Color::white());
    void FillQuad(const Vec2 (&corners)[4], Color color);
    void FillRect(Rect rect, Color color);
    /// A straight band of the given width from a to b.
    void DrawLine(Vec2 a, Vec2 b, float width, Color color);
    /// A sprite placed by model (its pivot at the model's origin), rasterised as sharp as needed.
    void DrawSprite(Sprite& sprite, const Affine2& model, const SpriteDraw& params);

    /// Limits drawing to a rectangle in screen pixels (y from the bottom), nested within the current one.
    void PushClipRect(Rect screen);
    void PopClipRect();
    /// Sends the pending batch to the device.
    void Flush();

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int culled = 0;
    };
    const Stats& stats() const { return stats_; }

    /// One DrawTriangles call as given, in the space it was given in (tests read drawn geometry).
    struct Recorded {
        RenderSpace space;
        const Texture* texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    void SetRecorder(std::vector<Recorded>* recorder) { recorder_ = recorder; }

private:
    struct DeviceVertex {
        float x, y;
        unsigned char r, g, b, a;
        float u, v;
    };
    void ApplyClip();
    static bool IsQuadList(size_t vertexCount, std::span<const int> indices);
    bool Culled(const DeviceVertex* vertices, size_t count);
    void AppendGeometry(SDL_Texture* texture, const DeviceVertex* vertices, size_t count, const int* indices,
                        size_t indexCount);
    bool CopyQuad(SDL_Texture* texture, const PictureHull* hull, const DeviceVertex* quad);
    bool CopyTurnedByHand(SDL_Texture* texture, const PictureHull* hull, const SDL_Rect& src,
                          const SDL_FRect& dst, float angle, bool flipH, bool flipV,
                          const DeviceVertex& tint);

    SDL_Renderer* renderer_;
    bool software_ = false;
    int width_, height_;
    const Camera* camera_ = nullptr;
    RenderSpace space_ = RenderSpace::World;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpen_ = false;
    std::vector<DeviceVertex> vertices_;
    std::vector<DeviceVertex> scratch_;
    std::vector<int> indices_;
    std::vector<Rect> clips_;
    Stats stats_;
    std::vector<Recorded>* recorder_ = nullptr;
};

} // namespace engine
