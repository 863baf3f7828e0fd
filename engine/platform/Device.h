#pragma once
// Facts about the device the game runs on: the user's preferred languages.
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A language as the system reports it: ISO 639 language code ("pt") and ISO 3166 country code
/// ("BR", empty when the system gives none).
struct Locale {
    std::string language;
    std::string country;
    bool operator==(const Locale&) const = default;
};

class Device {
public:
    /// The user's languages, most preferred first (empty when the system tells nothing).
    static std::vector<Locale> PreferredLocales();
    /// The most preferred language; an empty Locale when unknown.
    static Locale SystemLanguage();
    /// Makes SystemLanguage and PreferredLocales answer this instead of asking the system (tests);
    /// nullopt asks the system again.
    static void SetSystemLanguageOverride(std::optional<Locale> locale);
};

} // namespace engine
