#pragma once
// Lays text out for drawing: paragraphs split into lines that fit a width, each line a row of runs in
// visual order, every run one face and one direction; then rasterises the layout into an RGBA surface.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

struct SDL_Surface;

namespace engine::ui {

/// Everything about text that changes its shape (colour does not: it tints the picture).
struct TextStyle {
    /// Em size in canvas units.
    float fontSize = 40;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Break lines to the box's width; otherwise only at line feeds.
    bool wrap = true;
    float lineSpacing = 1;
    /// Shrink (or grow) the size between minSize and maxSize to the largest that fits the box.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    /// Wrapped lines of even length: the narrowest width that keeps the number of lines (no lone word or
    /// character on the last line).
    bool balance = false;
    /// A language tag ("ar", "ja", "zh-Hant"...): picks the CJK face and makes Arabic paragraphs
    /// right-to-left. Empty: decided by the text itself.
    std::string language;
    bool operator==(const TextStyle&) const = default;
};

/// One shaped stretch of a line: a byte range of the text in one face and direction.
struct TextRun {
    int start = 0, end = 0;
    int face = -1;
    bool rtl = false;
    /// ISO 15924 script tag for shaping ("Latn", "Arab", "Hani"...).
    const char* script = "Latn";
    /// Position from the line's left edge and advance width, in device pixels.
    float x = 0, width = 0;
};

struct TextLine {
    int start = 0, end = 0;
    /// Offset from the block's left edge (alignment) and from its top, in device pixels.
    float x = 0, top = 0;
    float width = 0, ascent = 0, descent = 0;
    /// Ink of taller faces beyond the line's ascent and descent.
    float inkAbove = 0, inkBelow = 0;
    bool rtl = false;
    std::vector<TextRun> runs;
};

struct TextLayout {
    std::vector<TextLine> lines;
    /// The size chosen, in canvas units, and the pixel size it was laid out at.
    float fontSize = 0;
    int pixelSize = 0;
    /// The block's size in device pixels.
    float width = 0, height = 0;
    /// How far glyphs of tall faces (Arabic marks) reach above the block's top and below its bottom.
    float overflowTop = 0, overflowBottom = 0;
    /// Whether the block lies within the box without breaking inside a word.
    bool fits = true;
};

/// Lays text out at `scale` device pixels per canvas unit inside a box given in canvas units
/// (a width of 0 or less does not limit lines).
TextLayout LayoutText(std::string_view text, const TextStyle& style, Vec2 box, float scale);
/// White glyphs on transparency, pad pixels of margin on every side (plus the layout's overflow above and
/// below); outline > 0 thickens every glyph by that many pixels (the outline layer). Null when nothing can be
/// drawn. The caller frees the surface.
SDL_Surface* RenderTextLayout(const TextLayout& layout, std::string_view text, int outline, int pad);

/// Where a caret before byte offset stands: x from the block's left, the line's top and height (pixels).
struct CaretPlace {
    float x = 0, top = 0, height = 0;
};
CaretPlace CaretAt(const TextLayout& layout, std::string_view text, int offset);

/// Whether a language tag names a right-to-left language.
bool IsRtlLanguage(const std::string& language);

} // namespace engine::ui
