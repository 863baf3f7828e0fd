/*
 * Checks text from the ordering of mixed-direction runs up to the cached picture of a Text widget.
 * The bidi test works on UTF-32 strings and needs no fonts, while the tests that lay out, look up
 * faces or draw skip themselves when no Latin face is found. Layout tests hand LayoutText a style,
 * a box and a scale, then compare the returned line ranges and widths; widget tests draw a Text
 * directly and read its layout and raster counters. Offsets in layout results are bytes of the
 * UTF-8 input, so lines and runs can be cut straight out of the source string.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixtures.h"
#include "engine/core/Utf8.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Bidi.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "support/ParamName.h"

namespace {

using engine::Vec2;
using namespace engine::ui;

// A bidi run counts code points with an exclusive end, so the slice is taken from the UTF-32 text
// and only then converted. The runs of a TextLine, by contrast, are byte offsets and need no such
// step.
std::string Piece(const std::u32string& text, const bidi::Run& r) {
    return engine::utf8::FromUtf32(
        std::u32string_view(text).substr(static_cast<size_t>(r.start), static_cast<size_t>(r.end - r.start)));
}

TEST(Bidi, RunsOfAnArabicLineWithDigitsAreShownInVisualOrder) {
    struct Case {
        const char* what;
        std::u32string text;
        int base;
        std::vector<std::string> visual; // left to right
    };
    // Spaces are part of the expected pieces. In the first case the spaces around the middle word
    // belong to the Arabic run, so the line reads "30", " من ", "12", "المستوى " from left to
    // right, although the string itself starts with the last of these. The digits inside a number
    // keep their own order.
    const Case cases[] = {
        {"level 12 of 30", U"المستوى 12 من 30", 1, {"30", " من ", "12", "المستوى "}},
        {"a fraction stays one number", U"النجوم 3/5", 1, {"3/5", "النجوم "}},
        {"Arabic-Indic digits", U"الدرجة ١٢٣", 1, {"١٢٣", "الدرجة "}},
        {"a Latin name inside Arabic", U"مرحبا Lifeline!", 1, {"!", "Lifeline", "مرحبا "}},
        {"Arabic inside English", U"Level 12: مرحبا بك", 0, {"Level 12: ", "مرحبا بك"}},
        {"plain English", U"Tap to play", 0, {"Tap to play"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bidi::BaseLevel(c.text), c.base) << c.what;
        std::vector<std::string> got;
        // The expected base level is passed in, not the detected one, so a wrong BaseLevel fails
        // only its own check and does not also upset the order compared here.
        for (const bidi::Run& r : bidi::VisualRuns(c.text, c.base)) got.push_back(Piece(c.text, r));
        EXPECT_EQ(got, c.visual) << c.what;
    }
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A negative face index means that no face was found. Skipping in SetUp keeps the test
        // body from running, so a machine without the fonts reports a skip and not a row of
        // failures.
        if (FontLibrary::Get().Face(FontScript::Latin, false) < 0) GTEST_SKIP() << "no Noto fonts installed";
    }
};

TEST_F(TextLayoutTest, AnArabicLineIsLaidOutRightToLeftWithItsNumbersReadingLeftToRight) {
    const std::string text = "المستوى 12 من 30";
    TextStyle style;
    style.fontSize = 40;
    // A box of zero width sets no limit: the style keeps its default wrapping, yet the whole text
    // must come back as one line.
    TextLayout l = LayoutText(text, style, {0, 0}, 1.0f);
    ASSERT_EQ(l.lines.size(), 1u);
    const TextLine& line = l.lines[0];
    EXPECT_TRUE(line.rtl);
    std::vector<std::string> shown;
    for (const TextRun& r : line.runs)
        shown.push_back(text.substr(static_cast<size_t>(r.start), static_cast<size_t>(r.end - r.start)));
    EXPECT_EQ(shown, (std::vector<std::string>{"30", " من ", "12", "المستوى "}));
    // Runs are stored in the order they are shown, so their x positions must rise strictly even
    // though their byte offsets jump back and forth.
    for (size_t i = 1; i < line.runs.size(); ++i) EXPECT_GT(line.runs[i].x, line.runs[i - 1].x);
    EXPECT_TRUE(line.runs[1].rtl);
    EXPECT_FALSE(line.runs[0].rtl);
}

// For a best-fit style, checks that the chosen size fits the box and that the next whole size up
// does not. The texts cover scripts with spaces between words, Japanese without them, and Arabic
// from right to left.
TEST_F(TextLayoutTest, BestFitShrinksAndWrapsWithinItsRectangle) {
    struct Case {
        const char* what;
        std::string text;
        std::string language;
    };
    const Case cases[] = {
        {"English", "Save everyone from the burning house before the fire spreads to the roof", ""},
        {"Russian", "Спасите всех из горящего дома, пока огонь не добрался до крыши", "ru"},
        {"Vietnamese", "Hãy cứu mọi người khỏi ngôi nhà đang cháy trước khi lửa lan tới mái", "vi"},
        {"Japanese breaks between characters",
         "燃えている家から全員を救い出して、屋根に火が届く前に安全な家へ送りましょう", "ja"},
        {"Arabic", "أنقذ الجميع من المنزل المحترق قبل أن تصل النار إلى السقف", "ar"},
    };
    const Vec2 box{420, 220};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextStyle style;
        style.bestFit = true;
        style.minSize = 10;
        style.maxSize = 90;
        style.language = c.language;
        // The box is given before scaling while the resulting widths and heights are scaled: at
        // 0.5 the 420 by 220 box allows 210 by 110 pixels. The extra half pixel in the checks
        // absorbs rounding.
        for (float scale : {1.0f, 0.5f, 1.5f}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale);
            TextLayout l = LayoutText(c.text, style, box, scale);
            EXPECT_TRUE(l.fits);
            // Staying under the maximum of 90 proves that the box was the limit, which the check
            // one size up relies on.
            EXPECT_LT(l.fontSize, 90);
            EXPECT_GT(l.lines.size(), 1u) << "wraps rather than shrinking to one line";
            EXPECT_LE(l.width, box.x * scale + 0.5f);
            EXPECT_LE(l.height, box.y * scale + 0.5f);
            for (const TextLine& line : l.lines) EXPECT_LE(line.width, box.x * scale + 0.5f);
            // The largest size that fits: one step up does not.
            TextStyle bigger = style;
            // Best fit must be off here, or LayoutText would choose a size again and ignore the
            // one being tried. The size is in unscaled units, as is the one returned, so adding 1
            // and passing the same scale compares like with like.
            bigger.bestFit = false;
            bigger.fontSize = l.fontSize + 1;
            EXPECT_FALSE(LayoutText(c.text, bigger, box, scale).fits);
        }
    }
}

// Lays out the same text greedily and balanced in a box made slightly too narrow for it. Balancing
// must move the break without changing the font size or adding a line.
TEST_F(TextLayoutTest, BalancedLinesLeaveNoLoneWordOrCharacter) {
    struct Case {
        const char* what;
        std::string text;
        std::string language;
    };
    const Case cases[] = {
        {"Japanese", "長押しして人々を救出しよう", "ja"},
        {"German", "Tippen und halten, um die Leute zu retten", "de"},
        {"Arabic", "انقر مع الاستمرار لإنقاذ الناس", "ar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextStyle style;
        style.bestFit = true;
        style.minSize = 10;
        style.maxSize = 60;
        style.language = c.language;
        // The width is derived from the text: 93% of what it measures on one line at size 60, the
        // largest size allowed. At that size about 7% of the text has to go to a second line,
        // whatever the language or the widths of the installed font.
        const Vec2 box{0.93f * LayoutText(
                                   c.text,
                                   [&] {
                                       // Works on a copy, so the style outside keeps best fit and
                                       // its default wrapping. Both are switched off here to
                                       // measure the natural width at exactly size 60.
                                       TextStyle one = style;
                                       one.bestFit = false, one.wrap = false, one.fontSize = 60;
                                       return one;
                                   }(),
                                   {0, 0}, 1.0f)
                                   .width,
                       160};
        // The greedy layout has to be made before balance is set, because both calls share the
        // same style object.
        const TextLayout greedy = LayoutText(c.text, style, box, 1.0f);
        style.balance = true;
        const TextLayout even = LayoutText(c.text, style, box, 1.0f);
        ASSERT_EQ(greedy.lines.size(), 2u) << "a line just too long for the box";
        // Confirms that the case is worth balancing: the last line is under 30% of the first.
        // After balancing it must exceed 50%, and the widest line must have become narrower.
        EXPECT_LT(greedy.lines[1].width, 0.3f * greedy.lines[0].width) << "greedy leaves a short last line";
        ASSERT_EQ(even.lines.size(), 2u);
        EXPECT_EQ(even.fontSize, greedy.fontSize);
        EXPECT_TRUE(even.fits);
        EXPECT_GT(even.lines[1].width, 0.5f * even.lines[0].width);
        EXPECT_LT(even.width, greedy.width);
    }
}

TEST_F(TextLayoutTest, WrappedLinesNeverOverflowTheirBoxAtAnySize) {
    // Word widths summed one by one once came out a pixel short of the shaped line: the line overflowed,
    // counted as not fitting, and best fit fell to a far smaller size at some scales.
    const std::string text = "Lleva la cuerda hasta la casa segura";
    TextStyle style;
    style.bold = true;
    style.language = "es";
    const Vec2 box{1340, 300};
    // The limit scales with the text: at 90/256 the box is 1340 * 0.3515625, about 471.1 pixels
    // wide. Every whole size from 60 to 110 is laid out at each scale, since an error of a single
    // pixel shows up only at some pairs of size and scale.
    for (float scale : {90 / 256.0f, 91 / 256.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        for (int size = 60; size <= 110; ++size) {
            style.fontSize = static_cast<float>(size);
            const TextLayout l = LayoutText(text, style, box, scale);
            for (const TextLine& line : l.lines)
                ASSERT_LE(line.width, box.x * scale + 0.5f) << "size " << size;
        }
        // The copy keeps the bold face and the language. A result of at least 100 is far above the
        // minimum of 40, so best fit cannot pass by retreating to a small size after wrongly
        // turning down a larger one.
        TextStyle fit = style;
        fit.bestFit = true, fit.minSize = 40, fit.maxSize = 110;
        EXPECT_GE(LayoutText(text, fit, box, scale).fontSize, 100) << "two full lines, not one small one";
    }
}

TEST_F(TextLayoutTest, KoreanWrapsBetweenWordsNotSyllables) {
    const std::string text = "길게 눌러 사람들을 구출하세요";
    TextStyle style;
    style.fontSize = 40;
    style.language = "ko";
    for (float width : {260.0f, 340.0f, 420.0f}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        const TextLayout l = LayoutText(text, style, {width, 0}, 1.0f);
        // Without a second line the loop below would check nothing and the test would pass for no
        // reason.
        ASSERT_GT(l.lines.size(), 1u);
        // The last line is left out because it ends with the text, not at a break. A line's byte
        // range includes the space it broke at, so the byte before its end must be that space;
        // bytes of a Korean character in UTF-8 are 0x80 or above and cannot be mistaken for one.
        for (size_t i = 0; i + 1 < l.lines.size(); ++i)
            EXPECT_EQ(text[static_cast<size_t>(l.lines[i].end) - 1], ' ')
                << "line " << i << " ends inside a word";
    }
}

// One text with the exact lines it must break into. The lines are compared after their trailing
// spaces are removed, so they are written without them.
struct LineBreakCase {
    std::string name;
    std::string language;
    std::string text;
    /// The box's width in ems; Chinese and Japanese characters are one em wide.
    float ems;
    std::vector<std::string> lines;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages, where it would otherwise fall back to dumping the bytes of the struct.
void PrintTo(const LineBreakCase& c, std::ostream* os) { *os << c.name; }

// Repeats the font check of TextLayoutTest because a parameterised test needs a fixture derived
// from TestWithParam.
class LineBreak : public ::testing::TestWithParam<LineBreakCase> {
protected:
    void SetUp() override {
        if (FontLibrary::Get().Face(FontScript::Latin, false) < 0) GTEST_SKIP() << "no Noto fonts installed";
    }
};

TEST_P(LineBreak, KeepsClosingMarksOffTheLineStartAndWordsWhole) {
    const LineBreakCase& c = GetParam();
    TextStyle style;
    style.fontSize = 40;
    style.language = c.language;
    // At size 40 one em is 40 units, so 8.5 ems make 340: eight full-width characters fit and half
    // an em is left over. The spare fraction keeps rounding from deciding whether the last
    // character fits. A height of 0 goes with best fit being off, so only the width matters.
    const Vec2 box{c.ems * style.fontSize, 0};
    const TextLayout l = LayoutText(c.text, style, box, 1.0f);
    std::vector<std::string> shown;
    for (const TextLine& line : l.lines) {
        std::string s =
            c.text.substr(static_cast<size_t>(line.start), static_cast<size_t>(line.end - line.start));
        while (!s.empty() && s.back() == ' ') s.pop_back();
        shown.push_back(s);
        EXPECT_LE(line.width, box.x + 0.5f) << s;
    }
    std::string joined;
    // Joins the lines with bars so that a failure shows at a glance where the breaks fell.
    for (const std::string& s : shown) joined += (joined.empty() ? "" : " | ") + s;
    EXPECT_EQ(shown, c.lines) << joined;
}

// In the first case eight characters fit, but breaking after them would start the next line with
// the full stop, so the eighth goes down with it and seven remain. Opening brackets move down in
// the same way so as not to end a line. Runs of Latin letters or digits stay whole unless they are
// wider than the line, as "iPhone。" is at 3.5 ems. Where no allowed break exists the text is cut
// anyway: four prolonged sound marks at 2.5 ems become two and two.
INSTANTIATE_TEST_SUITE_P(
    ChineseJapaneseKorean, LineBreak,
    ::testing::Values(
        LineBreakCase{"full stop takes the character before it along",
                      "ja",
                      "人々を救出しよう。次へ進もう",
                      8.5f,
                      {"人々を救出しよ", "う。次へ進もう"}},
        LineBreakCase{
            "comma", "ja", "ロープを引いて、人々を救おう", 7.5f, {"ロープを引い", "て、人々を救お", "う"}},
        LineBreakCase{"Chinese comma and exclamation mark",
                      "zh-Hans",
                      "拉绳子到安全的房子，救出所有人！",
                      9.5f,
                      {"拉绳子到安全的房", "子，救出所有人！"}},
        LineBreakCase{
            "closing bracket", "ja", "家に「ロープ」をつなごう", 6.5f, {"家に「ロー", "プ」をつなご", "う"}},
        LineBreakCase{"opening bracket never ends a line",
                      "ja",
                      "まず「ロープ」を引こう",
                      3.5f,
                      {"まず", "「ロー", "プ」を", "引こう"}},
        LineBreakCase{
            "small katakana", "ja", "今すぐチャレンジしよう", 4.5f, {"今すぐ", "チャレン", "ジしよう"}},
        LineBreakCase{"small hiragana", "ja", "みんなでずっと遊ぼう", 5.5f, {"みんなで", "ずっと遊ぼ", "う"}},
        LineBreakCase{
            "prolonged sound mark", "ja", "楽しいゲームをしよう", 4.5f, {"楽しい", "ゲームを", "しよう"}},
        LineBreakCase{
            "middle dot and colon", "ja", "音楽・効果音：オン", 2.5f, {"音", "楽・", "効果", "音：", "オン"}},
        LineBreakCase{"Latin word inside Japanese",
                      "ja",
                      "新しいiPhoneで遊ぼう",
                      5.5f,
                      {"新しい", "iPhoneで遊", "ぼう"}},
        LineBreakCase{
            "number inside Japanese", "ja", "コイン100枚をもらおう", 4.5f, {"コイン", "100枚を", "もらおう"}},
        LineBreakCase{"fraction inside Chinese", "zh-Hans", "收集3/5颗星", 3.2f, {"收集", "3/5颗", "星"}},
        LineBreakCase{"full width number",
                      "ja",
                      "コイン１００枚をもらおう",
                      4.5f,
                      {"コイン", "１００枚", "をもらお", "う"}},
        LineBreakCase{"wave dash", "ja", "午前〜午後", 2.5f, {"午", "前〜", "午後"}},
        LineBreakCase{"Chinese closing quote", "zh-Hans", "请点击“开始”按钮", 6.5f, {"请点击“开", "始”按钮"}},
        LineBreakCase{"a Latin word too long for its line keeps the stop off the line start",
                      "ja",
                      "iPhone。",
                      3.5f,
                      {"iPhon", "e。"}},
        LineBreakCase{"Korean breaks between words",
                      "ko",
                      "길게 눌러 사람들을 구출하세요",
                      5.5f,
                      {"길게 눌러", "사람들을", "구출하세요"}},
        LineBreakCase{
            "one character a line breaks anyway", "ja", "「救出」。", 1.5f, {"「", "救", "出", "」", "。"}},
        LineBreakCase{"a run of marks wider than the line is cut", "ja", "ーーーー", 2.5f, {"ーー", "ーー"}}),
    [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(TextLayoutTest, EveryLanguageFindsAFaceForEveryCharacter) {
    for (std::u32string s : {std::u32string(U"Tiếng Việt"), std::u32string(U"Русский"),
                             std::u32string(U"العربية"), std::u32string(U"中文简体"),
                             std::u32string(U"日本語ひらがなカタカナ"), std::u32string(U"한국어")}) {
        for (char32_t c : s) {
            // The glyph is looked up again in the face that was returned, so a fallback face that
            // lacks the character fails here. The message gives the code point in hexadecimal,
            // because a character without a glyph may not be readable in the output.
            int face = FontLibrary::Get().FaceFor(c, -1, false);
            EXPECT_TRUE(FontLibrary::Get().HasGlyph(face, c))
                << engine::utf8::FromUtf32(s) << " U+" << std::hex << static_cast<unsigned>(c);
        }
    }
}

// Draws Text components without running world frames, so the counters change only through the
// draws the test asks for.
class TextWidget : public uitest::UiWorld {
protected:
    void SetUp() override {
        // The base SetUp runs before the skip, because GoogleTest calls TearDown for a skipped
        // test too and that resets the same screen and input state.
        uitest::UiWorld::SetUp();
        if (FontLibrary::Get().Face(FontScript::Latin, false) < 0) GTEST_SKIP() << "no Noto fonts installed";
    }
    // Builds a new context for each draw, so anything reused between two draws must be held by the
    // Text itself. The size matches the screen that UiWorld sets up.
    void DrawOnce(Text* text) {
        engine::RenderContext context(nullptr, 1080, 1920);
        context.SetSpace(engine::RenderSpace::Screen);
        text->DrawGraphic(context, 1.0f);
    }
};

// Follows both counters through one change at a time. New text costs a layout and a raster, a new
// colour costs no raster, and a new rectangle costs a layout.
TEST_F(TextWidget, UnchangedTextIsLaidOutAndRasterisedOnce) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* text =
        MakeRect("Label", canvas->gameObject(), {540, 960}, {600, 200})->gameObject()->AddComponent<Text>();
    text->SetText("Level 12");
    for (int i = 0; i < 5; ++i) DrawOnce(text);
    EXPECT_EQ(text->layoutCount(), 1);
    EXPECT_EQ(text->rasterCount(), 1);
    text->SetColor(engine::Color::red());
    DrawOnce(text);
    EXPECT_EQ(text->rasterCount(), 1) << "colour only tints";
    text->SetText("Level 13");
    DrawOnce(text);
    EXPECT_EQ(text->layoutCount(), 2);
    EXPECT_EQ(text->rasterCount(), 2);
    text->GetComponent<RectTransform>()->SetSizeDelta({500, 200});
    DrawOnce(text);
    EXPECT_EQ(text->layoutCount(), 3) << "a new rectangle lays out again";
    // A bigger screen rasterises at the new device size.
    canvas->transform()->SetLocalScale({2, 2, 1});
    DrawOnce(text);
    EXPECT_EQ(text->Layout().pixelSize, 80);
}

TEST_F(TextWidget, AnAnimatedScaleRasterisesOnlyAtItsSteps) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    auto* text =
        MakeRect("Label", canvas->gameObject(), {540, 960}, {900, 200})->gameObject()->AddComponent<Text>();
    text->SetText("Tap and hold");
    text->SetEffect(TextEffect::Outline);
    // Draws at 41 scales from 0.6 to 0.8, 0.005 apart, and returns only the rasters made during
    // this pass. Subtracting the earlier count lets the same pass be run with and without scale
    // steps.
    auto breathe = [&] {
        const int before = text->rasterCount();
        for (int i = 0; i <= 40; ++i) {
            const float s = 0.6f + 0.2f * static_cast<float>(i) / 40.0f;
            text->transform()->SetLocalScale({s, s, 1});
            DrawOnce(text);
        }
        return text->rasterCount() - before;
    };
    EXPECT_GE(breathe(), 30) << "every new size rasterises again";
    text->SetScaleSteps(true);
    // A quarter octave is a factor of about 1.19. Steps at about 0.707 and 0.841 cover the whole
    // range when sizes round up, and the limit of 3 leaves room for one more raster.
    EXPECT_LE(breathe(), 3) << "0.6 to 0.8 spans two quarter-octave steps";
    text->transform()->SetLocalScale({0.7f, 0.7f, 1});
    DrawOnce(text);
    // At scale 0.7 a size of 40 needs 28 pixels. The raster may be larger, since it is then scaled
    // down, but a smaller one would be stretched and look blurred.
    EXPECT_GE(text->Layout().pixelSize, static_cast<int>(40 * 0.7f)) << "never drawn larger than rasterised";
}

} // namespace
