#pragma once
// Decodes downloaded pictures (PNG, JPEG) with limits, so a hostile file cannot make us allocate
// gigabytes: the size is read off the header before anything is decoded. Safe on a worker thread.
#include <cstddef>
#include <string>

struct SDL_Surface;

namespace engine {

struct PictureLimits {
    std::size_t maxBytes = 2u * 1024u * 1024u;
    int maxSide = 1024;
};

/// Width and height from a PNG or JPEG header; false when the bytes are neither or the header is cut.
bool PictureHeaderSize(const std::string& bytes, int* width, int* height);

/// A new surface (the caller frees it with SDL_FreeSurface), or null and why.
SDL_Surface* DecodePicture(const std::string& bytes, const PictureLimits& limits, std::string* error);

} // namespace engine
