#pragma once
// SDL_ttf's functions, opened (dlopen) when the first text is measured or drawn: a run that draws nothing
// (--no-render) never maps it and FreeType, HarfBuzz and GLib behind it.
#include <SDL_ttf.h>

#include <string>

#include "engine/platform/LazyLibrary.h"

namespace engine::ui {

struct TtfLibrary {
    decltype(&::TTF_Init) Init;
    decltype(&::TTF_WasInit) WasInit;
    decltype(&::TTF_OpenFontIndex) OpenFontIndex;
    decltype(&::TTF_CloseFont) CloseFont;
    decltype(&::TTF_SetFontSize) SetFontSize;
    decltype(&::TTF_GlyphIsProvided32) GlyphIsProvided32;
    decltype(&::TTF_SetFontDirection) SetFontDirection;
    decltype(&::TTF_SetFontScriptName) SetFontScriptName;
    decltype(&::TTF_SizeUTF8) SizeUTF8;
    decltype(&::TTF_FontAscent) FontAscent;
    decltype(&::TTF_FontDescent) FontDescent;
    decltype(&::TTF_SetFontOutline) SetFontOutline;
    decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended;

    static constexpr const char* what = "SDL_ttf";
    static void Bind(LibrarySymbols& s, TtfLibrary& t);
    /// SDL_ttf, opened at the first call and kept; null when it cannot be (logged once with the file and
    /// the reason: text is then neither measured nor drawn).
    static const TtfLibrary* Get();
    static const TtfLibrary* IfOpen();
    /// The file Get opens (tests name a missing one); no effect once the library has been opened.
    static void SetFile(std::string file);
    static const char* const defaultFile;
};

} // namespace engine::ui
