/*
 * Turns a localization key into finished text and keeps it current. Start picks the sink, and
 * Refresh subscribes to the language notification and does a first lookup; later posts come back
 * through ChangeLanguage. Both ways end in SetLanguage, which looks the key up, applies case, adds
 * decorations, stores the result in text_ and hands it to the sink. While no LocalizationManager
 * exists, SetLanguage changes nothing.
 */
#include "localization/LocalizedText.h"

#include "engine/ui/Text.h"

#include <stdexcept>

#include "localization/LocalizationManager.h"
#include "localization/NotificationCenter.h"
#include "localization/TextCase.h"

ENGINE_REGISTER_COMPONENT(LocalizedText, engine::Component);

void LocalizedText::Reflect(engine::TypeBuilder<LocalizedText>& t) {
    t.Field("isNotLocalize", &LocalizedText::isNotLocalize)
        .Field("key", &LocalizedText::key)
        .Field("isUpper", &LocalizedText::isUpper)
        .Field("isLower", &LocalizedText::isLower)
        .Field("isUpperFrChar", &LocalizedText::isUpperFrChar)
        .Field("isUpperAllFrChar", &LocalizedText::isUpperAllFrChar)
        .Field("isHaveSpecial", &LocalizedText::isHaveSpecial)
        .Field("isHaveSpecial2", &LocalizedText::isHaveSpecial2)
        .Field("isHaveSpecial3", &LocalizedText::isHaveSpecial3)
        .Field("isHaveSpecial4", &LocalizedText::isHaveSpecial4)
        .Field("isHaveSpecial5", &LocalizedText::isHaveSpecial5)
        .Field("isHaveNumber", &LocalizedText::isHaveNumber)
        .Field("numberAdd", &LocalizedText::numberAdd);
}

void LocalizedText::SetTextSink(TextSink sink) {
    sink_ = std::move(sink);
    if (sink_ && !text_.empty()) sink_(text_);
}

// A sink given through SetTextSink before this point wins over the widget. Text that OnEnable
// produced while no sink was set sits in text_ until Refresh delivers it anew.
void LocalizedText::Start() {
    // Beside a text widget the text goes straight into it.
    if (!sink_)
        if (auto* label = GetComponent<engine::ui::Text>()) {
            engine::Ref<engine::ui::Text> target = label;
            // The sink captures a Ref and tests it on each call, because the widget may be gone
            // while this component still holds the lambda.
            sink_ = [target](const std::string& s) {
                if (target) target->SetText(s);
            };
        }
    Refresh();
}

void LocalizedText::OnEnable() { Refresh(); }

void LocalizedText::Refresh() {
    if (isNotLocalize) return;
    // Start and OnEnable both come through here; the repeat is harmless because AddObserver
    // ignores a pair of observer and name it already has.
    NotificationCenter::DefaultCenter().AddObserver(this, LocalizationManager::_notification_change_language,
                                                    [this](const Notification& n) { ChangeLanguage(n); });
    SetLanguage(engine::EnumName(key));
}

void LocalizedText::ChangeLanguage(const Notification&) { SetLanguage(engine::EnumName(key)); }

std::string LocalizedText::FirstLetterToUpperCase(const std::string& s) {
    // SetLanguage catches this and keeps the old text; SetText catches it and returns the plain
    // text.
    if (s.empty()) throw std::invalid_argument(_error_no_first_letter);
    const LocalizationManager* manager = LocalizationManager::Instance();
    return TextCase::FirstToUpper(s, manager && manager->IsTurkic());
}

std::string LocalizedText::ApplyCase(std::string text) const {
    const LocalizationManager* manager = LocalizationManager::Instance();
    const bool turkic = manager && manager->IsTurkic();
    // The flags act in sequence, so a later one works on the earlier result: with isUpper and
    // isLower, "Play" becomes "PLAY", then "play".
    if (isUpper) text = TextCase::ToUpper(text, turkic);
    if (isLower) text = TextCase::ToLower(text, turkic);
    if (isUpperFrChar) text = FirstLetterToUpperCase(text);
    if (isUpperAllFrChar) text = TextCase::ToTitleCase(text);
    return text;
}

void LocalizedText::SetLanguage(const std::string& keyName) {
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return;
    try {
        std::string text = ApplyCase(manager->GetLocalizedValue(keyName));
        // Order matters: "Level" with isHaveSpecial, isHaveSpecial4 and numberAdd 3 ends as "<<
        // Level: >> 3".
        if (isHaveSpecial) text += ":";
        if (isHaveSpecial2) text += "...";
        if (isHaveSpecial3) text += ">>";
        if (isHaveSpecial4) text = "<< " + text + " >>";
        if (isHaveSpecial5) text = "- " + text;
        if (isHaveNumber) {
            // Appended piece by piece: " " + std::to_string(...) trips GCC 12's false -Wrestrict in Release.
            text += ' ';
            text += std::to_string(numberAdd);
        }
        text_ = std::move(text);
        if (sink_) sink_(text_);
    } catch (const std::exception&) {
        // The widget keeps its previous text, and nothing is reported.
    }
}

std::string LocalizedText::SetText(const std::string& keyName) const {
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return {};
    // The lookup stands outside the try, so only a failure in decorating falls back to the plain
    // text.
    std::string text = manager->GetLocalizedValue(keyName);
    try {
        std::string decorated = ApplyCase(text);
        if (isHaveSpecial) decorated += ":";
        return decorated;
    } catch (const std::exception&) {
        return text;
    }
}
