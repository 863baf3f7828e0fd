/*
 * Turns UTF-8 text into positioned lines of shaped runs, paints them on a surface and finds caret
 * places. LayoutText picks a font size and hands it to a Layouter, which splits the text into
 * paragraphs, gives characters a face, script and bidi level, breaks lines, then orders the runs
 * visually. Runs keep byte ranges rather than glyphs, so RenderTextLayout and CaretAt need the
 * very text that was laid out and shape it again. The fonts are shared and hold direction, script
 * and outline as state, so these are set before measuring or drawing. Positions inside a layout
 * are pixels, counted down from the top.
 */
#include "engine/ui/TextLayout.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/ui/Bidi.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TtfLibrary.h"

namespace engine::ui {

namespace {

// Only called with a font in hand, and fonts exist only once SDL_ttf has been opened.
const TtfLibrary& Ttf() { return *TtfLibrary::IfOpen(); }

// Common marks characters such as digits and ASCII punctuation that have no script of their own
// and take that of the letters around them.
enum class Cat { Latin, Cyrillic, Greek, Arabic, Hebrew, Han, Hiragana, Katakana, Hangul, CjkSymbol, Common };

// The order of the tests matters: half-width katakana (FF66 to FF9F) lies inside the wider FF00 to
// FFEF range and has to be caught before CjkSymbol. Whatever matches no range counts as Latin.
Cat CategoryOf(char32_t c) {
    // Setting bit 0x20 folds upper case onto lower: 'A' (0x41) becomes 'a' (0x61), while '1'
    // (0x31) stays outside the letters and is Common.
    if (c < 0x80) return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? Cat::Latin : Cat::Common;
    if (c >= 0x00C0 && c <= 0x024F && c != 0xD7 && c != 0xF7) return Cat::Latin;
    if (c >= 0x1E00 && c <= 0x1EFF) return Cat::Latin;
    if (c >= 0x0300 && c <= 0x036F) return Cat::Common;
    if (c >= 0x0370 && c <= 0x03FF) return Cat::Greek;
    if (c >= 0x0400 && c <= 0x052F) return Cat::Cyrillic;
    if (c >= 0x0590 && c <= 0x05FF) return Cat::Hebrew;
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return Cat::Arabic;
    if (c >= 0x3040 && c <= 0x309F) return Cat::Hiragana;
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F))
        return Cat::Katakana;
    if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F))
        return Cat::Hangul;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0x20000 && c <= 0x3FFFF))
        return Cat::Han;
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x31C0 && c <= 0x31EF))
        return Cat::CjkSymbol;
    if (c >= 0x2000 && c <= 0x2BFF) return Cat::Common;
    return Cat::Latin;
}

bool IsCjk(Cat c) {
    return c == Cat::Han || c == Cat::Hiragana || c == Cat::Katakana || c == Cat::Hangul ||
           c == Cat::CjkSymbol;
}

// Four-letter ISO 15924 tags, as the shaper expects. They are string literals, so a Piece can hold
// the bare pointer and compare it by address.
const char* ScriptTag(Cat c) {
    switch (c) {
    case Cat::Cyrillic:
        return "Cyrl";
    case Cat::Greek:
        return "Grek";
    case Cat::Arabic:
        return "Arab";
    case Cat::Hebrew:
        return "Hebr";
    case Cat::Han:
        return "Hani";
    case Cat::Hiragana:
        return "Hira";
    case Cat::Katakana:
        return "Kana";
    case Cat::Hangul:
        return "Hang";
    case Cat::CjkSymbol:
        return "Hani";
    default:
        return "Latn";
    }
}

// The no-break space U+00A0 is left out on purpose of line breaking: text joined by it stays one
// word and is not trimmed at a line's end.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A); }

// Kinsoku, the line-breaking rules of Chinese and Japanese: no line starts with a closing mark (closing
// brackets and quotes, stops and commas, small kana, the prolonged sound and iteration marks, middle dots,
// units after a number), none ends with an opening one (opening brackets and quotes, a currency sign before
// a number). The character before such a break moves to the next line with it.
bool NoBreakBefore(char32_t c) {
    static const std::u32string closing = U"）」』】〉》〕｝］〙〗〛｠｣”’»›"
                                          U"、。，．：；！？｡､﹐﹑﹒﹔﹕﹖﹗‼⁇⁈⁉"
                                          U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
                                          U"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭｮｯ"
                                          U"ーｰ゛゜ﾞﾟゝゞヽヾ々〻・･゠‐–〜～…‥"
                                          U"％‰℃°′″￠"
                                          U"!?,.:;)]}%'\"";
    return closing.find(c) != std::u32string::npos;
}
bool NoBreakAfter(char32_t c) {
    static const std::u32string opening = U"（「『【〈《〔｛［〘〖〚｟｢“‘«‹＄￥￡([{\"'";
    return opening.find(c) != std::u32string::npos;
}
// Both sides have a veto: a full stop may not follow the break, nor an opening bracket precede it.
bool KinsokuAllows(char32_t before, char32_t after) { return !NoBreakBefore(after) && !NoBreakAfter(before); }

/// Full-width Latin letters and digits are words, as their narrow forms are.
bool IsFullwidthWordLetter(char32_t c) {
    return (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
}

/// Chinese and Japanese break between any two letters; Korean, written with spaces, between words
/// (a word too long for its line is still broken). Latin words and numbers inside them stay whole.
bool BreaksBetweenLetters(char32_t c, Cat cat) {
    return IsCjk(cat) && cat != Cat::Hangul && !IsFullwidthWordLetter(c);
}

bool IsMark(char32_t c) { return bidi::TypeOf(c) == bidi::Type::NSM; }

// A stretch of characters with the same face, level and script, which can be shaped in one call.
// Indexes count characters of the paragraph, whereas a TextRun holds byte offsets into the whole
// text.
struct Piece {
    int first, last; // character indexes, [first, last)
    int face;
    int level;
    const char* script;
};

// Lays out one text at one pixel size. An object serves a single Run(), because lastHeight_ and
// brokeWord_ carry over and are not reset. It borrows the text and style, which must outlive it; a
// maxWidth of 0 or less means no limit.
class Layouter {
public:
    Layouter(std::string_view text, const TextStyle& style, int pixelSize, float maxWidth)
        : text_(text), style_(style), px_(pixelSize), maxWidth_(maxWidth), fonts_(FontLibrary::Get()) {}

    TextLayout Run() {
        TextLayout out;
        out.pixelSize = px_;
        std::vector<utf8::Char> all = utf8::Decode(text_);
        size_t p = 0;
        float top = 0;
        bool first = true;
        // Paragraphs end at line feeds; each has its own base direction.
        while (true) {
            size_t q = p;
            while (q < all.size() && all[q].cp != '\n') ++q;
            std::vector<utf8::Char> para(all.begin() + static_cast<long>(p),
                                         all.begin() + static_cast<long>(q));
            // The line feed belongs to neither paragraph: "a\nb" gives bytes [0,1) and [2,3). Text
            // ending in a line feed yields one more, empty paragraph, so the caret has a line to
            // stand on.
            int endByte = q < all.size() ? all[q].offset : static_cast<int>(text_.size());
            for (TextLine& line : Paragraph(para, endByte)) {
                if (!first) top += lastHeight_ * style_.lineSpacing;
                line.top = top;
                lastHeight_ = line.ascent + line.descent;
                first = false;
                out.width = std::max(out.width, line.width);
                out.lines.push_back(std::move(line));
            }
            if (q >= all.size()) break;
            p = q + 1;
        }
        out.height = out.lines.empty() ? 0.0f : top + lastHeight_;
        for (const TextLine& line : out.lines) {
            // Ink above a lower line first falls on the lines over it, so line.top is taken off:
            // 12 pixels of extra ink matter at top 0 but not at top 50.
            out.overflowTop = std::max(out.overflowTop, line.inkAbove - line.top);
            out.overflowBottom = std::max(out.overflowBottom,
                                          line.top + line.ascent + line.descent + line.inkBelow - out.height);
        }
        out.overflowTop = std::ceil(std::max(0.0f, out.overflowTop));
        out.overflowBottom = std::ceil(std::max(0.0f, out.overflowBottom));
        float ax = AnchorX(style_.alignment);
        // Lines align within the widest line, not within the box; the block as a whole is placed
        // by the caller. Whole pixels keep glyphs sharp: a 151 wide line centred in 200 starts at
        // 24.5, rounded to 25.
        for (TextLine& line : out.lines) line.x = std::floor((out.width - line.width) * ax + 0.5f);
        // Judges width alone, with half a pixel of slack for rounding; LayoutAt adds the check on
        // height. A broken word also counts as not fitting, which sends best fit to a smaller
        // size.
        out.fits = !brokeWord_ && (maxWidth_ <= 0 || out.width <= maxWidth_ + 0.5f);
        return out;
    }

private:
    // Shapes the byte range as one string, so kerning and joined letters count towards the width.
    // That is why widths of parts need not add up to the width of the whole. An empty range, a
    // missing font or a failed measurement gives 0.
    float Measure(int face, bool rtl, const char* script, int fromByte, int toByte) {
        if (toByte <= fromByte) return 0.0f;
        TTF_Font* font = fonts_.Font(face, px_);
        if (!font) return 0.0f;
        Ttf().SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        Ttf().SetFontScriptName(font, script);
        std::string s(text_.substr(static_cast<size_t>(fromByte), static_cast<size_t>(toByte - fromByte)));
        int w = 0, h = 0;
        if (Ttf().SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0.0f;
        return static_cast<float>(w);
    }

    // The index one past the last character maps to endByte, so half-open character ranges convert
    // to byte ranges without a special case.
    int ByteOf(const std::vector<utf8::Char>& para, int i, int endByte) const {
        return i < static_cast<int>(para.size()) ? para[static_cast<size_t>(i)].offset : endByte;
    }

    // Works in character indexes until the runs are built, then converts to byte offsets into the
    // whole text. An empty paragraph still returns one line, which has height but no runs.
    std::vector<TextLine> Paragraph(const std::vector<utf8::Char>& para, int endByte) {
        const int n = static_cast<int>(para.size());
        std::u32string cps;
        for (const utf8::Char& c : para) cps.push_back(c.cp);
        // Arabic interface text is a right-to-left paragraph whatever it starts with ("12/30 ...").
        int base = IsRtlLanguage(style_.language) ? 1 : bidi::BaseLevel(cps, 0);
        // Even levels run left to right and odd ones right to left, so the lowest bit of a level
        // gives the direction.
        std::vector<uint8_t> levels = bidi::ResolveLevels(cps, base);

        // Faces and scripts: letters decide, neutrals follow their neighbours.
        std::vector<Cat> cats(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) cats[i] = CategoryOf(cps[static_cast<size_t>(i)]);
        std::vector<int> faces(static_cast<size_t>(n), -1);
        std::vector<const char*> scripts(static_cast<size_t>(n), "Latn");
        int latin = fonts_.Face(FontScript::Latin, style_.bold);
        int arabic = fonts_.Face(FontScript::Arabic, style_.bold);
        int cjk = fonts_.Face(FontLibrary::CjkScriptFor(style_.language), style_.bold);
        Cat lastLetter = Cat::Common;
        // Looks ahead to the first real letter so that neutrals in front of it join its script:
        // the bracket in "(漢" is drawn with the CJK face.
        for (int i = 0; i < n; ++i)
            if (cats[i] != Cat::Common) {
                lastLetter = cats[i];
                break;
            }
        int lastFace = -1;
        for (int i = 0; i < n; ++i) {
            Cat c = cats[i];
            int preferred;
            if (c == Cat::Common) {
                // After a Latin, Greek, Cyrillic or Hebrew letter a neutral keeps the previous
                // character's face, which avoids needless run breaks; after Arabic or CJK it
                // returns to that script's face even if a fallback was used in between.
                preferred = lastFace >= 0 ? lastFace : latin;
                if (lastLetter == Cat::Arabic)
                    preferred = arabic;
                else if (IsCjk(lastLetter))
                    preferred = cjk;
            } else {
                lastLetter = c;
                preferred = c == Cat::Arabic ? arabic : IsCjk(c) ? cjk : latin;
            }
            scripts[i] = ScriptTag(lastLetter == Cat::Common ? Cat::Latin : lastLetter);
            faces[i] = fonts_.FaceFor(cps[static_cast<size_t>(i)], preferred, style_.bold);
            if (faces[i] < 0) faces[i] = latin;
            // Marks stay with their base letter's face so they shape together.
            if (IsMark(cps[static_cast<size_t>(i)]) && i > 0) faces[i] = faces[i - 1];
            lastFace = faces[i];
        }

        std::vector<Piece> pieces;
        for (int i = 0; i < n; ++i) {
            // Any change of face, level or script starts a new piece, since each of them is fixed
            // for a whole shaping call.
            if (pieces.empty() || pieces.back().face != faces[i] || pieces.back().level != levels[i] ||
                pieces.back().script != scripts[i])
                pieces.push_back({i, i, faces[i], levels[i], scripts[i]});
            pieces.back().last = i + 1;
        }

        // Break opportunities, before character i.
        std::vector<bool> canBreak(static_cast<size_t>(n + 1), false);
        for (int i = 1; i < n; ++i) {
            char32_t a = cps[static_cast<size_t>(i - 1)], b = cps[static_cast<size_t>(i)];
            // A break here would part a combining mark from its base letter.
            if (IsMark(b)) continue;
            if (IsSpace(a) && !IsSpace(b))
                canBreak[i] = true;
            else if ((a == '-' || a == 0x2010) && !IsSpace(b) && i > 1 &&
                     !IsSpace(cps[static_cast<size_t>(i - 2)]))
                canBreak[i] = true;
            else if ((BreaksBetweenLetters(b, cats[i]) || BreaksBetweenLetters(a, cats[i - 1])) &&
                     !IsSpace(b) && KinsokuAllows(a, b))
                canBreak[i] = true;
        }
        canBreak[n] = true;

        // Measures characters [from, to) piece by piece, clipping each piece to the range, as the
        // finished line will be shaped.
        auto width = [&](int from, int to) {
            float w = 0;
            for (const Piece& pc : pieces) {
                int a = std::max(from, pc.first), b = std::min(to, pc.last);
                if (a < b)
                    w += Measure(pc.face, pc.level & 1, pc.script, ByteOf(para, a, endByte),
                                 ByteOf(para, b, endByte));
            }
            return w;
        };

        // Greedy filling, word by word; a word wider than the line is broken between characters.
        std::vector<std::pair<int, int>> ranges;
        bool limited = style_.wrap && maxWidth_ > 0;
        // An empty paragraph takes this path too, so a blank line still gets its range and later
        // its height.
        if (!limited || n == 0) {
            ranges.push_back({0, n});
        } else {
            int lineStart = 0;
            float lineWidth = 0;
            int i = 0;
            // Word widths summed one by one can come out a pixel or so short of the shaped line, which
            // would then overflow its box: near the limit the whole line is measured as it will be drawn.
            const float unsure = 4.0f + 0.02f * maxWidth_;
            // Measures only when the estimate is too close to call: with a limit of 200 the margin
            // is 8, so below 192 fits, above 208 does not, and anything between is shaped as a
            // whole line.
            auto fitsLine = [&](int to, float estimate) {
                if (estimate < maxWidth_ - unsure) return true;
                if (estimate > maxWidth_ + unsure) return false;
                return width(lineStart, to) <= maxWidth_ + 0.5f;
            };
            while (i < n) {
                int j = i + 1;
                while (j < n && !canBreak[j]) ++j;
                // Trailing spaces are left out of the fitting test but added to the line's width
                // for the next word, so a space never pushes its own word to a new line.
                int trimmed = j;
                while (trimmed > i && IsSpace(cps[static_cast<size_t>(trimmed - 1)])) --trimmed;
                float full = width(i, j), visible = width(i, trimmed);
                if (fitsLine(trimmed, lineWidth + visible)) {
                    lineWidth += full;
                    i = j;
                    continue;
                }
                // Closes the line before this word and leaves i alone, so the same word is tried
                // again at the start of an empty line.
                if (i > lineStart) {
                    ranges.push_back({lineStart, i});
                    lineStart = i;
                    lineWidth = 0;
                    continue;
                }
                // Alone and still too wide: take as many characters as fit (at least one).
                brokeWord_ = true;
                // Taking the first character with its marks, however wide, guarantees progress;
                // without it a very narrow box would loop forever.
                int k = i + 1;
                while (k < n && IsMark(cps[static_cast<size_t>(k)])) ++k;
                while (k < j) {
                    int next = k + 1;
                    while (next < n && IsMark(cps[static_cast<size_t>(next)])) ++next;
                    // Measured anew from the word's start for every candidate, because an added
                    // character can change how the earlier ones are shaped.
                    if (width(i, next) > maxWidth_ + 0.5f) break;
                    k = next;
                }
                // In Chinese, Japanese and Korean that cut moves back rather than start a line with a
                // closing mark or end one with an opening mark; with one character a line it cuts anyway.
                for (int cut = k; cut < j && cut > i; --cut) {
                    const size_t c = static_cast<size_t>(cut);
                    if (!IsMark(cps[c]) &&
                        ((!IsCjk(cats[c - 1]) && !IsCjk(cats[c])) || KinsokuAllows(cps[c - 1], cps[c]))) {
                        k = cut;
                        break;
                    }
                }
                ranges.push_back({lineStart, k});
                lineStart = i = k;
                lineWidth = 0;
            }
            if (lineStart < n || ranges.empty()) ranges.push_back({lineStart, n});
        }

        std::vector<TextLine> lines;
        for (size_t r = 0; r < ranges.size(); ++r) {
            auto [from, to] = ranges[r];
            // Spaces at a soft break hang outside the line.
            if (r + 1 < ranges.size())
                while (to > from && IsSpace(cps[static_cast<size_t>(to - 1)])) --to;
            TextLine line;
            line.start = ByteOf(para, from, endByte);
            // The end includes the spaces trimmed from the runs, so a caret offset among them
            // still finds this line.
            line.end = ByteOf(para, ranges[r].second, endByte);
            line.rtl = base & 1;
            std::vector<TextRun> logical;
            std::vector<int> runLevels;
            for (const Piece& pc : pieces) {
                int a = std::max(from, pc.first), b = std::min(to, pc.last);
                if (a >= b) continue;
                TextRun run;
                run.start = ByteOf(para, a, endByte);
                run.end = ByteOf(para, b, endByte);
                run.face = pc.face;
                run.rtl = pc.level & 1;
                run.script = pc.script;
                // Measured again on the clipped range: a piece split by a line break is shaped
                // separately on each line.
                run.width = Measure(run.face, run.rtl, run.script, run.start, run.end);
                logical.push_back(run);
                runLevels.push_back(pc.level);
            }
            float x = 0;
            // Runs are placed left to right in visual order while their byte ranges stay logical.
            // In a right-to-left line with levels 1, 2, 1 the last run comes first.
            for (int idx : bidi::VisualOrder(runLevels)) {
                TextRun run = logical[static_cast<size_t>(idx)];
                run.x = x;
                x += run.width;
                line.runs.push_back(run);
            }
            line.width = x;
            std::vector<int> used;
            for (const TextRun& run : line.runs) used.push_back(run.face);
            // A line without runs borrows the Latin face, so blank lines are as high as Latin
            // ones.
            if (used.empty()) used.push_back(latin);
            // Lines are spaced by the Latin face's metrics: the Arabic and CJK faces declare far taller
            // boxes, which would space mixed text unevenly. Their ink may reach past the line.
            float nominalAscent = 0, nominalDescent = 0;
            if (TTF_Font* font = fonts_.Font(latin, px_)) {
                nominalAscent = static_cast<float>(Ttf().FontAscent(font));
                // SDL_ttf reports descent as a negative number; it is kept here as a positive
                // distance below the baseline.
                nominalDescent = static_cast<float>(-Ttf().FontDescent(font));
            }
            for (int face : used)
                if (TTF_Font* font = fonts_.Font(face, px_)) {
                    float a = static_cast<float>(Ttf().FontAscent(font)),
                          d = static_cast<float>(-Ttf().FontDescent(font));
                    // Caps the line at the Latin metrics and records the rest as ink: a face with
                    // ascent 55 beside a Latin 40 gives ascent 40 and inkAbove 15.
                    line.ascent = std::max(line.ascent, nominalAscent > 0 ? std::min(a, nominalAscent) : a);
                    line.descent =
                        std::max(line.descent, nominalDescent > 0 ? std::min(d, nominalDescent) : d);
                    line.inkAbove = std::max(line.inkAbove, a - line.ascent);
                    line.inkBelow = std::max(line.inkBelow, d - line.descent);
                }
            lines.push_back(std::move(line));
        }
        return lines;
    }

    std::string_view text_;
    const TextStyle& style_;
    int px_;
    float maxWidth_;
    FontLibrary& fonts_;
    // Height of the previous line, kept across paragraphs so that spacing also applies over a line
    // feed.
    float lastHeight_ = 0;
    bool brokeWord_ = false;
};

// Converts size and box from canvas units to pixels: size 40 at scale 1.25 is laid out at 50
// pixels. A box side of 0 or less sets no limit, and the pixel size never drops below 1.
TextLayout LayoutAt(std::string_view text, const TextStyle& style, float size, Vec2 box, float scale) {
    int px = std::max(1, static_cast<int>(std::lround(size * scale)));
    float maxWidth = box.x > 0 ? box.x * scale : 0.0f;
    TextLayout layout = Layouter(text, style, px, maxWidth).Run();
    layout.fontSize = size;
    if (box.y > 0 && layout.height > box.y * scale + 0.5f) layout.fits = false;
    return layout;
}

/// Narrows a wrapped layout's width while its line count holds; a dozen halvings come within a pixel.
TextLayout Balanced(std::string_view text, const TextStyle& style, TextLayout layout, float scale) {
    const size_t count = layout.lines.size();
    // With a single line there is nothing to even out, and a layout that already overflows is not
    // made narrower.
    if (!style.balance || !style.wrap || !layout.fits || count < 2) return layout;
    const int px = std::max(1, static_cast<int>(std::lround(layout.fontSize * scale)));
    // hi is a width known to keep the line count, lo a lower bound for the search. Three lines
    // with a widest of 300 start at 100 and 300 and try 200 first.
    float lo = layout.width / static_cast<float>(count), hi = layout.width;
    for (int i = 0; i < 12 && hi - lo > 1.0f; ++i) {
        const float mid = (lo + hi) * 0.5f;
        TextLayout trial = Layouter(text, style, px, mid).Run();
        if (trial.fits && trial.lines.size() == count)
            hi = mid;
        else
            lo = mid;
    }
    if (hi >= layout.width) return layout;
    TextLayout narrow = Layouter(text, style, px, hi).Run();
    // Run() leaves fontSize to its caller, so the chosen size is copied over.
    narrow.fontSize = layout.fontSize;
    narrow.fits = true;
    return narrow;
}

} // namespace

// Compares the primary subtag only: "ar" and "ar-EG" match, "arn" does not. The comparison is
// case-sensitive.
bool IsRtlLanguage(const std::string& language) {
    for (const char* tag : {"ar", "he", "iw", "fa", "ur"})
        if (language.rfind(tag, 0) == 0 && (language.size() == 2 || language[2] == '-' || language[2] == '_'))
            return true;
    return false;
}

TextLayout LayoutText(std::string_view text, const TextStyle& style, Vec2 box, float scale) {
    // Written as a negation so that NaN, which fails every comparison, is replaced as well as zero
    // and negatives.
    if (!(scale > 0)) scale = 1.0f;
    if (!style.bestFit)
        return Balanced(text, style, LayoutAt(text, style, style.fontSize, box, scale), scale);
    // Keeps 1 <= lo <= hi even for swapped limits: minimum 30 with maximum 20 searches just size
    // 20.
    int lo = std::max(1, std::min(style.minSize, style.maxSize)), hi = std::max(lo, style.maxSize);
    TextLayout best = LayoutAt(text, style, static_cast<float>(lo), box, scale);
    // Even the smallest size overflows: it is returned with fits false, and the text is shown at
    // that size.
    if (!best.fits) return best;
    // Widths grow with the size, so the largest size that fits is found by halving.
    while (lo < hi) {
        // Rounding up is what ends the loop: with lo 10 and hi 11, rounding down would try 10
        // again and leave lo unchanged.
        int mid = (lo + hi + 1) / 2;
        TextLayout trial = LayoutAt(text, style, static_cast<float>(mid), box, scale);
        if (trial.fits) {
            lo = mid;
            best = std::move(trial);
        } else {
            hi = mid - 1;
        }
    }
    return Balanced(text, style, std::move(best), scale);
}

// Returns a new surface that the caller must free, or null when there is nothing to draw or SDL
// cannot create it. The outline does not enlarge the surface, so pad must leave room for it; calls
// with equal pad give pictures of equal size.
SDL_Surface* RenderTextLayout(const TextLayout& layout, std::string_view text, int outline, int pad) {
    int w = static_cast<int>(std::ceil(layout.width)) + 2 * pad;
    int h = static_cast<int>(std::ceil(layout.height + layout.overflowTop + layout.overflowBottom)) + 2 * pad;
    if (layout.lines.empty() || layout.width <= 0 || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    // Transparent white: blending white glyphs onto it keeps every pixel white.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    FontLibrary& fonts = FontLibrary::Get();
    const SDL_Color white{255, 255, 255, 255};
    for (const TextLine& line : layout.lines) {
        float baseline = layout.overflowTop + line.top + line.ascent;
        for (const TextRun& run : line.runs) {
            TTF_Font* font = fonts.Font(run.face, layout.pixelSize);
            if (!font || run.end <= run.start) continue;
            std::string s(
                text.substr(static_cast<size_t>(run.start), static_cast<size_t>(run.end - run.start)));
            Ttf().SetFontDirection(font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            Ttf().SetFontScriptName(font, run.script);
            if (outline > 0) Ttf().SetFontOutline(font, outline);
            SDL_Surface* glyphs = Ttf().RenderUTF8_Blended(font, s.c_str(), white);
            // The font is shared, so the outline goes back to 0 before anything else measures or
            // draws with it.
            if (outline > 0) Ttf().SetFontOutline(font, 0);
            if (!glyphs) continue;
            // Blending lets neighbouring runs overlap: a copy would let the transparent margin of
            // one erase ink of another.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            // An outlined glyph surface is larger by the outline on every side, so it starts that
            // much earlier: pad 5, run at 10 and outline 3 give x 12, and outline and fill line
            // up.
            SDL_Rect at{pad + static_cast<int>(std::lround(line.x + run.x)) - outline,
                        pad + static_cast<int>(std::lround(baseline)) - Ttf().FontAscent(font) - outline,
                        glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, out, &at);
            SDL_FreeSurface(glyphs);
        }
    }
    return out;
}

// Takes the first line whose end reaches the offset, so an offset at a soft break belongs to the
// end of the upper line, not the start of the lower. Offsets beyond the text use the last line.
CaretPlace CaretAt(const TextLayout& layout, std::string_view text, int offset) {
    CaretPlace place;
    if (layout.lines.empty()) return place;
    const TextLine* line = &layout.lines.back();
    for (const TextLine& l : layout.lines)
        if (offset <= l.end) {
            line = &l;
            break;
        }
    place.top = line->top;
    place.height = line->ascent + line->descent;
    if (line->runs.empty()) {
        place.x = line->x;
        return place;
    }
    FontLibrary& fonts = FontLibrary::Get();
    for (const TextRun& run : line->runs) {
        // Runs are visited in visual order, so where two of them meet at the offset, the one
        // further left decides.
        if (offset < run.start || offset > run.end) continue;
        float w = 0;
        if (offset > run.start)
            if (TTF_Font* font = fonts.Font(run.face, layout.pixelSize)) {
                Ttf().SetFontDirection(font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
                Ttf().SetFontScriptName(font, run.script);
                std::string s(
                    text.substr(static_cast<size_t>(run.start), static_cast<size_t>(offset - run.start)));
                int iw = 0, ih = 0;
                if (Ttf().SizeUTF8(font, s.c_str(), &iw, &ih) == 0) w = static_cast<float>(iw);
            }
        // In a right-to-left run the text before the caret lies to its right: a run at 20, 100
        // wide, with 30 measured puts the caret at 90, where a left-to-right run gives 50.
        place.x = line->x + (run.rtl ? run.x + run.width - w : run.x + w);
        return place;
    }
    // Past the shown text (hanging spaces): the line's logical end.
    place.x = line->x + (line->rtl ? 0.0f : line->width);
    return place;
}

} // namespace engine::ui
