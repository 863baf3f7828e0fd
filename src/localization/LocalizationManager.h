#pragma once
// Chooses the interface language, loads its texts from "Localize/<Language>" and answers lookups by key.
#include <string>
#include <unordered_map>

#include "engine/core/Registry.h"
#include "engine/platform/Device.h"
#include "localization/Key.h"
#include "localization/LanguageChoose.h"
#include "tool/PersistentSingleton.h"

class LocalizationManager : public KTool::PersistentSingleton<LocalizationManager> {
public:
    /// The stored preference holding the chosen language as its LanguageChoose value.
    static constexpr const char* KEY_LANGUAGE = "Language";
    static constexpr const char* _notification_change_language = "ChangeLanguage";
    static constexpr const char* _key_notification_language = "LG";
    static constexpr const char* _resource_folder = "Localize/";

    /// The live manager, or null; never creates one.
    static LocalizationManager* Instance() { return Registered(); }

    /// Start-up: the stored language, or on the first run the device's, then its texts.
    void Awake() override;

    /// The text of a key name in the current language, or missingTextString.
    std::string GetLocalizedValue(const std::string& key) const;
    std::string GetLocalizedValue(Key key) const;
    /// Switches language, stores the choice, reloads the texts and posts "ChangeLanguage".
    /// A value that is no language is refused.
    void ChooseLanguage(LanguageChoose language);
    bool GetIsReady() const { return isReady; }
    /// Loads the resource named after a LanguageChoose member into a new table.
    void LoadLocalizedText(const std::string& systemLanguage);

    LanguageChoose language() const { return language_; }
    size_t EntryCount() const { return localizedText.size(); }

    /// The language a device language maps to on the first run; reported simplified or traditional
    /// Chinese (a country is given) and every language without texts of its own map to English.
    static LanguageChoose LanguageOfSystem(const engine::Locale& locale);
    /// Upper and lower case by the rules of the current language (Turkish dotted and dotless i).
    std::string ToUpper(const std::string& text) const;
    std::string ToLower(const std::string& text) const;
    bool IsTurkic() const { return language_ == LanguageChoose::Turkish; }

    std::string missingTextString = "Localized text not found";

private:
    std::unordered_map<std::string, std::string> localizedText;
    bool isReady = false;
    LanguageChoose language_ = LanguageChoose::English;
};
