#pragma once
// A text label: shaped with HarfBuzz through SDL_ttf in Noto faces, laid out right-to-left where the
// language needs it, wrapped or fitted to its rectangle, rasterised at the device's pixel size and kept
// until something that changes its shape changes (colour only tints the cached picture).
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Texture;
}

namespace engine::ui {

enum class TextEffect { None, Outline, Shadow };
ENGINE_ENUM_NAMES(TextEffect, {"None", TextEffect::None}, {"Outline", TextEffect::Outline},
                  {"Shadow", TextEffect::Shadow})

class Text : public Graphic {
public:
    ENGINE_REFLECT(Text);
    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s) { fontSize_ = s; }
    bool bold() const { return bold_; }
    void SetBold(bool b) { bold_ = b; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool w) { wrap_ = w; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    bool bestFit() const { return bestFit_; }
    int minSize() const { return minSize_; }
    int maxSize() const { return maxSize_; }
    void SetBestFit(bool on, int minSize, int maxSize);
    /// This label's language tag, or empty to follow DefaultLanguage().
    const std::string& language() const { return language_; }
    void SetLanguage(std::string l) { language_ = std::move(l); }
    TextEffect effect() const { return effect_; }
    void SetEffect(TextEffect e) { effect_ = e; }
    Color effectColor() const { return effectColor_; }
    void SetEffectColor(Color c) { effectColor_ = c; }
    /// Outline thickness (x) or shadow offset, in canvas units.
    Vec2 effectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vec2 d) { effectDistance_ = d; }

    /// Rasterise at steps of a quarter octave of scale (rounded up) and stretch the picture in between: for
    /// labels whose scale is animated, which would otherwise be laid out and rasterised every frame.
    bool scaleSteps() const { return scaleSteps_; }
    void SetScaleSteps(bool on) { scaleSteps_ = on; }
    /// Wrapped lines of even length instead of full lines and a short last one.
    bool balanceLines() const { return balanceLines_; }
    void SetBalanceLines(bool on) { balanceLines_ = on; }
    /// The interface language every label without its own uses (set by the localization layer).
    static const std::string& DefaultLanguage();
    static void SetDefaultLanguage(std::string language);

    /// The layout for the current text, rectangle and screen (recomputed only when one changed).
    const TextLayout& Layout();
    /// The size best fit chose, or the font size.
    float shownFontSize() { return Layout().fontSize; }
    /// Size the text needs without wrapping, in canvas units.
    Vec2 PreferredSize();
    /// Where a caret before byte offset stands, in local units: its bottom-left and height.
    Rect CaretRect(int offset);
    /// Times the layout was computed and the picture rasterised (both stay put while nothing changes).
    int layoutCount() const { return layoutCount_; }
    int rasterCount() const { return rasterCount_; }

protected:
    void OnDraw(RenderContext& context, const Affine2& model, Color color) override;

private:
    struct Key {
        std::string text;
        TextStyle style;
        Vec2 box;
        float scale = 0;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    int OutlinePixels(float scale) const;
    /// The block's top-left corner in local units.
    Vec2 BlockOrigin(const Rect& r, float scale) const;

    std::string text_;
    float fontSize_ = 40;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    std::string language_;
    TextEffect effect_ = TextEffect::None;
    Color effectColor_ = Color::Hex(0x2B2D42);
    Vec2 effectDistance_{3, -3};
    bool scaleSteps_ = false;
    bool balanceLines_ = false;

    Key key_;
    bool haveLayout_ = false;
    TextLayout layout_;
    std::shared_ptr<Texture> fill_, outline_;
    int rasterOutline_ = -1;
    int pad_ = 0;
    bool rasterDirty_ = true;
    int layoutCount_ = 0, rasterCount_ = 0;
};

} // namespace engine::ui
