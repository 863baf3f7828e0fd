// A downloaded picture through the decoder with its limits: refused or decoded, never more than the
// limits allow.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/render/PictureDecoder.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PictureLimits limits;
    limits.maxSide = 256;
    std::string error;
    SDL_Surface* s =
        engine::DecodePicture(std::string(reinterpret_cast<const char*>(data), size), limits, &error);
    if (s) {
        if (s->w > limits.maxSide || s->h > limits.maxSide)
            fuzz::Fail("a picture beyond the limits was decoded");
        SDL_FreeSurface(s);
    }
    return 0;
}
