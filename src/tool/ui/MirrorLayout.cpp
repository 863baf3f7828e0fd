#include "tool/ui/MirrorLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace KTool::UI {

namespace {

engine::ui::TextAnchor Mirrored(engine::ui::TextAnchor a) {
    using A = engine::ui::TextAnchor;
    switch (a) {
    case A::UpperLeft:
        return A::UpperRight;
    case A::MiddleLeft:
        return A::MiddleRight;
    case A::LowerLeft:
        return A::LowerRight;
    case A::UpperRight:
        return A::UpperLeft;
    case A::MiddleRight:
        return A::MiddleLeft;
    case A::LowerRight:
        return A::LowerLeft;
    default:
        return a;
    }
}

void MirrorOne(engine::GameObject* g) {
    if (auto* rect = g->GetComponent<engine::ui::RectTransform>()) {
        const engine::Vec2 min = rect->anchorMin(), max = rect->anchorMax(), pivot = rect->pivot();
        const engine::Vec2 at = rect->anchoredPosition();
        rect->SetAnchors({1.0f - max.x, min.y}, {1.0f - min.x, max.y});
        rect->SetPivot({1.0f - pivot.x, pivot.y});
        rect->SetAnchoredPosition({-at.x, at.y});
    }
    if (auto* text = g->GetComponent<engine::ui::Text>()) text->SetAlignment(Mirrored(text->alignment()));
    if (auto* image = g->GetComponent<engine::ui::Image>())
        if (image->type() == engine::ui::ImageType::Filled &&
            image->fillMethod() == engine::ui::FillMethod::Horizontal)
            image->SetFillOrigin(image->fillOrigin() == 0 ? 1 : 0);
    for (engine::Transform* child : g->transform()->children()) MirrorOne(child->gameObject());
}

} // namespace

void MirrorLayout(engine::GameObject* root) {
    if (!root) return;
    for (engine::Transform* child : root->transform()->children()) MirrorOne(child->gameObject());
}

} // namespace KTool::UI
