/*
 * Keeps one language's texts in a map and answers lookups from it. At start the language comes
 * from the stored preference or else from the device, and LoadLocalizedText fills the map from the
 * XML resource named after it; ChooseLanguage does the same for a later choice and then tells the
 * listeners. language_ has to be set before a load, since a finished load takes the default text
 * tag from it and not from its argument. Lookups do not check isReady, so after a failed load they
 * still answer from whatever the map holds.
 */
#include "localization/LocalizationManager.h"

#include "engine/ui/Text.h"

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Prefs.h"
#include "localization/NotificationCenter.h"
#include "localization/TextCase.h"

ENGINE_REGISTER_COMPONENT(LocalizationManager, engine::Component);

namespace {

// The whole text below a node, as an XML reader's inner text gives it. Walked without recursion: a
// crafted file nested a million deep must not overflow the stack.
void AppendInnerText(const pugi::xml_node& node, std::string& out) {
    // Goes down into elements, then sideways, and climbs when a level has no more siblings. For
    // <a>x<b>y</b>z</a> it takes x, enters b for y, climbs back to b and moves on to z, which
    // gives "xyz". A node without children adds nothing.
    pugi::xml_node at = node.first_child();
    while (at) {
        if (at.type() == pugi::node_pcdata || at.type() == pugi::node_cdata) out += at.value();
        if (at.type() == pugi::node_element && at.first_child()) {
            at = at.first_child();
            continue;
        }
        while (at != node && !at.next_sibling()) at = at.parent();
        // Back at the starting node everything below it has been visited; going on would add the
        // text of the entries that follow.
        if (at == node) break;
        at = at.next_sibling();
    }
}

// Changes ASCII letters only and does not depend on the C locale, so "ID" gives "id" on a Turkish
// device too.
std::string Lowercase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

void LocalizationManager::Awake() {
    PersistentSingleton::Awake();
    if (IsDuplicate()) return;
    language_ = LanguageChoose::English;
    bool stored = false;
    if (engine::Prefs::HasKey(KEY_LANGUAGE)) {
        int value = engine::Prefs::GetInt(KEY_LANGUAGE, -1);
        // A damaged preference is treated as none: the device's language is chosen and stored again.
        if (IsLanguage(value)) {
            language_ = static_cast<LanguageChoose>(value);
            stored = true;
        } else {
            engine::Log::Warning(engine::Str("Localization: the stored language ", value, " is no language"));
        }
    }
    if (!stored) {
        language_ = LanguageOfSystem(engine::Device::SystemLanguage());
        // Storing the device's language settles it: later starts read this number even if the
        // device has changed its language since.
        engine::Prefs::SetInt(KEY_LANGUAGE, static_cast<int>(language_));
    }
    LoadLocalizedText(engine::EnumName(language_));
}

LanguageChoose LocalizationManager::LanguageOfSystem(const engine::Locale& locale) {
    const std::string code = Lowercase(locale.language);
    if (code == "zh") return locale.country.empty() ? LanguageChoose::Chinese : LanguageChoose::English;
    static const std::pair<const char*, LanguageChoose> codes[] = {
        {"ar", LanguageChoose::Arabic},
        {"en", LanguageChoose::English},
        {"fr", LanguageChoose::French},
        {"de", LanguageChoose::German},
        {"id", LanguageChoose::Indonesian},
        {"in", LanguageChoose::Indonesian}, // the older code some systems still report
        {"it", LanguageChoose::Italian},
        {"ja", LanguageChoose::Japanese},
        {"ko", LanguageChoose::Korean},
        {"pt", LanguageChoose::Portuguese},
        {"ru", LanguageChoose::Russian},
        {"es", LanguageChoose::Spanish},
        {"tr", LanguageChoose::Turkish},
        {"vi", LanguageChoose::Vietnamese},
    };
    // The match is on the language code alone, so "de" gives German for any country.
    for (auto& [c, l] : codes)
        if (code == c) return l;
    return LanguageChoose::English;
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    // An entry with empty text is found and returned empty; only an absent key gives
    // missingTextString.
    auto it = localizedText.find(key);
    return it == localizedText.end() ? missingTextString : it->second;
}

std::string LocalizationManager::GetLocalizedValue(Key key) const {
    // The member's name is the lookup key, so it has to equal the XML element's name, case
    // included.
    return GetLocalizedValue(engine::EnumName(key));
}

void LocalizationManager::ChooseLanguage(LanguageChoose language) {
    if (!IsLanguage(static_cast<int>(language))) {
        engine::Log::Warning(engine::Str("Localization: ", static_cast<int>(language), " is no language"));
        return;
    }
    language_ = language;
    engine::Prefs::SetInt(KEY_LANGUAGE, static_cast<int>(language));
    Notification::Data data{{_key_notification_language, engine::EnumName(language)}};
    localizedText.clear();
    LoadLocalizedText(engine::EnumName(language));
    // Posted after the load, so a listener that reads its texts at once gets them from the new
    // table.
    NotificationCenter::DefaultCenter().PostNotification(this, _notification_change_language,
                                                         std::move(data));
}

void LocalizationManager::LoadLocalizedText(const std::string& systemLanguage) {
    // Emptied before anything can fail, so a missing or unreadable resource does not leave the
    // former language's texts in place.
    localizedText = {};
    // The table no longer holds a whole language until this load finishes.
    isReady = false;
    const std::string resource = _resource_folder + systemLanguage;
    std::string error;
    auto asset = engine::Resources::Load<engine::TextAsset>(resource, &error);
    if (!asset) {
        engine::Log::Error("Localization: " + error);
        return;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(asset->text().data(), asset->text().size());
    if (!parsed) {
        engine::Log::Error(engine::Str("Localization: ", resource, ": ", parsed.description(), " at offset ",
                                       parsed.offset));
        return;
    }
    // Element children only: comments and processing instructions are no entries.
    for (pugi::xml_node node : doc.document_element().children()) {
        if (node.type() != pugi::node_element) continue;
        std::string text;
        AppendInnerText(node, text);
        // emplace keeps the first of two equal names: for the entries a, b, a, c the map ends up
        // with a and b.
        if (!localizedText.emplace(node.name(), std::move(text)).second) {
            // Loading stops here: what came before stays, and the language is not ready.
            engine::Log::Error(engine::Str("Localization: ", resource, ": duplicate key \"", node.name(),
                                           "\"; the entries after it are not loaded"));
            return;
        }
    }
    isReady = true;
    engine::ui::Text::SetDefaultLanguage(LanguageTag(language_));
}

std::string LocalizationManager::ToUpper(const std::string& text) const {
    return TextCase::ToUpper(text, IsTurkic());
}

std::string LocalizationManager::ToLower(const std::string& text) const {
    return TextCase::ToLower(text, IsTurkic());
}
