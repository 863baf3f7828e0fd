/*
 * Lays out a label on demand and draws it from cached textures. Setters just store values;
 * Layout() compares a snapshot of the inputs with the previous one and redoes the layout when they
 * differ, which also marks the textures stale for OnDraw. Layouts and textures are in device
 * pixels with y down, rectangles in local units with y up, and key_.scale converts between them.
 * Layout() has to run before key_.scale or BlockOrigin is used, since it refreshes both key_ and
 * layout_.
 */
#include "engine/ui/Text.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// A function-local static is built on first use, so static initialisers elsewhere can read or set
// the language in any order.
std::string& DefaultLanguageStore() {
    static std::string language;
    return language;
}
} // namespace

ENGINE_REGISTER_COMPONENT(Text, engine::ui::Graphic);
void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize_)
        .Field("bold", &Text::bold_)
        .Field("alignment", &Text::alignment_)
        .Field("wrap", &Text::wrap_)
        .Field("lineSpacing", &Text::lineSpacing_)
        .Field("bestFit", &Text::bestFit_)
        .Field("minSize", &Text::minSize_)
        .Field("maxSize", &Text::maxSize_)
        .Field("language", &Text::language_)
        .Field("effect", &Text::effect_)
        .Field("effectColor", &Text::effectColor_)
        .Field("effectDistance", &Text::effectDistance_)
        .Field("scaleSteps", &Text::scaleSteps_)
        .Field("balanceLines", &Text::balanceLines_);
}

Text::Text() { raycastTarget_ = false; }
Text::~Text() = default;

const std::string& Text::DefaultLanguage() { return DefaultLanguageStore(); }
void Text::SetDefaultLanguage(std::string language) { DefaultLanguageStore() = std::move(language); }

void Text::SetBestFit(bool on, int minSize, int maxSize) {
    bestFit_ = on;
    minSize_ = minSize;
    maxSize_ = maxSize;
}

Text::Key Text::CurrentKey() const {
    Key k;
    k.text = text_;
    k.style.fontSize = fontSize_;
    k.style.bold = bold_;
    k.style.alignment = alignment_;
    k.style.wrap = wrap_;
    k.style.lineSpacing = lineSpacing_;
    k.style.bestFit = bestFit_;
    k.style.minSize = minSize_;
    k.style.maxSize = maxSize_;
    k.style.balance = balanceLines_;
    // The resolved language goes into the key, so changing the default relays every label without
    // its own language at its next Layout().
    k.style.language = language_.empty() ? DefaultLanguage() : language_;
    RectTransform* rt = rectTransform();
    Vec2 size = rt ? rt->size() : Vec2{};
    // Sub-pixel jitter of an animated rectangle should not re-rasterise the label.
    k.box = {std::round(size.x * 4.0f) / 4.0f, std::round(size.y * 4.0f) / 4.0f};
    float scale = PixelScale();
    // Rounds up so the picture is shrunk rather than enlarged: scale 1.1 has log2 0.1375, which
    // rises to 0.25 and gives about 1.19.
    if (scaleSteps_ && scale > 0) scale = std::exp2(std::ceil(std::log2(scale) * 4.0f) / 4.0f);
    k.scale = scale > 0 ? std::round(scale * 256.0f) / 256.0f : 1.0f;
    return k;
}

const TextLayout& Text::Layout() {
    Key k = CurrentKey();
    if (!haveLayout_ || !(k == key_)) {
        key_ = k;
        layout_ = LayoutText(key_.text, key_.style, key_.box, key_.scale);
        haveLayout_ = true;
        // key_ keeps the text the layout's byte offsets point into; OnDraw must therefore
        // rasterise key_.text together with this layout.
        rasterDirty_ = true;
        ++layoutCount_;
    }
    return layout_;
}

// Lays the text out afresh on each call and leaves the cached layout alone. With best fit off, the
// answer follows fontSize_, not the size shown.
Vec2 Text::PreferredSize() {
    Key k = CurrentKey();
    TextStyle s = k.style;
    s.wrap = false;
    s.bestFit = false;
    TextLayout l = LayoutText(k.text, s, {0, 0}, k.scale);
    return {l.width / k.scale, l.height / k.scale};
}

int Text::OutlinePixels(float scale) const {
    if (effect_ != TextEffect::Outline) return 0;
    // At least one pixel, so a thin outline survives small scales: distance 3 at scale 1.5 is 4.5,
    // rounded to 5.
    return std::max(1, static_cast<int>(std::lround(std::fabs(effectDistance_.x) * scale)));
}

Vec2 Text::BlockOrigin(const Rect& r, float scale) const {
    float w = layout_.width / scale, h = layout_.height / scale;
    float left = r.x + (r.width - w) * AnchorX(alignment_);
    float top = r.yMax() - (r.height - h) * AnchorDown(alignment_);
    return {left, top};
}

Rect Text::CaretRect(int offset) {
    RectTransform* rt = rectTransform();
    const TextLayout& l = Layout();
    float scale = key_.scale;
    Rect r = rt ? rt->rect() : Rect{};
    Vec2 origin = BlockOrigin(r, scale);
    if (l.lines.empty()) {
        float h = fontSize_ * 1.2f;
        float top = r.yMax() - (r.height - h) * AnchorDown(alignment_);
        return {r.x + r.width * AnchorX(alignment_), top - h, 0, h};
    }
    CaretPlace p = CaretAt(l, key_.text, offset);
    // Caret places count down from the block's top, local y counts up, hence the subtraction to
    // reach the bottom edge.
    return {origin.x + p.x / scale, origin.y - (p.top + p.height) / scale, 0, p.height / scale};
}

void Text::OnDraw(RenderContext& context, const Affine2& model, Color color) {
    if (text_.empty()) return;
    const TextLayout& l = Layout();
    float scale = key_.scale;
    int outline = OutlinePixels(scale);
    // Outline width is not part of the key, so it is compared here: changing it redraws the
    // pictures without a new layout.
    if (rasterDirty_ || outline != rasterOutline_ || (fill_ && !fill_->valid())) {
        fill_.reset();
        outline_.reset();
        rasterOutline_ = outline;
        // Both pictures get the same padding, hence the same size, and can share one quad.
        pad_ = outline + 2;
        if (Graphics::Current()) {
            if (SDL_Surface* s = RenderTextLayout(l, key_.text, 0, pad_)) {
                fill_ = Texture::FromSurface(s);
                SDL_FreeSurface(s);
            }
            if (outline > 0)
                if (SDL_Surface* s = RenderTextLayout(l, key_.text, outline, pad_)) {
                    outline_ = Texture::FromSurface(s);
                    SDL_FreeSurface(s);
                }
        }
        rasterDirty_ = false;
        ++rasterCount_;
    }
    if (!fill_) return;
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    Vec2 origin = BlockOrigin(r, scale);
    float inv = 1.0f / scale;
    // Steps out over the padding and the ink above the first line: pad 2 and overflow 6 at scale 2
    // move the corner 1 unit left and 4 up.
    Vec2 topLeft{origin.x - pad_ * inv, origin.y + (pad_ + l.overflowTop) * inv};
    // On screen, an unrotated label lands on whole device pixels so its glyphs stay sharp.
    if (context.space() == RenderSpace::Screen && std::fabs(model.b) < 1e-6f && std::fabs(model.c) < 1e-6f &&
        model.a > 0 && model.d > 0) {
        Vec2 d = model.Apply(topLeft);
        // The correction is in device pixels, so it is divided by the model's scale: device x 10.3
        // with model.a 2 shifts by -0.15 units.
        topLeft.x += (std::round(d.x) - d.x) / model.a;
        topLeft.y += (std::round(d.y) - d.y) / model.d;
    }
    Rect quad{topLeft.x, topLeft.y - fill_->height() * inv, fill_->width() * inv, fill_->height() * inv};
    if (effect_ == TextEffect::Shadow) {
        Color shadow = effectColor_;
        shadow.a *= color.a;
        // Multiplying on the right applies the offset in local units, so the shadow's distance
        // scales and turns with the label.
        Affine2 shifted = model * Affine2::TRS(effectDistance_, 0, {1, 1});
        context.DrawTexture(fill_.get(), shifted, quad, shadow);
    } else if (outline_) {
        Color edge = effectColor_;
        edge.a *= color.a;
        context.DrawTexture(outline_.get(), model, quad, edge);
    }
    context.DrawTexture(fill_.get(), model, quad, color);
}

} // namespace engine::ui
