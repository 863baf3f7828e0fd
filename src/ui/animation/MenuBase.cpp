/*
 * Puts one-time setup in front of showing and hiding: Show, Hide and Anim each go through Init, so
 * they work even before Awake.
 */
#include "ui/animation/MenuBase.h"

#include "ui/animation/MenuAnim.h"
#include "ui/sound/UiSound.h"

namespace Tarnwick::UI::Animation {
ENGINE_REGISTER_COMPONENT(MenuBase, engine::Component);
void MenuBase::Reflect(engine::TypeBuilder<MenuBase>& t) { t.Field("uiSound", &MenuBase::uiSound); }

void MenuBase::Init() {
    if (isInit) return;
    // Set before OnInit runs, so an override that calls Anim() or Show() doesn't start Init again.
    isInit = true;
    if (!anim) anim = GetComponent<MenuAnim>();
    OnInit();
}

MenuAnim* MenuBase::Anim() {
    Init();
    return anim.get();
}

bool MenuBase::IsEnable() const { return anim && anim->IsShow(); }

void MenuBase::Show(float delay) {
    Init();
    OnShow();
    if (anim) anim->Run(true, delay);
}

void MenuBase::Hide() {
    Init();
    if (anim) anim->Run(false, 0.0f);
}

void MenuBase::PlayClick() const {
    if (uiSound) uiSound->OnButtonClick();
}
} // namespace Tarnwick::UI::Animation
