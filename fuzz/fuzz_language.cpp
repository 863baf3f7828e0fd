// A language file through the real loader (the resource Localize/English), then every key looked up and
// put through the case rules the text widgets use.
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "fuzz/FuzzSupport.h"
#include "localization/Key.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    engine::Prefs::SetInt(LocalizationManager::KEY_LANGUAGE, static_cast<int>(LanguageChoose::English));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(fuzz::ScratchRoot() + "/Localize/English.xml", data, size);
    engine::Resources::Unload("Localize/English");
    engine::World world;
    auto* manager = world.CreateGameObject("Localization")->AddComponent<LocalizationManager>();
    for (auto& [name, key] : EngineEnumEntries(static_cast<Key*>(nullptr))) {
        const std::string text = manager->GetLocalizedValue(key);
        (void)TextCase::ToUpper(text, true);
        (void)TextCase::ToLower(text);
        (void)TextCase::ToTitleCase(text);
        try {
            (void)TextCase::FirstToUpper(text);
        } catch (const std::exception&) {
            // An empty text has no first letter; the widget keeps its old text.
        }
    }
    manager->LoadLocalizedText("English"); // a second load replaces the table whole
    return 0;
}
