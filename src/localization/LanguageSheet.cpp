/*
 * Borrows the shared localization manager to build one label per language: each round loads a
 * table, joins the values of the keys and writes them into a copy of the template. The manager
 * holds one table at a time, so the current language is noted first and its table is loaded again
 * at the end.
 */
#include "localization/LanguageSheet.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "localization/LanguageChoose.h"
#include "localization/LocalizationManager.h"

ENGINE_REGISTER_COMPONENT(LanguageSheet, engine::Component);

namespace {
// Swaps left and right and keeps the height; centred anchors come back unchanged.
engine::ui::TextAnchor Mirrored(engine::ui::TextAnchor a) {
    using A = engine::ui::TextAnchor;
    switch (a) {
    case A::UpperLeft:
        return A::UpperRight;
    case A::MiddleLeft:
        return A::MiddleRight;
    case A::LowerLeft:
        return A::LowerRight;
    case A::UpperRight:
        return A::UpperLeft;
    case A::MiddleRight:
        return A::MiddleLeft;
    case A::LowerRight:
        return A::LowerLeft;
    default:
        return a;
    }
}
} // namespace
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
        // A key that is not in the table, as after a failed load, gives the manager's
        // missingTextString and the sheet goes on.
        for (Key key : keys) line += (line.empty() ? "" : "  ·  ") + manager->GetLocalizedValue(key);
        engine::GameObject* label = engine::Instantiate(labelTemplate.get(), content.get());
        label->SetActive(true);
        if (auto* text = label->GetComponent<engine::ui::Text>()) {
            text->SetLanguage(LanguageTag(language));
            // A right-to-left line starts at the right edge, as its readers expect.
            if (language == LanguageChoose::Arabic) text->SetAlignment(Mirrored(text->alignment()));
            text->SetText(line);
        }
    }
    // Without this the game would go on reading the table of the last language in the loop.
    manager->LoadLocalizedText(engine::EnumName(current));
}
