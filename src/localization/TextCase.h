#pragma once
// Upper, lower and title case for UTF-8 text in the scripts of the game's languages.
#include <string>

/// Simple (one code point to one code point) case mapping for Latin, Greek, Cyrillic and Armenian,
/// which covers every cased script of the game's languages; other scripts have no case and pass through.
/// Turkish rules (i/İ, ı/I) apply when turkic is set.
class TextCase {
public:
    static std::string ToUpper(const std::string& text, bool turkic = false);
    static std::string ToLower(const std::string& text, bool turkic = false);
    /// Title case in the manner of the "en-US" culture: each word starts with a capital and goes on in
    /// lower case, but a word without any lower-case letter (an acronym) is left as it is.
    static std::string ToTitleCase(const std::string& text);
    /// The text in lower case with its first character in upper case; the text must not be empty.
    static std::string FirstToUpper(const std::string& text, bool turkic = false);

    static char32_t UpperOf(char32_t cp, bool turkic = false);
    static char32_t LowerOf(char32_t cp, bool turkic = false);
};
