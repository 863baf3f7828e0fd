#pragma once
// The faces text is drawn with: Noto fonts found through fontconfig, one SDL_ttf font per face, resized
// on demand, and a fallback search for characters the usual faces lack.
#include <map>
#include <string>
#include <vector>

struct _TTF_Font;

namespace engine::ui {

struct FontconfigLibrary;
struct TtfLibrary;

/// The script families the interface languages need; CJK has one face per language.
enum class FontScript { Latin, Arabic, Japanese, Korean, SimplifiedChinese, TraditionalChinese };

class FontLibrary {
public:
    static FontLibrary& Get();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The face for a script and weight; -1 when the system has none.
    int Face(FontScript script, bool bold);
    /// A face that draws this character: `preferred` when it can, else the usual faces, else one
    /// fontconfig finds; -1 when none can.
    int FaceFor(char32_t cp, int preferred, bool bold);
    bool HasGlyph(int face, char32_t cp);
    /// The face's font at a pixel size. The font is shared: use it before asking for another size.
    _TTF_Font* Font(int face, int pixelSize);
    /// Where the face came from (for logs and tests): "file#index".
    std::string Describe(int face) const;
    /// The CJK face a language tag picks ("ja", "ko", "zh-Hans", "zh-Hant"; others: Japanese).
    static FontScript CjkScriptFor(const std::string& language);

private:
    FontLibrary();
    ~FontLibrary();
    struct FaceInfo {
        std::string file;
        int index = 0;
        _TTF_Font* font = nullptr;
        int size = 0;
        bool failed = false;
    };
    int Register(const std::string& file, int index);
    int Match(const char* family, const char* lang, bool bold);
    int MatchChar(char32_t cp, bool bold);

    std::vector<FaceInfo> faces_;
    std::map<std::pair<int, bool>, int> scriptFaces_;
    std::map<std::pair<char32_t, bool>, int> charFallback_;
    // Opened with the library: a run that never draws text never maps them.
    const TtfLibrary* ttf_ = nullptr;
    const FontconfigLibrary* fc_ = nullptr;
    bool ttfReady_ = false;
};

} // namespace engine::ui
