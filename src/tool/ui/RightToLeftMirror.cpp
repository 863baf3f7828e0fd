#include "tool/ui/RightToLeftMirror.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "localization/LocalizationManager.h"
#include "localization/NotificationCenter.h"

namespace KTool::UI {

ENGINE_REGISTER_COMPONENT(RightToLeftMirror, engine::Component);
void RightToLeftMirror::Reflect(engine::TypeBuilder<RightToLeftMirror>& t) {
    t.Field("flip", &RightToLeftMirror::flip).Field("mirrored", &RightToLeftMirror::mirrored);
}

bool RightToLeftMirror::IsRightToLeft() {
    return engine::ui::IsRtlLanguage(engine::ui::Text::DefaultLanguage());
}

void RightToLeftMirror::Awake() {
    NotificationCenter::DefaultCenter().AddObserver(this, LocalizationManager::_notification_change_language,
                                                    [this](const Notification&) { Apply(); });
    Apply();
}

void RightToLeftMirror::OnDestroy() {
    NotificationCenter::DefaultCenter().RemoveObserver(this,
                                                       LocalizationManager::_notification_change_language);
}

void RightToLeftMirror::Apply() {
    if (IsRightToLeft() == mirrored) return;
    Mirror();
    mirrored = !mirrored;
}

void RightToLeftMirror::Mirror() {
    // Every step is its own inverse, so mirroring twice restores the authored layout.
    if (auto* r = GetComponent<engine::ui::RectTransform>()) {
        const engine::Vec2 min = r->anchorMin(), max = r->anchorMax();
        r->SetAnchors({1.0f - max.x, min.y}, {1.0f - min.x, max.y});
        r->SetPivot({1.0f - r->pivot().x, r->pivot().y});
        r->SetAnchoredPosition({-r->anchoredPosition().x, r->anchoredPosition().y});
    }
    if (auto* text = GetComponent<engine::ui::Text>())
        text->SetAlignment(engine::ui::MirroredX(text->alignment()));
    if (auto* grid = GetComponent<engine::ui::GridLayoutGroup>()) grid->rightToLeft = !grid->rightToLeft;
    if (auto* image = GetComponent<engine::ui::Image>();
        image && image->fillMethod() == engine::ui::FillMethod::Horizontal &&
        image->type() == engine::ui::ImageType::Filled)
        image->SetFillOrigin(1 - image->fillOrigin());
    if (flip) {
        const engine::Vec3 s = transform()->localScale();
        transform()->SetLocalScale({-s.x, s.y, s.z});
    }
}

} // namespace KTool::UI
