#pragma once
// Fontconfig's functions, opened (dlopen) when the first font is looked for: a run that draws nothing
// (--no-render) never maps it.
#include <fontconfig/fontconfig.h>

#include <string>

#include "engine/platform/LazyLibrary.h"

namespace engine::ui {

struct FontconfigLibrary {
    decltype(&::FcInit) Init;
    decltype(&::FcPatternCreate) PatternCreate;
    decltype(&::FcPatternDestroy) PatternDestroy;
    decltype(&::FcPatternAddString) PatternAddString;
    decltype(&::FcPatternAddInteger) PatternAddInteger;
    decltype(&::FcPatternAddCharSet) PatternAddCharSet;
    decltype(&::FcPatternGetString) PatternGetString;
    decltype(&::FcPatternGetInteger) PatternGetInteger;
    decltype(&::FcPatternGetCharSet) PatternGetCharSet;
    decltype(&::FcConfigSubstitute) ConfigSubstitute;
    decltype(&::FcDefaultSubstitute) DefaultSubstitute;
    decltype(&::FcFontMatch) FontMatch;
    decltype(&::FcCharSetCreate) CharSetCreate;
    decltype(&::FcCharSetDestroy) CharSetDestroy;
    decltype(&::FcCharSetAddChar) CharSetAddChar;
    decltype(&::FcCharSetHasChar) CharSetHasChar;

    static constexpr const char* what = "fontconfig";
    static void Bind(LibrarySymbols& s, FontconfigLibrary& t);
    /// Fontconfig, opened at the first call and kept; null when it cannot be (logged once with the file and
    /// the reason: no font is found then, and text is not drawn).
    static const FontconfigLibrary* Get();
    /// The file Get opens (tests name a missing one); no effect once the library has been opened.
    static void SetFile(std::string file);
    static const char* const defaultFile;
};

} // namespace engine::ui
