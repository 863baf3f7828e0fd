/*
 * Uploads surfaces to the current drawing device and tracks whether that device still lives.
 * FromRGBA wraps raw bytes in a surface and joins FromSurface, which stores the device id beside
 * the native handle. Later access checks that id, so a texture that outlives its device reports
 * null instead of a dangling handle. On the software renderer the picture's hull is measured too,
 * and Update keeps it in step.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include "engine/render/Graphics.h"

namespace engine {
namespace {

// The pitch is in bytes while the hull is measured in 32-bit pixels, hence the division by 4; the
// surface must be ARGB8888.
PictureHull HullOf(SDL_Surface* argb) {
    return MeasureHull({static_cast<const uint32_t*>(argb->pixels), argb->pitch / 4}, argb->w, argb->h);
}

// On the software renderer a streaming texture is the same picture in memory, but its pixels can be read
// for the copies drawn by hand (turned sprites), which skip what lies outside its hull.
SDL_Texture* SoftwareTexture(SDL_Renderer* renderer, SDL_Surface* surface, PictureHull& hull,
                             bool& hullKnown) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    if (t && SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (t) {
        hull = HullOf(argb);
        hullKnown = true;
    }
    SDL_FreeSurface(argb);
    // If the streaming route failed, a plain upload is tried and hullKnown stays false, so no hull
    // is offered.
    return t ? t : SDL_CreateTextureFromSurface(renderer, surface);
}

} // namespace

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string* error) {
    Graphics* g = Graphics::Current();
    if (!g || !surface) {
        if (error) *error = g ? "no surface to upload" : "no drawing device";
        return nullptr;
    }
    PictureHull hull;
    bool hullKnown = false;
    SDL_Texture* native = g->software() ? SoftwareTexture(g->renderer(), surface, hull, hullKnown)
                                        : SDL_CreateTextureFromSurface(g->renderer(), surface);
    if (!native) {
        if (error) *error = std::string("cannot upload a texture: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
    std::shared_ptr<Texture> t(new Texture());
    t->texture_ = native;
    t->device_ = g->id();
    t->width_ = surface->w;
    t->height_ = surface->h;
    t->hull_ = hull;
    t->hullKnown_ = hullKnown;
    return t;
}

std::shared_ptr<Texture> Texture::FromRGBA(const void* pixels, int width, int height, std::string* error) {
    // The surface borrows the caller's pixels, and freeing it below leaves them alone. Rows must
    // be exactly width * 4 bytes apart.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(pixels), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = std::string("bad pixel buffer: ") + SDL_GetError();
        return nullptr;
    }
    auto t = FromSurface(s, error);
    SDL_FreeSurface(s);
    return t;
}

Texture::~Texture() {
    // Destroying an SDL renderer frees its textures, so the handle may be released only while that
    // device lives.
    if (texture_ && Graphics::IsLive(device_)) SDL_DestroyTexture(texture_);
}

SDL_Texture* Texture::native() const { return texture_ && Graphics::IsLive(device_) ? texture_ : nullptr; }

bool Texture::Update(SDL_Surface* surface) {
    SDL_Texture* t = native();
    if (!t || !surface || surface->w != width_ || surface->h != height_) return false;
    // The new pixels must be in the texture's own format, which depends on how it was created.
    Uint32 format = 0;
    SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    if (!converted) return false;
    bool ok = SDL_UpdateTexture(t, nullptr, converted->pixels, converted->pitch) == 0;
    // The hull follows the pixels, or is forgotten.
    hullKnown_ = ok && hullKnown_ && format == SDL_PIXELFORMAT_ARGB8888;
    if (hullKnown_) hull_ = HullOf(converted);
    SDL_FreeSurface(converted);
    return ok;
}

} // namespace engine
