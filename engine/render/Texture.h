#pragma once
// A picture uploaded to the drawing device; dies quietly with the device that made it.
#include <memory>
#include <string>

#include "engine/render/SoftwareBlit.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture {
public:
    /// Uploads a surface (any format) to the current device; null without one.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string* error = nullptr);
    /// Uploads tightly packed RGBA bytes (text, downloaded pictures, generated masks).
    static std::shared_ptr<Texture> FromRGBA(const void* pixels, int width, int height,
                                             std::string* error = nullptr);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The device texture, or null once its device is gone.
    SDL_Texture* native() const;
    bool valid() const { return native() != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Replaces the pixels with a surface of the same size.
    bool Update(SDL_Surface* surface);
    /// Where the picture is not clear, for copies drawn by hand; null when not measured (other renderers).
    const PictureHull* hull() const { return hullKnown_ ? &hull_ : nullptr; }

private:
    Texture() = default;
    SDL_Texture* texture_ = nullptr;
    unsigned long device_ = 0;
    int width_ = 0, height_ = 0;
    PictureHull hull_;
    bool hullKnown_ = false;
};

} // namespace engine
