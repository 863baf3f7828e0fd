#pragma once
// A turned copy of part of a picture straight into a 32-bit surface, for the software renderer: one pass
// over the covered pixels, nearest-sampled, alpha-blended with a tint. SDL's own turned copy builds and
// turns a temporary surface for every call, which costs several times an upright copy.
#include <cstdint>

struct SDL_Surface;

namespace engine {

/// Where a picture is not clear, in its own pixels: bounds of x, y, x + y and x - y over the squares of its
/// pixels whose alpha is not 0, an octagon around what is drawn. Turned copies skip what lies outside it.
struct PictureHull {
    bool empty = true; // every pixel clear
    int minX = 0, maxX = 0, minY = 0, maxY = 0, minSum = 0, maxSum = 0, minDiff = 0, maxDiff = 0;
};

struct BlitPixels {
    const uint32_t* pixels = nullptr; // ARGB8888
    int pitch = 0;                    // in pixels
    /// The hull of the whole picture, or null to walk all of it.
    const PictureHull* hull = nullptr;
};

/// Measures the hull of a picture of width x height pixels.
PictureHull MeasureHull(const BlitPixels& picture, int width, int height);

struct TurnedCopy {
    /// Source rectangle in texture pixels.
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    /// Destination rectangle before turning, in target pixels (y down), turned about its centre.
    float dstX = 0, dstY = 0, dstW = 0, dstH = 0;
    /// Degrees, clockwise on screen (as SDL_RenderCopyEx).
    double angle = 0;
    bool flipH = false, flipV = false;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// Draws the copy into target (ARGB8888 or XRGB8888) within the clip rectangle (target pixels, y down);
/// false, drawing nothing, when the target's format is another. Where the processor has AVX2, eight pixels
/// are fetched and blended at a time, to the same result.
bool BlitTurned(SDL_Surface* target, int clipX, int clipY, int clipW, int clipH, const BlitPixels& source,
                const TurnedCopy& copy);
/// Allows the eight-pixel walk (the default); tests turn it off to compare it with the portable one.
void AllowWideBlit(bool allowed);

} // namespace engine
