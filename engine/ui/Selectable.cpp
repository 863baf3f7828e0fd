/*
 * Shows pointer interaction on a target graphic by tinting it or swapping its sprite. Pointer
 * events set the hover and press flags, currentState derives the state from them, and ApplyState
 * acts when it differs from the one last shown. Update repeats that check every frame, since a
 * CanvasGroup can change the result without any event here, and then advances a running fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& t) {
    t.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

void SpriteState::Reflect(TypeBuilder<SpriteState>& t) {
    t.Field("highlightedSprite", &SpriteState::highlightedSprite)
        .Field("pressedSprite", &SpriteState::pressedSprite)
        .Field("disabledSprite", &SpriteState::disabledSprite);
}

ENGINE_REGISTER_COMPONENT(Selectable, engine::Component);
void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable_)
        .Field("transition", &Selectable::transition_)
        .Field("targetGraphic", &Selectable::targetGraphic_)
        .Field("colors", &Selectable::colors_)
        .Field("spriteState", &Selectable::spriteState_)
        .Method("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

// Applied at once, so an object that appears does not fade in from an old tint.
void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
    // Without this, a hover or press from before would show again on the next enable.
    pressed_ = hovered_ = false;
    if (Graphic* g = targetGraphic_.get(); g && transition_ == Transition::ColorTint)
        g->SetTint(Color::white());
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // The hover flag stays, so a control switched back on under the pointer returns to
    // Highlighted, not Pressed.
    if (!on) pressed_ = false;
    ApplyState(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // Needs both flags: leaving with the button held shows Normal, and coming back shows Pressed
    // again.
    if (pressed_ && hovered_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState(bool instant) {
    State s = currentState();
    Graphic* g = targetGraphic_.get();
    // Returns before shown_ is recorded, so the state is still applied once a graphic is set.
    if (!g) return;
    if (shownOnce_ && s == shown_ && !instant) return;
    shown_ = s;
    shownOnce_ = true;
    if (transition_ == Transition::ColorTint) {
        Color c = s == State::Disabled      ? colors_.disabledColor
                  : s == State::Pressed     ? colors_.pressedColor
                  : s == State::Highlighted ? colors_.highlightedColor
                                            : colors_.normalColor;
        // The multiplier scales alpha along with the colour channels.
        c = c * Color(colors_.colorMultiplier, colors_.colorMultiplier, colors_.colorMultiplier,
                      colors_.colorMultiplier);
        if (instant || colors_.fadeDuration <= 0) {
            g->SetTint(c);
            fading_ = false;
        } else {
            // Starts from the tint on screen, so a change in the middle of a fade does not jump.
            fadeFrom_ = g->tint();
            fadeTo_ = c;
            fadeTime_ = 0;
            fading_ = true;
        }
    } else if (transition_ == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(g);
        if (!image) return;
        // Taken once, before the first swap, because afterwards the image may hold a state's
        // sprite. It is used for Normal and for states without a sprite of their own.
        if (!haveNormalSprite_) {
            normalSprite_ = image->sprite();
            haveNormalSprite_ = true;
        }
        std::shared_ptr<Sprite> sprite = s == State::Disabled      ? spriteState_.disabledSprite
                                         : s == State::Pressed     ? spriteState_.pressedSprite
                                         : s == State::Highlighted ? spriteState_.highlightedSprite
                                                                   : nullptr;
        image->SetSprite(sprite ? sprite : normalSprite_);
    }
}

void Selectable::Update() {
    ApplyState(false);
    if (fading_) {
        fadeTime_ += Time::unscaledDeltaTime();
        // A duration set to zero during a fade gives 1, which finishes it in this frame.
        float t = colors_.fadeDuration > 0 ? fadeTime_ / colors_.fadeDuration : 1.0f;
        if (Graphic* g = targetGraphic_.get()) g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
        if (t >= 1.0f) fading_ = false;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    // Pressed requires the hover flag, so a press shows even if no enter event came before it.
    hovered_ = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a release always ends the press.
    pressed_ = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyState(false);
}

} // namespace engine::ui
