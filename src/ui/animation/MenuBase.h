#pragma once
// What every menu and popup shares: one-time Init, Show(delay)/Hide on its MenuAnim, IsEnable (shown and
// not hiding), and the click sound. Button handlers start with `if (!IsEnable()) return;`.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace Tarnwick::UI::Sound {
class UiSound;
}

namespace Tarnwick::UI::Animation {

class MenuAnim;

class MenuBase : public engine::Component {
public:
    ENGINE_REFLECT(MenuBase);
    /// True when the menu has its animation and that animation is shown (or showing).
    bool IsEnable() const;
    /// Prepares the contents (OnShow) and runs the show animation after delay seconds.
    virtual void Show(float delay = 0.0f);
    /// Runs the hide animation at once.
    virtual void Hide();
    MenuAnim* Anim();
    void Awake() override { Init(); }

protected:
    /// Runs once: takes the MenuAnim of this object, then OnInit.
    void Init();
    virtual void OnInit() {}
    /// Fills texts and pictures just before the show animation starts.
    virtual void OnShow() {}
    void PlayClick() const;

    engine::Ref<Sound::UiSound> uiSound;
    engine::Ref<MenuAnim> anim;
    bool isInit = false;
};

} // namespace Tarnwick::UI::Animation
