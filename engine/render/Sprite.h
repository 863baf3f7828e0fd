#pragma once
// A picture to draw, from an SVG (rasterised at the size the screen needs) or a PNG, with its
// pixels per unit, pivot and nine-slice borders.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

class Texture;

/// The pixel size an SVG's root element gives (width and height in plain pixels, rounded up), which is the
/// size it rasterises to at its own scale; empty when it gives none or gives it in other units.
std::optional<std::pair<int, int>> SvgPixelSize(const std::string& svg);

/// Nine-slice borders in source pixels, measured inwards from each edge.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    static constexpr float defaultPixelsPerUnit = 100.0f;

    /// From the bytes of an SVG or a PNG (told apart by their first bytes); null and error on failure.
    static std::shared_ptr<Sprite> FromBytes(std::string bytes, const std::string& name,
                                             std::string* error = nullptr);
    /// From a picture in memory (a download, a generated image); the surface is copied.
    static std::shared_ptr<Sprite> FromSurface(SDL_Surface* surface, const std::string& name = "",
                                               float pixelsPerUnit = defaultPixelsPerUnit,
                                               Vec2 pivot = {0.5f, 0.5f});
    /// A plain white square of one unit, for tinted shapes and placeholders.
    static const std::shared_ptr<Sprite>& White();
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& name() const { return name_; }
    bool isVector() const { return vector_; }
    /// The picture's rectangle in source pixels (SVG user units at 96 dpi).
    Rect rect() const { return {0, 0, pixelWidth_, pixelHeight_}; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Normalised pivot: (0, 0) the bottom-left corner, (0.5, 0.5) the centre.
    Vec2 pivot() const { return pivot_; }
    const SpriteBorder& border() const { return border_; }
    /// Size in world units: the source size divided by pixels per unit.
    Vec2 size() const { return {pixelWidth_ / pixelsPerUnit_, pixelHeight_ / pixelsPerUnit_}; }

    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0 ? ppu : defaultPixelsPerUnit; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    void SetBorder(const SpriteBorder& border) { border_ = border; }
    /// Reads pixelsPerUnit, pivot and border from a side-car JSON text; false and error when malformed.
    bool ApplySettings(const std::string& json, std::string* error = nullptr);

    /// A texture for drawing at `scale` device pixels per source pixel. Vector sprites are
    /// rasterised in quarter-octave steps (at the exact size when `exact`, which lets a software
    /// renderer copy pixels unscaled) and kept until the need grows by a quarter or halves.
    Texture* TextureFor(float scale, bool exact = false);
    /// Device pixels per source pixel of the texture TextureFor last gave.
    float textureScale() const { return textureScale_; }
    /// How many times the picture was rasterised or uploaded (cache checks).
    int uploadCount() const { return uploads_; }

private:
    Sprite() = default;
    bool Rasterise(float scale);

    std::string name_;
    bool vector_ = false;
    std::string svg_;
    uint64_t sourceHash_ = 0;
    SDL_Surface* bitmap_ = nullptr;
    float pixelWidth_ = 0, pixelHeight_ = 0;
    float pixelsPerUnit_ = defaultPixelsPerUnit;
    Vec2 pivot_{0.5f, 0.5f};
    SpriteBorder border_;

    std::shared_ptr<Texture> texture_;
    float textureScale_ = 0;
    int uploads_ = 0;
    // Largest need seen in this frame and the one before: shrinking waits for a whole frame of small needs.
    int needFrame_ = -1;
    float needThisFrame_ = 0, needLastFrame_ = 0;
};

} // namespace engine
