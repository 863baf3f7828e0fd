/*
 * Flips placements by rewriting component values in place, with no record of the original.
 * MirrorLayout starts at root's children and walks down the tree, and each object it reaches goes
 * through MirrorPlacement, which changes whichever of the handled components it finds.
 */
#include "tool/ui/MirrorLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace KTool::UI {

void MirrorPlacement(engine::GameObject* g) {
    if (!g) return;
    if (auto* r = g->GetComponent<engine::ui::RectTransform>()) {
        const engine::Vec2 min = r->anchorMin(), max = r->anchorMax();
        // The two edges trade places as well as being reflected, which keeps min at or below max:
        // anchors from 0 to 0.3 become 0.7 to 1.
        r->SetAnchors({1.0f - max.x, min.y}, {1.0f - min.x, max.y});
        r->SetPivot({1.0f - r->pivot().x, r->pivot().y});
        r->SetAnchoredPosition({-r->anchoredPosition().x, r->anchoredPosition().y});
    }
    if (auto* text = g->GetComponent<engine::ui::Text>())
        text->SetAlignment(engine::ui::MirroredX(text->alignment()));
    if (auto* grid = g->GetComponent<engine::ui::GridLayoutGroup>()) grid->rightToLeft = !grid->rightToLeft;
    // Only a horizontal filled image has ends to swap here; 1 - origin exchanges 0 and 1.
    if (auto* image = g->GetComponent<engine::ui::Image>();
        image && image->fillMethod() == engine::ui::FillMethod::Horizontal &&
        image->type() == engine::ui::ImageType::Filled)
        image->SetFillOrigin(1 - image->fillOrigin());
}

namespace {

void MirrorTree(engine::GameObject* g) {
    MirrorPlacement(g);
    for (engine::Transform* child : g->transform()->children()) MirrorTree(child->gameObject());
}

} // namespace

void MirrorLayout(engine::GameObject* root) {
    if (!root) return;
    for (engine::Transform* child : root->transform()->children()) MirrorTree(child->gameObject());
}

} // namespace KTool::UI
