/*
 * Fills one table of Fontconfig function pointers through a single loader. Get and SetFile both go
 * to that loader, so another file name has to be given before the first Get opens the library.
 */
#include "engine/ui/FontconfigLibrary.h"

namespace engine::ui {
namespace {

LazyLibrary<FontconfigLibrary>& Loader() {
    // Allocated once and not deleted, so no destructor at exit can take the table from static
    // objects that still use it.
    static auto* loader = new LazyLibrary<FontconfigLibrary>(FontconfigLibrary::defaultFile);
    return *loader;
}

} // namespace

const char* const FontconfigLibrary::defaultFile = "libfontconfig.so.1";

// Each string has to name the function its member is typed after: the compiler checks the
// pointer's type, not the text.
void FontconfigLibrary::Bind(LibrarySymbols& s, FontconfigLibrary& t) {
    s("FcInit", t.Init);
    s("FcPatternCreate", t.PatternCreate);
    s("FcPatternDestroy", t.PatternDestroy);
    s("FcPatternAddString", t.PatternAddString);
    s("FcPatternAddInteger", t.PatternAddInteger);
    s("FcPatternAddCharSet", t.PatternAddCharSet);
    s("FcPatternGetString", t.PatternGetString);
    s("FcPatternGetInteger", t.PatternGetInteger);
    s("FcPatternGetCharSet", t.PatternGetCharSet);
    s("FcConfigSubstitute", t.ConfigSubstitute);
    s("FcDefaultSubstitute", t.DefaultSubstitute);
    s("FcFontMatch", t.FontMatch);
    s("FcCharSetCreate", t.CharSetCreate);
    s("FcCharSetDestroy", t.CharSetDestroy);
    s("FcCharSetAddChar", t.CharSetAddChar);
    s("FcCharSetHasChar", t.CharSetHasChar);
}

const FontconfigLibrary* FontconfigLibrary::Get() { return Loader().Get(); }
void FontconfigLibrary::SetFile(std::string file) { Loader().SetFile(std::move(file)); }

} // namespace engine::ui
