#pragma once
// The game's languages; a member's name is also the name of its text resource under "Localize/".
#include <array>

#include "engine/core/FieldCodec.h"

enum class LanguageChoose {
    Arabic = 0,
    Chinese = 1,
    English = 2,
    French = 3,
    German = 4,
    Indonesian = 5,
    Italian = 6,
    Japanese = 7,
    Korean = 8,
    Portuguese = 9,
    Russian = 10,
    Spanish = 11,
    Turkish = 12,
    Vietnamese = 13
};

ENGINE_ENUM_NAMES(LanguageChoose, {"Arabic", LanguageChoose::Arabic}, {"Chinese", LanguageChoose::Chinese},
                  {"English", LanguageChoose::English}, {"French", LanguageChoose::French},
                  {"German", LanguageChoose::German}, {"Indonesian", LanguageChoose::Indonesian},
                  {"Italian", LanguageChoose::Italian}, {"Japanese", LanguageChoose::Japanese},
                  {"Korean", LanguageChoose::Korean}, {"Portuguese", LanguageChoose::Portuguese},
                  {"Russian", LanguageChoose::Russian}, {"Spanish", LanguageChoose::Spanish},
                  {"Turkish", LanguageChoose::Turkish}, {"Vietnamese", LanguageChoose::Vietnamese})

inline constexpr int languageCount = 14;

/// The language tag the text widgets pick fonts and writing direction by.
inline const char* LanguageTag(LanguageChoose language) {
    static const char* const tags[] = {"ar", "zh-cn", "en", "fr", "de", "id", "it",
                                       "ja", "ko",    "pt", "ru", "es", "tr", "vi"};
    int i = static_cast<int>(language);
    return i >= 0 && i < 14 ? tags[i] : "en";
}

/// True for the fourteen members; stored or chosen numbers outside them are not languages.
inline constexpr bool IsLanguage(int value) { return value >= 0 && value < languageCount; }
