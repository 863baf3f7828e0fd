/*
 * Copies the stored settings into the switches and the language list whenever the menu is shown,
 * and writes changes back from the click handlers. The handlers flip nothing themselves: they read
 * the state a switch already holds, so they must run after the switch has toggled. A click that
 * arrives while the menu is not enabled is dropped before any change or sound.
 */
#include "ui/setting/SettingMenu.h"

#include "data/GameSetting.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "localization/LanguageChoose.h"
#include "localization/LocalizationManager.h"
#include "net/NetManager.h"
#include "tool/Version.h"
#include "tool/sound/SoundManager.h"
#include "ui/animation/MenuAnim.h"
#include "ui/setting/BtnSwitch.h"

namespace Tarnwick::UI::Setting {

ENGINE_REGISTER_COMPONENT(SettingMenu, Animation::MenuBase);
void SettingMenu::Reflect(engine::TypeBuilder<SettingMenu>& t) {
    t.Field("btnMusic", &SettingMenu::btnMusic)
        .Field("btnSound", &SettingMenu::btnSound)
        .Field("btnVibration", &SettingMenu::btnVibration)
        .Field("btnAnalytics", &SettingMenu::btnAnalytics)
        .Field("dropdownLanguage", &SettingMenu::dropdownLanguage)
        .Field("txtVersion", &SettingMenu::txtVersion)
        .Method("OnClick_Home", &SettingMenu::OnClick_Home)
        .Method("OnClick_Music", &SettingMenu::OnClick_Music)
        .Method("OnClick_Sound", &SettingMenu::OnClick_Sound)
        .Method("OnClick_Vibration", &SettingMenu::OnClick_Vibration)
        .Method("OnClick_Analytics", &SettingMenu::OnClick_Analytics)
        .Method("OnClik_Language", &SettingMenu::OnClik_Language);
}

// A position here is also the dropdown index, which is cast to and from the language value, so
// reordering the names would select the wrong language. "English" sits at index 2, so picking it
// passes value 2 to ChooseLanguage.
const char* const SettingMenu::_language_names[14] = {
    "العربية", "中文",   "English",   "Français", "Deutsch", "Bahasa Indonesia", "Italiano",
    "日本語",  "한국어", "Português", "Русский",  "Español", "Türkçe",           "Tiếng Việt"};

void SettingMenu::Start() {
    if (txtVersion) txtVersion->SetText(KTool::ApplicationVersion());
    // A list that already has options is left alone, which makes a second call to Start harmless
    // to it.
    if (dropdownLanguage && dropdownLanguage->options().empty())
        dropdownLanguage->SetOptions(
            std::vector<std::string>(std::begin(_language_names), std::end(_language_names)));
}

void SettingMenu::Show(float delay) {
    Init();
    Data::GameSetting* setting = Data::GameSetting::Instance();
    LocalizationManager* loc = LocalizationManager::Instance();
    // Without a settings object there is nowhere to store a change, so these three switches are
    // locked and keep the state they had. The analytics switch is left out because its value comes
    // from NetManager.
    for (BtnSwitch* s : {btnMusic.get(), btnSound.get(), btnVibration.get()})
        if (s) s->SetInteractable(setting != nullptr);
    if (dropdownLanguage) dropdownLanguage->SetInteractable(loc != nullptr);
    if (btnAnalytics) btnAnalytics->SetState(VantorNetWork::NetManager::IsCollectionEnabled());
    if (setting) {
        if (btnMusic) btnMusic->SetState(setting->IsMusic());
        if (btnSound) btnSound->SetState(setting->IsSound());
        if (btnVibration) btnVibration->SetState(setting->IsVibration());
    }
    if (loc && dropdownLanguage) {
        // Show can come before the engine has called Start. The names have to be in the list
        // before an index is selected in it.
        if (dropdownLanguage->options().empty()) Start();
        // Selecting without notifying keeps the mere opening of the menu from counting as a
        // language choice by the player.
        dropdownLanguage->SetValueWithoutNotify(static_cast<int>(loc->language()));
    }
    if (anim) anim->Run(true, delay);
}

void SettingMenu::OnClick_Home() {
    if (!IsEnable()) return;
    Hide();
    PlayClick();
}

void SettingMenu::OnClick_Music() {
    if (!IsEnable()) return;
    if (auto* setting = Data::GameSetting::Instance(); setting && btnMusic)
        setting->SetIsMusic(btnMusic->State());
    // The setting stores "on" while the sound manager takes "mute", hence the negation: a switch
    // at true gives SetIsMute(false). The two objects are checked separately, so either one still
    // gets the change if the other is absent.
    if (auto* sound = KTool::Sound::SoundManager::Instance(); sound && btnMusic)
        sound->SetIsMute(!btnMusic->State());
    PlayClick();
}

void SettingMenu::OnClick_Sound() {
    if (!IsEnable()) return;
    if (auto* setting = Data::GameSetting::Instance(); setting && btnSound)
        setting->SetIsSound(btnSound->State());
    if (auto* sound = KTool::Sound::SoundManager::Instance(); sound && btnSound)
        sound->SetIsSoundMute(!btnSound->State());
    // After the change: switching effects off makes this very click silent.
    PlayClick();
}

// The int argument is ignored; the new value is read from the switch.
void SettingMenu::OnClick_Vibration(int) {
    if (!IsEnable()) return;
    if (auto* setting = Data::GameSetting::Instance(); setting && btnVibration) {
        setting->SetIsVibration(btnVibration->State());
        // Switching it on shows what it does.
        Data::GameSetting::Vibrate();
    }
    PlayClick();
}

void SettingMenu::OnClick_Analytics() {
    if (!IsEnable()) return;
    if (btnAnalytics) VantorNetWork::NetManager::SetCollectionEnabled(btnAnalytics->State());
    PlayClick();
}

void SettingMenu::OnClik_Language() {
    if (!IsEnable()) return;
    if (auto* loc = LocalizationManager::Instance(); loc && dropdownLanguage)
        loc->ChooseLanguage(static_cast<LanguageChoose>(dropdownLanguage->value()));
    PlayClick();
}

} // namespace Tarnwick::UI::Setting
