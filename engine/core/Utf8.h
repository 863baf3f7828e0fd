#pragma once
// UTF-8 decoding and encoding: text layout, input fields, case mapping, file reading.
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

/// One decoded character and where it starts in the UTF-8 text.
struct Char {
    char32_t cp;
    int offset;
};

/// Decodes text; malformed bytes become U+FFFD one byte at a time.
std::vector<Char> Decode(std::string_view text);
std::u32string ToUtf32(std::string_view text);
void Append(std::string& out, char32_t cp);
std::string FromUtf32(std::u32string_view text);
/// Number of characters (not bytes).
int Length(std::string_view text);
/// Byte offset of the character before / after the one at offset (clamped to the text).
int Prev(std::string_view text, int offset);
int Next(std::string_view text, int offset);

} // namespace engine::utf8
