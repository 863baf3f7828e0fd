/*
 * Fills a table of SDL_ttf function pointers from a library opened at run time. Get, IfOpen and
 * SetFile share one loader, created by whichever call comes first.
 */
#include "engine/ui/TtfLibrary.h"

namespace engine::ui {
namespace {

// Never freed: fonts are closed during static destruction.
LazyLibrary<TtfLibrary>& Loader() {
    static auto* loader = new LazyLibrary<TtfLibrary>(TtfLibrary::defaultFile);
    return *loader;
}

} // namespace

// An Android package carries the library under its link name (see docs/android.md).
#ifdef __ANDROID__
const char* const TtfLibrary::defaultFile = "libSDL2_ttf.so";
#else
// A constant initialised from a literal, so it is already set if another file's static initialiser
// reaches Loader.
const char* const TtfLibrary::defaultFile = "libSDL2_ttf-2.0.so.0";
#endif

// Each string must name the export whose type its field has: the compiler takes the type from the
// header but cannot check the string.
void TtfLibrary::Bind(LibrarySymbols& s, TtfLibrary& t) {
    s("TTF_Init", t.Init);
    s("TTF_WasInit", t.WasInit);
    s("TTF_OpenFontIndex", t.OpenFontIndex);
    s("TTF_CloseFont", t.CloseFont);
    s("TTF_SetFontSize", t.SetFontSize);
    s("TTF_GlyphIsProvided32", t.GlyphIsProvided32);
    s("TTF_SetFontDirection", t.SetFontDirection);
    s("TTF_SetFontScriptName", t.SetFontScriptName);
    s("TTF_SizeUTF8", t.SizeUTF8);
    s("TTF_FontAscent", t.FontAscent);
    s("TTF_FontDescent", t.FontDescent);
    s("TTF_SetFontOutline", t.SetFontOutline);
    s("TTF_RenderUTF8_Blended", t.RenderUTF8_Blended);
}

const TtfLibrary* TtfLibrary::Get() { return Loader().Get(); }
const TtfLibrary* TtfLibrary::IfOpen() { return Loader().IfOpen(); }
void TtfLibrary::SetFile(std::string file) { Loader().SetFile(std::move(file)); }

} // namespace engine::ui
