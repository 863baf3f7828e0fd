/*
 * Finds the pixel size of a PNG or JPEG in its leading bytes and decodes the picture into an SDL
 * surface only when that size is within the caller's limits. DecodePicture checks the byte count
 * first, then asks PictureHeaderSize, which tries the PNG layout before the JPEG one, and at the
 * end compares the decoded surface with the size the header gave.
 */
#include "engine/render/PictureDecoder.h"

#include <SDL.h>

#include "engine/render/ImageLibrary.h"

namespace engine {
namespace {

// The cast keeps bytes above 0x7F positive: where char is signed, 0xFF would widen to 0xFFFFFFFF
// and match no marker. Callers check the bounds.
unsigned Byte(const std::string& b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
unsigned Be16(const std::string& b, std::size_t i) { return Byte(b, i) << 8 | Byte(b, i + 1); }
unsigned Be32(const std::string& b, std::size_t i) { return Be16(b, i) << 16 | Be16(b, i + 2); }

bool PngSize(const std::string& b, int* w, int* h) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes reach just past the two sizes: signature at 0, chunk length at 8, "IHDR" at 12,
    // width at 16, height at 20.
    if (b.size() < 24 || b.compare(0, 8, signature, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
    unsigned width = Be32(b, 16), height = Be32(b, 20);
    if (width > 0x7fffffffu || height > 0x7fffffffu) return false;
    *w = static_cast<int>(width);
    *h = static_cast<int>(height);
    return true;
}

bool JpegSize(const std::string& b, int* w, int* h) {
    if (b.size() < 4 || Byte(b, 0) != 0xFF || Byte(b, 1) != 0xD8) return false;
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (Byte(b, i) != 0xFF) return false;
        unsigned marker = Byte(b, i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        unsigned length = Be16(b, i + 2);
        // Start-of-frame markers carry the size (all but DHT, JPG and DAC in C0..CF).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (i + 9 > b.size()) return false;
            *h = static_cast<int>(Be16(b, i + 5));
            *w = static_cast<int>(Be16(b, i + 7));
            return true;
        }
        if (length < 2) return false;
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next marker at 20. Below 2 it could not even cover itself.
        i += 2 + length;
    }
    return false;
}

} // namespace

bool PictureHeaderSize(const std::string& bytes, int* width, int* height) {
    return PngSize(bytes, width, height) || JpegSize(bytes, width, height);
}

SDL_Surface* DecodePicture(const std::string& bytes, const PictureLimits& limits, std::string* error) {
    auto fail = [&](const std::string& why) -> SDL_Surface* {
        if (error) *error = why;
        return nullptr;
    };
    if (bytes.empty()) return fail("no picture");
    if (bytes.size() > limits.maxBytes)
        return fail("picture larger than " + std::to_string(limits.maxBytes) + " bytes");
    int w = 0, h = 0;
    // From here on w and h are what the header claims, so the limits apply before any pixels are
    // allocated.
    if (!PictureHeaderSize(bytes, &w, &h)) return fail("not a PNG or JPEG picture");
    if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide)
        return fail("picture of " + std::to_string(w) + "x" + std::to_string(h) + " is beyond " +
                    std::to_string(limits.maxSide) + " pixels a side");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    SDL_Surface* s = ImageLibrary::Decode(rw, true);
    if (!s) return fail(std::string("picture does not decode: ") + IMG_GetError());
    if (s->w != w || s->h != h) { // the header lied
        SDL_FreeSurface(s);
        return fail("picture size differs from its header");
    }
    return s;
}

} // namespace engine
