/*
 * Exposes the group's settings to data and tells whether an object may respond to input by
 * climbing its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(CanvasGroup, engine::Component);
void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
}

// A single enabled group that is not interactable refuses the whole subtree; disabled groups are
// ignored.
bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const GameObject* g = object; g; g = g->parentObject())
        if (auto* group = g->GetComponent<CanvasGroup>(); group && group->enabled() && !group->interactable())
            return false;
    return true;
}

} // namespace engine::ui
