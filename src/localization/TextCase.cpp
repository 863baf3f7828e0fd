/*
 * Changes the case of UTF-8 text by decoding it to code points, mapping each through small tables
 * and encoding the result. A byte that Decode refuses travels as a value from 0xDC80 to 0xDCFF,
 * which Encode turns back into that byte. ToUpper and ToLower treat code points one by one, while
 * ToTitleCase decodes the whole text first because it must look through a word before it can write
 * it.
 */
#include "localization/TextCase.h"

#include <vector>

#include "engine/core/Utf8.h"

namespace {

// Decodes one code point at i and advances i; malformed bytes come back as themselves, one at a time,
// so text of any quality passes through unharmed.
char32_t Decode(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The lead byte's top bits give the number of continuation bytes: 0xC3 takes one, 0xE2 two,
    // 0xF0 three. A stray continuation byte such as 0x80 gets -1.
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    const char32_t raw = 0xDC00 + c; // a lone surrogate value marks a raw byte
    // The last continuation byte must lie inside the string, so a sequence cut off at the end
    // becomes raw bytes instead of being read past the end.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return raw;
    }
    // The mask leaves the lead byte's payload: 0x1F, 0x0F or 0x07. For the bytes C3 A9 that is 3,
    // and (3 << 6) | 0x29 gives 0xE9, é.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cc & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the next call starts at the byte that broke the
            // sequence: C3 41 yields a raw C3, then "A".
            ++i;
            return raw;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Encoded surrogates must be refused to keep the raw-byte markers unambiguous: ED B2 80 would
    // otherwise decode to 0xDC80 and be written back as the single byte 80.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return raw;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

void Encode(std::string& out, char32_t cp) {
    if (cp >= 0xDC80 && cp <= 0xDCFF) { // a raw byte kept from malformed input
        out += static_cast<char>(cp - 0xDC00);
    } else {
        engine::utf8::Append(out, cp);
    }
}

// Ranges where upper and lower case alternate: the first of each pair is upper when evenUpper.
struct PairRange {
    char32_t first, last;
    bool evenUpper;
};
// 0x0130 and 0x0131, the Turkish İ and ı, are left out on purpose: they are no pair, and Upper and
// Lower handle them directly.
constexpr PairRange pairRanges[] = {
    {0x0100, 0x012F, true},  {0x0132, 0x0137, true},  {0x0139, 0x0148, false}, {0x014A, 0x0177, true},
    {0x0179, 0x017E, false}, {0x0182, 0x0185, true},  {0x01A0, 0x01A5, true},  {0x01CD, 0x01DC, false},
    {0x01DE, 0x01EF, true},  {0x01F8, 0x021F, true},  {0x0222, 0x0233, true},  {0x0460, 0x0481, true},
    {0x048A, 0x04BF, true},  {0x04C1, 0x04CE, false}, {0x04D0, 0x052F, true},  {0x1E00, 0x1E95, true},
    {0x1EA0, 0x1EFF, true},
};

// Ranges where a block of capitals maps onto a block of small letters at a fixed distance.
struct ShiftRange {
    char32_t upperFirst, upperLast;
    char32_t lowerFirst;
};
constexpr ShiftRange shiftRanges[] = {
    {0x0041, 0x005A, 0x0061}, {0x00C0, 0x00D6, 0x00E0}, {0x00D8, 0x00DE, 0x00F8}, {0x0391, 0x03A1, 0x03B1},
    {0x03A3, 0x03AB, 0x03C3}, {0x0388, 0x038A, 0x03AD}, {0x0410, 0x042F, 0x0430}, {0x0400, 0x040F, 0x0450},
    {0x0531, 0x0556, 0x0561}, {0xFF21, 0xFF3A, 0xFF41},
};

// Single pairs that fit no range.
struct Single {
    char32_t upper, lower;
};
constexpr Single singles[] = {
    {0x0178, 0x00FF}, {0x01AF, 0x01B0}, {0x0386, 0x03AC}, {0x038C, 0x03CC},
    {0x038E, 0x03CD}, {0x038F, 0x03CE}, {0x04C0, 0x04CF}, {0x1E9E, 0x00DF},
};

char32_t Upper(char32_t cp, bool turkic) {
    // This must come before the tables, whose first shift range would turn i into a plain I.
    if (turkic && cp == U'i') return 0x0130;
    if (cp == 0x0131) return U'I';
    if (cp == 0x017F) return U'S';
    // Final sigma shares the capital Σ with the ordinary sigma, so the way back through Lower
    // gives 0x03C3.
    if (cp == 0x03C2) return 0x03A3;
    for (auto& r : shiftRanges)
        if (cp >= r.lowerFirst && cp <= r.lowerFirst + (r.upperLast - r.upperFirst))
            return cp - r.lowerFirst + r.upperFirst;
    // A code point whose parity is not that of the capitals is the small letter, one above its
    // capital: 0x0101 gives 0x0100, and 0x013A, where capitals are odd, gives 0x0139.
    for (auto& r : pairRanges)
        if (cp >= r.first && cp <= r.last && ((cp % 2 == 0) != r.evenUpper)) return cp - 1;
    for (auto& s : singles)
        if (cp == s.lower && s.upper != 0x1E9E) return s.upper; // ß stays ß in upper case
    return cp;
}

char32_t Lower(char32_t cp, bool turkic) {
    if (turkic && cp == U'I') return 0x0131;
    // Outside Turkish, too, İ becomes a plain i, which keeps the mapping one to one.
    if (cp == 0x0130) return U'i';
    for (auto& r : shiftRanges)
        if (cp >= r.upperFirst && cp <= r.upperLast) return cp - r.upperFirst + r.lowerFirst;
    for (auto& r : pairRanges)
        if (cp >= r.first && cp <= r.last && ((cp % 2 == 0) == r.evenUpper) && cp + 1 <= r.last)
            return cp + 1;
    for (auto& s : singles)
        if (cp == s.upper) return s.lower;
    return cp;
}

// ß needs naming because Upper leaves it unchanged.
bool IsLowerLetter(char32_t cp) { return Upper(cp, false) != cp || cp == 0x00DF; }

bool IsWordSeparator(char32_t cp) {
    if (cp < 0x80) return !((cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'));
    if (cp >= 0xDC80 && cp <= 0xDCFF) return true; // raw bytes
    if (cp >= 0x80 && cp <= 0xBF)
        return cp != 0xAA && cp != 0xB5 && cp != 0xBA && cp != 0xB2 && cp != 0xB3 && cp != 0xB9;
    if (cp == 0xD7 || cp == 0xF7) return true;
    if (cp == 0x060C || cp == 0x061B || cp == 0x061F || (cp >= 0x066A && cp <= 0x066D) || cp == 0x06D4)
        return true;
    if (cp >= 0x2000 && cp <= 0x2BFF) return true; // punctuation, currency, arrows, symbols
    if (cp >= 0x3000 && cp <= 0x3003) return true;
    if (cp >= 0x3008 && cp <= 0x3020) return true;
    if (cp == 0x30FB) return true;
    if ((cp >= 0xFF01 && cp <= 0xFF0F) || (cp >= 0xFF1A && cp <= 0xFF20) || (cp >= 0xFF3B && cp <= 0xFF40) ||
        (cp >= 0xFF5B && cp <= 0xFF65))
        return true;
    return false;
}

// Tells whether a code point can start a word. Digits and combining marks are neither letters nor
// separators, so they continue a word without starting one: "a1b" becomes "A1b", but "3d" becomes
// "3D".
bool IsLetter(char32_t cp) {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
    if (IsWordSeparator(cp)) return false;
    if (cp >= 0x0300 && cp <= 0x036F) return false; // combining marks belong to a word but start none
    if (cp >= 0x0660 && cp <= 0x0669) return false; // Arabic-Indic digits
    if (cp >= 0xFF10 && cp <= 0xFF19) return false;
    return cp != 0xB2 && cp != 0xB3 && cp != 0xB9;
}

template <typename Fn>
std::string MapEach(const std::string& text, Fn fn) {
    std::string out;
    out.reserve(text.size());
    // Decode moves i forward by at least one byte, so the loop ends even on malformed input.
    for (size_t i = 0; i < text.size();) Encode(out, fn(Decode(text, i)));
    return out;
}

} // namespace

char32_t TextCase::UpperOf(char32_t cp, bool turkic) { return Upper(cp, turkic); }
char32_t TextCase::LowerOf(char32_t cp, bool turkic) { return Lower(cp, turkic); }

std::string TextCase::ToUpper(const std::string& text, bool turkic) {
    return MapEach(text, [turkic](char32_t cp) { return Upper(cp, turkic); });
}

std::string TextCase::ToLower(const std::string& text, bool turkic) {
    return MapEach(text, [turkic](char32_t cp) { return Lower(cp, turkic); });
}

std::string TextCase::FirstToUpper(const std::string& text, bool turkic) {
    std::string lower = ToLower(text, turkic);
    if (lower.empty()) return lower;
    size_t i = 0;
    char32_t first = Decode(lower, i);
    std::string out;
    Encode(out, Upper(first, turkic));
    // Decode left i just behind the first code point, so the rest is appended as it is, however
    // many bytes that first one took.
    out.append(lower, i, std::string::npos);
    return out;
}

std::string TextCase::ToTitleCase(const std::string& text) {
    std::vector<char32_t> cps;
    for (size_t i = 0; i < text.size();) cps.push_back(Decode(text, i));
    std::string out;
    out.reserve(text.size());
    // Writes the held-back part of a word, lowered only if the word has a small letter: "hELLO"
    // becomes "Hello", while "USA" stays.
    auto flush = [&](size_t from, size_t to, bool lower) {
        for (size_t k = from; k < to; ++k) Encode(out, lower ? Lower(cps[k], false) : cps[k]);
    };
    for (size_t i = 0; i < cps.size();) {
        if (!IsLetter(cps[i])) {
            Encode(out, cps[i++]);
            continue;
        }
        bool hasLower = IsLowerLetter(cps[i]);
        Encode(out, Upper(cps[i], false));
        size_t start = ++i;
        while (i < cps.size()) {
            char32_t cp = cps[i];
            if (IsLetter(cp)) {
                if (IsLowerLetter(cp)) hasLower = true;
                ++i;
            } else if (cp == U'\'' || cp == 0x2019) {
                // An apostrophe stays inside the word ("don't"), and what follows it is lower case.
                ++i;
                flush(start, i, hasLower);
                start = i;
                // Setting this lowers the part after the apostrophe even in a word of capitals:
                // "DON'T" becomes "DON't".
                hasLower = true;
            } else if (!IsWordSeparator(cp)) {
                ++i;
            } else {
                // The separator is not consumed; the outer loop copies it unchanged.
                break;
            }
        }
        flush(start, i, hasLower);
    }
    return out;
}
