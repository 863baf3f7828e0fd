/*
 * Reports the user's languages as SDL lists them, most preferred first, unless an override is set,
 * which then stands as the only entry. When SDL has no list, the result is empty and
 * SystemLanguage returns a default Locale.
 */
#include "engine/platform/Device.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

namespace engine {
namespace {

std::optional<Locale>& Override() {
    static std::optional<Locale> locale;
    return locale;
}

} // namespace

std::vector<Locale> Device::PreferredLocales() {
    if (Override()) return {*Override()};
    std::vector<Locale> out;
    // Works before SDL_Init: on desktop systems SDL reads the locale environment.
    SDL_Locale* list = SDL_GetPreferredLocales();
    // The array ends at an entry whose language is null.
    if (!list) return out;
    for (const SDL_Locale* l = list; l->language; ++l)
        out.push_back(Locale{l->language, l->country ? l->country : ""});
    SDL_free(list);
    return out;
}

Locale Device::SystemLanguage() {
    auto all = PreferredLocales();
    return all.empty() ? Locale{} : all.front();
}

void Device::SetSystemLanguageOverride(std::optional<Locale> locale) { Override() = std::move(locale); }

} // namespace engine
