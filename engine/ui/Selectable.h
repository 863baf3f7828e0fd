#pragma once
// Base of the widgets a player presses: interactable or not, and how that shows (a colour tint or a
// sprite swap on its target graphic) for normal, highlighted, pressed and disabled.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class Transition { None, ColorTint, SpriteSwap };
ENGINE_ENUM_NAMES(Transition, {"None", Transition::None}, {"ColorTint", Transition::ColorTint},
                  {"SpriteSwap", Transition::SpriteSwap})

struct ColorBlock {
    ENGINE_REFLECT(ColorBlock);
    Color normalColor = Color::white();
    Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1);
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float colorMultiplier = 1;
    /// Seconds to blend into a new state's colour (unscaled time: menus work while paused).
    float fadeDuration = 0.1f;
};

struct SpriteState {
    ENGINE_REFLECT(SpriteState);
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    ENGINE_REFLECT(Selectable);
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    /// Interactable, and no canvas group above switches interaction off.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_ && hovered_; }
    State currentState() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
    ColorBlock& colors() { return colors_; }
    SpriteState& spriteState() { return spriteState_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    /// Shows the current state (instantly when asked, else with the colour fade).
    void ApplyState(bool instant);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    SpriteState spriteState_;

private:
    bool pressed_ = false;
    bool hovered_ = false;
    std::shared_ptr<Sprite> normalSprite_;
    bool haveNormalSprite_ = false;
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeTime_ = 0;
    bool fading_ = false;
    State shown_ = State::Normal;
    bool shownOnce_ = false;
};

} // namespace engine::ui
