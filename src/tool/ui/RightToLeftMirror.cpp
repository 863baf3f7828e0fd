/*
 * Keeps one object's placement in step with the interface language. Awake subscribes to the
 * language change and applies once; each call to Apply compares the language's direction with the
 * mirrored flag and flips only on a difference. Mirror is a plain toggle, so the flag must change
 * with every flip, or the next call would turn the object the wrong way.
 */
#include "tool/ui/RightToLeftMirror.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "localization/LocalizationManager.h"
#include "localization/NotificationCenter.h"
#include "tool/ui/MirrorLayout.h"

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
    // The observer's lambda captures this, so it must not stay registered after the component is
    // gone.
    NotificationCenter::DefaultCenter().RemoveObserver(this,
                                                       LocalizationManager::_notification_change_language);
}

void RightToLeftMirror::Apply() {
    if (IsRightToLeft() == mirrored) return;
    Mirror();
    mirrored = !mirrored;
}

void RightToLeftMirror::Mirror() {
    MirrorPlacement(gameObject());
    if (flip) {
        const engine::Vec3 s = transform()->localScale();
        transform()->SetLocalScale({-s.x, s.y, s.z});
    }
}

} // namespace KTool::UI
