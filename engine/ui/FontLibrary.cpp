/*
 * Maps scripts and single characters to faces, which callers hold as plain indexes into faces_,
 * with -1 for none. Face and FaceFor ask fontconfig through Match and MatchChar, both of which
 * record the file found through Register. Nothing is opened until Font or HasGlyph needs the face.
 * Search results, failures included, are cached, so each fontconfig query runs once per script or
 * character and weight.
 */
#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/ui/FontconfigLibrary.h"
#include "engine/ui/TtfLibrary.h"

namespace engine::ui {

namespace {

struct ScriptFamily {
    const char* family;
    const char* lang;
};

// The four CJK scripts differ in both family and language tag, because the same code point can be
// drawn differently in each. The return after the switch serves only values outside the enum.
ScriptFamily FamilyOf(FontScript s) {
    switch (s) {
    case FontScript::Latin:
        return {"Noto Sans", "en"};
    case FontScript::Arabic:
        return {"Noto Sans Arabic", "ar"};
    case FontScript::Japanese:
        return {"Noto Sans CJK JP", "ja"};
    case FontScript::Korean:
        return {"Noto Sans CJK KR", "ko"};
    case FontScript::SimplifiedChinese:
        return {"Noto Sans CJK SC", "zh-cn"};
    case FontScript::TraditionalChinese:
        return {"Noto Sans CJK TC", "zh-tw"};
    }
    return {"Noto Sans", "en"};
}

bool FamilyIs(const FontconfigLibrary& fc, FcPattern* p, const char* family) {
    FcChar8* name = nullptr;
    // A pattern can carry several family names, such as translated ones; the loop ends when index
    // i is past the last.
    for (int i = 0; fc.PatternGetString(p, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (std::strcmp(reinterpret_cast<const char*>(name), family) == 0) return true;
    return false;
}

} // namespace

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : ttf_(TtfLibrary::Get()), fc_(FontconfigLibrary::Get()) {
    // SDL_ttf is started only if nobody has done so yet. While ttfReady_ is false, Font returns
    // null for every face and HasGlyph answers false.
    ttfReady_ = ttf_ && (ttf_->WasInit() > 0 || ttf_->Init() == 0);
    if (ttf_ && !ttfReady_) Log::Error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    if (fc_) fc_->Init();
}

// Fonts stay open for the whole run: the library lives until exit, after SDL_ttf may be gone.
// Fonts stay open for the run; closing them at exit keeps leak checkers to real leaks.
FontLibrary::~FontLibrary() {
    if (!ttf_ || !ttf_->WasInit()) return;
    for (FaceInfo& f : faces_)
        if (f.font) ttf_->CloseFont(f.font);
}

FontScript FontLibrary::CjkScriptFor(const std::string& language) {
    std::string l;
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 can be.
    for (char c : language) l.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (l.rfind("ko", 0) == 0) return FontScript::Korean;
    if (l.rfind("zh", 0) == 0) {
        // Script or region may decide: "zh-Hant" and "zh-TW" give Traditional, while "zh-CN" and a
        // bare "zh" give Simplified.
        bool traditional = l.find("hant") != std::string::npos || l.find("tw") != std::string::npos ||
                           l.find("hk") != std::string::npos || l.find("mo") != std::string::npos;
        return traditional ? FontScript::TraditionalChinese : FontScript::SimplifiedChinese;
    }
    return FontScript::Japanese;
}

// One file can hold several faces, so file and index together identify one. Entries are never
// removed or reordered, which keeps the returned numbers valid; references into faces_ do not
// survive the push_back.
int FontLibrary::Register(const std::string& file, int index) {
    for (size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i].file == file && faces_[i].index == index) return static_cast<int>(i);
    faces_.push_back({file, index});
    return static_cast<int>(faces_.size()) - 1;
}

int FontLibrary::Match(const char* family, const char* lang, bool bold) {
    if (!fc_) return -1;
    const FontconfigLibrary& fc = *fc_;
    FcPattern* pattern = fc.PatternCreate();
    fc.PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    fc.PatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc.PatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    if (lang) fc.PatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    // Fontconfig expects both substitutions before FontMatch: the first applies the user's
    // configuration, the second fills in properties still unset.
    fc.ConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc.DefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.FontMatch(nullptr, pattern, &result);
    fc.PatternDestroy(pattern);
    int face = -1;
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        if (fc.PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            fc.PatternGetInteger(match, FC_INDEX, 0, &index);
            // Fontconfig returns the nearest font rather than failing on an unknown family, so a
            // different one is logged but still used.
            if (!FamilyIs(fc, match, family))
                Log::Warning(std::string("font family \"") + family + "\" is not installed; using " +
                             reinterpret_cast<const char*>(file));
            // The file string belongs to match, so it must be copied into faces_ before match is
            // destroyed.
            face = Register(reinterpret_cast<const char*>(file), index);
        }
        fc.PatternDestroy(match);
    }
    return face;
}

int FontLibrary::MatchChar(char32_t cp, bool bold) {
    if (!fc_) return -1;
    const FontconfigLibrary& fc = *fc_;
    FcPattern* pattern = fc.PatternCreate();
    FcCharSet* set = fc.CharSetCreate();
    fc.CharSetAddChar(set, cp);
    fc.PatternAddCharSet(pattern, FC_CHARSET, set);
    fc.PatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc.PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Noto Sans"));
    fc.ConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc.DefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.FontMatch(nullptr, pattern, &result);
    fc.PatternDestroy(pattern);
    // The pattern holds its own reference to the set, so this one has to be released separately.
    fc.CharSetDestroy(set);
    int face = -1;
    if (match) {
        FcCharSet* has = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        // The nearest match may still lack the character, so its own character set is checked;
        // without this, a face unable to draw cp would be returned and cached.
        if (fc.PatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && fc.CharSetHasChar(has, cp) &&
            fc.PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            fc.PatternGetInteger(match, FC_INDEX, 0, &index);
            face = Register(reinterpret_cast<const char*>(file), index);
        }
        fc.PatternDestroy(match);
    }
    return face;
}

int FontLibrary::Face(FontScript script, bool bold) {
    auto key = std::make_pair(static_cast<int>(script), bold);
    if (auto it = scriptFaces_.find(key); it != scriptFaces_.end()) return it->second;
    ScriptFamily f = FamilyOf(script);
    int face = Match(f.family, f.lang, bold);
    // A result of -1 is stored too, so a missing family is not searched for, or warned about, on
    // every call.
    scriptFaces_[key] = face;
    return face;
}

_TTF_Font* FontLibrary::Font(int face, int pixelSize) {
    if (!ttfReady_ || face < 0 || face >= static_cast<int>(faces_.size())) return nullptr;
    FaceInfo& f = faces_[static_cast<size_t>(face)];
    // A face that failed to open is not tried again, which also limits the error to one log line
    // per face.
    if (f.failed) return nullptr;
    pixelSize = std::max(1, pixelSize);
    if (!f.font) {
        f.font = ttf_->OpenFontIndex(f.file.c_str(), pixelSize, f.index);
        if (!f.font) {
            Log::Error("cannot open font " + Describe(face) + ": " + TTF_GetError());
            f.failed = true;
            return nullptr;
        }
        f.size = pixelSize;
    } else if (f.size != pixelSize) {
        // Resizes the one shared font in place: a pointer obtained at size 16 draws at 40 once
        // someone asks for 40.
        ttf_->SetFontSize(f.font, pixelSize);
        f.size = pixelSize;
    }
    return f.font;
}

bool FontLibrary::HasGlyph(int face, char32_t cp) {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return false;
    FaceInfo& f = faces_[static_cast<size_t>(face)];
    // Any size answers the question; keep the current one to spare a resize.
    TTF_Font* font = Font(face, f.size > 0 ? f.size : 16);
    return font && ttf_->GlyphIsProvided32(font, cp) != 0;
}

int FontLibrary::FaceFor(char32_t cp, int preferred, bool bold) {
    if (preferred >= 0 && HasGlyph(preferred, cp)) return preferred;
    // The order decides which face wins when several have the character. The preferred face is
    // skipped, having just failed the test above.
    for (FontScript s : {FontScript::Latin, FontScript::Arabic, FontScript::Japanese}) {
        int f = Face(s, bold);
        if (f >= 0 && f != preferred && HasGlyph(f, cp)) return f;
    }
    // The key can leave out preferred because this point is reached only after it has failed. A
    // stored -1 spares characters no font has from a new search each time.
    auto key = std::make_pair(cp, bold);
    if (auto it = charFallback_.find(key); it != charFallback_.end()) return it->second;
    int f = MatchChar(cp, bold);
    charFallback_[key] = f;
    return f;
}

std::string FontLibrary::Describe(int face) const {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return "<no font>";
    return faces_[static_cast<size_t>(face)].file + "#" +
           std::to_string(faces_[static_cast<size_t>(face)].index);
}

} // namespace engine::ui
