/*
 * Converts between UTF-8 bytes and code points and steps through text by character. Decode, Next
 * and, through Decode, Length and ToUtf32 share DecodeOne, so they agree on where characters
 * begin, even in malformed text. Offsets are in bytes, not characters.
 */
#include "engine/core/Utf8.h"

#include <algorithm>

namespace engine::utf8 {

namespace {

// Bytes after the lead byte of a character have 10 as their top bits.
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one character at i; returns its length in bytes (at least 1).
int DecodeOne(std::string_view s, size_t i, char32_t& cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A stray continuation byte, an invalid lead or a character cut off by the end becomes U+FFFD
    // and uses up one byte, so decoding always advances.
    if (len == 0 || i + len > s.size()) {
        cp = 0xFFFD;
        return 1;
    }
    if (len == 1) {
        cp = c;
        return 1;
    }
    // The mask drops the length bits of the lead: for E2 82 AC it is 0x0F, leaving 2, and the two
    // following bytes make 0x82, then 0x20AC.
    cp = c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        unsigned char n = static_cast<unsigned char>(s[i + k]);
        if (!Continuation(n)) {
            cp = 0xFFFD;
            // Only the lead is skipped, so the byte that broke the sequence is decoded afresh.
            return 1;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    return len;
}

} // namespace

std::vector<Char> Decode(std::string_view text) {
    std::vector<Char> out;
    // There are never more characters than bytes, so this is enough room.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        int n = DecodeOne(text, i, cp);
        out.push_back({cp, static_cast<int>(i)});
        i += static_cast<size_t>(n);
    }
    return out;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string out;
    for (const Char& c : Decode(text)) out.push_back(c.cp);
    return out;
}

// Picks the shortest form by range, six bits to each following byte: 0x20AC becomes E2 82 AC.
void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string FromUtf32(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) Append(out, c);
    return out;
}

int Length(std::string_view text) { return static_cast<int>(Decode(text).size()); }

int Prev(std::string_view text, int offset) {
    if (offset <= 0) return 0;
    // Starts one byte back and skips continuation bytes: from offset 4 in 61 E2 82 AC it stops at
    // 1.
    int i = std::min(offset, static_cast<int>(text.size())) - 1;
    while (i > 0 && Continuation(static_cast<unsigned char>(text[static_cast<size_t>(i)]))) --i;
    return i;
}

int Next(std::string_view text, int offset) {
    int n = static_cast<int>(text.size());
    if (offset >= n) return n;
    char32_t cp;
    return offset + DecodeOne(text, static_cast<size_t>(std::max(offset, 0)), cp);
}

} // namespace engine::utf8
