#pragma once
// Fades a whole subtree and switches its pointer input on or off (popups that fade in, locked panels).
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    ENGINE_REFLECT(CanvasGroup);
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    /// Off: the widgets below look normal but do not respond.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    /// Off: pointer events pass through the subtree to whatever lies beneath.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

    /// Whether every enabled group at or above the object lets its widgets respond.
    static bool AllowsInteraction(const GameObject* object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

} // namespace engine::ui
