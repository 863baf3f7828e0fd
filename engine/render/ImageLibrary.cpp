/*
 * Gives the engine SDL_image's functions through a lazily opened library. Bind fills the table of
 * function pointers by symbol name, and Decode, DecodeSvg and WritePng fetch that table through
 * Opened before each call. When it is null they return SDL_image's own failure values.
 */
#include "engine/render/ImageLibrary.h"

namespace engine {
namespace {

// Never freed: pictures may be decoded during static destruction.
LazyLibrary<ImageLibrary>& Loader() {
    static auto* loader = new LazyLibrary<ImageLibrary>(ImageLibrary::defaultFile);
    return *loader;
}

const ImageLibrary* Opened() {
    const ImageLibrary* library = ImageLibrary::Get();
    // Sets the reason here because no SDL_image function runs to set one, and callers read it from
    // SDL's error text.
    if (!library) SDL_SetError("SDL_image could not be opened");
    return library;
}

} // namespace

// An Android package carries the library under its link name (see docs/android.md).
#ifdef __ANDROID__
const char* const ImageLibrary::defaultFile = "libSDL2_image.so";
#else
const char* const ImageLibrary::defaultFile = "libSDL2_image-2.0.so.0";
#endif

void ImageLibrary::Bind(LibrarySymbols& s, ImageLibrary& t) {
    s("IMG_Load", t.Load);
    s("IMG_Load_RW", t.Load_RW);
    s("IMG_LoadSizedSVG_RW", t.LoadSizedSVG_RW);
    s("IMG_SavePNG", t.SavePNG);
    s("IMG_SavePNG_RW", t.SavePNG_RW);
}

SDL_Surface* ImageLibrary::Decode(SDL_RWops* source, bool closeSource) {
    if (const ImageLibrary* library = Opened()) return library->Load_RW(source, closeSource ? 1 : 0);
    // Load_RW would have closed the source; without it the caller, having given the source up,
    // would leak it.
    if (source && closeSource) SDL_RWclose(source);
    return nullptr;
}

SDL_Surface* ImageLibrary::DecodeSvg(SDL_RWops* source, int width) {
    const ImageLibrary* library = Opened();
    // Height 0 lets SDL_image keep the picture's proportions: a 200 by 100 drawing at width 50
    // comes out 25 high. The source stays open for the caller.
    return library ? library->LoadSizedSVG_RW(source, width, 0) : nullptr;
}

int ImageLibrary::WritePng(SDL_Surface* surface, const char* file) {
    const ImageLibrary* library = Opened();
    return library ? library->SavePNG(surface, file) : -1;
}

const ImageLibrary* ImageLibrary::Get() { return Loader().Get(); }
const ImageLibrary* ImageLibrary::IfOpen() { return Loader().IfOpen(); }
void ImageLibrary::SetFile(std::string file) { Loader().SetFile(std::move(file)); }

} // namespace engine
