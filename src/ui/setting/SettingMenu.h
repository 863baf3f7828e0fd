#pragma once
// The settings over the home screen: music, sound, vibration and analytics switches, the interface language
// and the version. Every change takes effect and is stored at once.
#include <string>

#include "engine/core/Registry.h"
#include "ui/animation/MenuBase.h"

namespace engine::ui {
class Dropdown;
class Text;
} // namespace engine::ui

namespace Tarnwick::UI::Setting {

class BtnSwitch;

class SettingMenu : public Animation::MenuBase {
public:
    ENGINE_REFLECT(SettingMenu);

    /// The languages' own names, in the order of their values.
    static const char* const _language_names[14];

    void Start() override;
    void Show(float delay = 0.0f) override;
    void OnClick_Home();
    void OnClick_Music();
    void OnClick_Sound();
    void OnClick_Vibration(int value);
    /// The analytics switch: off, nothing about the player is sent.
    void OnClick_Analytics();
    void OnClik_Language();

    engine::Ref<BtnSwitch> btnMusic;
    engine::Ref<BtnSwitch> btnSound;
    engine::Ref<BtnSwitch> btnVibration;
    engine::Ref<BtnSwitch> btnAnalytics;
    engine::Ref<engine::ui::Dropdown> dropdownLanguage;
    engine::Ref<engine::ui::Text> txtVersion;
};

} // namespace Tarnwick::UI::Setting
