#include "localization/LanguageSheet.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "localization/LanguageChoose.h"
#include "localization/LocalizationManager.h"

ENGINE_REGISTER_COMPONENT(LanguageSheet, engine::Component);
void LanguageSheet::Reflect(engine::TypeBuilder<LanguageSheet>& t) {
    t.Field("keys", &LanguageSheet::keys)
        .Field("labelTemplate", &LanguageSheet::labelTemplate)
        .Field("content", &LanguageSheet::content);
}

void LanguageSheet::Start() {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager || !labelTemplate || !content) return;
    const LanguageChoose current = manager->language();
    for (int i = 0; i < languageCount; ++i) {
        auto language = static_cast<LanguageChoose>(i);
        // Loading a table does not touch the stored choice.
        manager->LoadLocalizedText(engine::EnumName(language));
        std::string line;
        for (Key key : keys) line += (line.empty() ? "" : "  ·  ") + manager->GetLocalizedValue(key);
        engine::GameObject* label = engine::Instantiate(labelTemplate.get(), content.get());
        label->SetActive(true);
        if (auto* text = label->GetComponent<engine::ui::Text>()) {
            text->SetLanguage(LanguageTag(language));
            text->SetText(line);
        }
    }
    manager->LoadLocalizedText(engine::EnumName(current));
}
