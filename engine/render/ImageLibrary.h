#pragma once
// SDL_image's functions, opened (dlopen) when the first picture is decoded or saved: a run that draws nothing
// (--no-render) never maps it and the codec libraries it pulls in (PNG, JPEG, TIFF, WebP...).
#include <SDL_image.h>

#include <string>

#include "engine/platform/LazyLibrary.h"

namespace engine {

struct ImageLibrary {
    decltype(&::IMG_Load) Load;
    decltype(&::IMG_Load_RW) Load_RW;
    decltype(&::IMG_LoadSizedSVG_RW) LoadSizedSVG_RW;
    decltype(&::IMG_SavePNG) SavePNG;
    decltype(&::IMG_SavePNG_RW) SavePNG_RW;

    /// The engine's calls, failing like SDL_image's own (null or -1, the reason in SDL_GetError) when the
    /// library cannot be opened. Decode closes the source when asked to, as IMG_Load_RW does.
    static SDL_Surface* Decode(SDL_RWops* source, bool closeSource);
    static SDL_Surface* DecodeSvg(SDL_RWops* source, int width);
    static int WritePng(SDL_Surface* surface, const char* file);

    static constexpr const char* what = "SDL_image";
    static void Bind(LibrarySymbols& s, ImageLibrary& t);
    /// SDL_image, opened at the first call and kept; null when it cannot be (logged once with the file and
    /// the reason: pictures then fail to load, each with its own message).
    static const ImageLibrary* Get();
    static const ImageLibrary* IfOpen();
    /// The file Get opens (tests name a missing one); no effect once the library has been opened.
    static void SetFile(std::string file);
    static const char* const defaultFile;
};

} // namespace engine
