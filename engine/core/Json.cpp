/*
 * Turns JSON text into a Json tree, or into an empty optional with an error message. ParseJson
 * first tries FastParser, a recursive descent over the text in which Value picks a reader by the
 * first character and Object and Array call back into it. Open containers share two stacks,
 * members_ and items_, and each moves its own tail into the tree when it closes. When the fast
 * attempt fails, its partial result is dropped, TooDeep checks the nesting, and the library parses
 * the text from the start.
 */
#include "engine/core/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Nesting depth outside strings, counted before the library's parser sees the text: that parser copes
// with any depth, but every later walk of the tree recurses. Returns the offset where maxDepth is passed.
std::optional<size_t> TooDeep(std::string_view text, int maxDepth) {
    // With maxDepth 2 the text "[[[" returns 2, the offset of the third bracket. Siblings do not
    // add up, since each closing bracket lowers the count again.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and the brackets behind it stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// "[json.exception.parse_error.101] parse error at line 1, ..." without the library's prefix.
std::string Reason(const nlohmann::json::exception& e) {
    std::string_view what = e.what();
    if (!what.empty() && what.front() == '[') {
        size_t close = what.find("] ");
        if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    return std::string(what);
}

// Builds the same tree as nlohmann's parser for well-formed text, without its per-character token
// buffer and its linear duplicate-key search on every insert (the bulk of loading a scene). It gives up
// on anything it is not sure of: broken text, duplicate keys, numbers beyond a double. The caller then
// parses with nlohmann, so the tree and the error for those stay exactly the library's.
class FastParser {
public:
    // Only pointers into the text are kept, so it must outlive the parser.
    FastParser(std::string_view text, int maxDepth)
        : p_(text.data()), end_(text.data() + text.size()), depthLeft_(maxDepth) {}

    // True only when one value spans the whole text apart from surrounding whitespace. After
    // false, out may hold a partial value and the stacks are not unwound, so the parser must not
    // be used again.
    bool Parse(Json& out) {
        // A UTF-8 byte order mark at the very start is skipped.
        if (end_ - p_ >= 3 && p_[0] == '\xEF' && p_[1] == '\xBB' && p_[2] == '\xBF') p_ += 3;
        SkipSpace();
        if (!Value(out)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    using Member = std::pair<std::string, Json>;
    using Members = Json::object_t::Container;

    const char* p_;
    const char* end_;
    int depthLeft_;               // nesting still allowed; deeper text is left to TooDeep's message
    std::vector<Member> members_; // open objects' members, innermost last
    std::vector<Json> items_;     // open arrays' items, innermost last

    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Literal(std::string_view word) {
        // The length is tested first, so a word cut off by the end of the text is refused without
        // reading past it.
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    // Expects leading whitespace to be skipped already. Any character that opens no other kind of
    // value goes to Number, which refuses whatever is not a number.
    bool Value(Json& out) {
        if (p_ == end_) return false;
        switch (*p_) {
        case '{':
            return Object(out);
        case '[':
            return Array(out);
        case '"': {
            std::string s;
            if (!String(s)) return false;
            out = Json(std::move(s));
            return true;
        }
        case 't':
            // Set before the word is checked, which is harmless because a false return makes the
            // callers give up the whole tree.
            out = true;
            return Literal("true");
        case 'f':
            out = false;
            return Literal("false");
        case 'n':
            out = nullptr;
            return Literal("null");
        default:
            return Number(out);
        }
    }

    bool Object(Json& out) {
        // With maxDepth 1, {"a":{}} takes the count to 0 at the outer brace and to -1 at the inner
        // one, which is refused, the same point at which TooDeep would stop.
        if (--depthLeft_ < 0) return false;
        ++p_; // '{'
        // Marks where this object's members begin. A member is pushed only after its value is
        // complete, and nested objects have removed theirs by then, so the range from here to the
        // top holds this object's members alone. An index stays valid when the vector reallocates.
        const size_t first = members_.size();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
        } else {
            for (;;) {
                SkipSpace();
                Member m;
                // A key is required after each comma too, so a trailing comma before the closing
                // brace fails here.
                if (p_ == end_ || *p_ != '"' || !String(m.first)) return false;
                SkipSpace();
                if (p_ == end_ || *p_ != ':') return false;
                ++p_;
                SkipSpace();
                if (!Value(m.second)) return false;
                members_.push_back(std::move(m));
                SkipSpace();
                if (p_ == end_) return false;
                if (*p_ == ',') {
                    ++p_;
                    continue;
                }
                if (*p_ != '}') return false;
                ++p_;
                break;
            }
        }
        const size_t count = members_.size() - first;
        if (HasDuplicate(first, count)) return false;
        out = Json(Json::value_t::object);
        // Appending to the underlying container keeps the order of the text and bypasses the map's
        // own key search. That is correct only because HasDuplicate has already ruled out repeated
        // keys.
        Members& into = out.get_ref<Json::object_t&>();
        into.reserve(count);
        for (size_t i = first; i < members_.size(); ++i)
            into.emplace_back(std::move(members_[i].first), std::move(members_[i].second));
        // Drops the moved-from entries, so the enclosing object finds its own members on top
        // again.
        members_.resize(first);
        // The level is given back on close, so [{},{}] needs a depth of 2, not 3.
        ++depthLeft_;
        return true;
    }

    bool HasDuplicate(size_t first, size_t count) const {
        if (count < 2) return false;
        // Up to 24 keys are compared pairwise, at most 276 comparisons and no allocation. Larger
        // objects sort views of the keys, which puts equal ones side by side; the views stay valid
        // because members_ does not change meanwhile.
        if (count <= 24) {
            for (size_t i = first + 1; i < first + count; ++i)
                for (size_t j = first; j < i; ++j)
                    if (members_[i].first == members_[j].first) return true;
            return false;
        }
        std::vector<std::string_view> keys;
        keys.reserve(count);
        for (size_t i = first; i < first + count; ++i) keys.emplace_back(members_[i].first);
        std::sort(keys.begin(), keys.end());
        return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
    }

    bool Array(Json& out) {
        if (--depthLeft_ < 0) return false;
        ++p_; // '['
        // Same scheme as in Object: nested arrays push and remove their items above this index
        // before the item containing them is pushed.
        const size_t first = items_.size();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
        } else {
            for (;;) {
                SkipSpace();
                Json item;
                // After a trailing comma, as in [1,], Value meets the closing bracket, hands it to
                // Number and fails.
                if (!Value(item)) return false;
                items_.push_back(std::move(item));
                SkipSpace();
                if (p_ == end_) return false;
                if (*p_ == ',') {
                    ++p_;
                    continue;
                }
                if (*p_ != ']') return false;
                ++p_;
                break;
            }
        }
        out = Json(Json::value_t::array);
        Json::array_t& into = out.get_ref<Json::array_t&>();
        into.reserve(items_.size() - first);
        for (size_t i = first; i < items_.size(); ++i) into.push_back(std::move(items_[i]));
        items_.resize(first);
        ++depthLeft_;
        return true;
    }

    static bool Continuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

    // Four hex digits after "\u".
    bool Hex4(unsigned& code) {
        // Checked once for all four digits, so the loop can read without testing for the end.
        if (end_ - p_ < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            unsigned d;
            if (c >= '0' && c <= '9')
                d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                d = static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
            // Each digit shifts the earlier ones up by four bits: "00e9" gives 0, 0, 14 and then
            // 14 * 16 + 9 = 233.
            code = code * 16 + d;
        }
        return true;
    }

    // Expects a code point up to 0x10FFFF that is no surrogate, which String ensures. The lead
    // byte carries the length and the top bits, and each later byte six more: 0xE9 becomes 0xC3
    // 0xA9, and 0x20AC becomes 0xE2 0x82 0xAC.
    static void AppendUtf8(std::string& s, unsigned code) {
        if (code < 0x80) {
            s += static_cast<char>(code);
        } else if (code < 0x800) {
            s += static_cast<char>(0xC0 | (code >> 6));
            s += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            s += static_cast<char>(0xE0 | (code >> 12));
            s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (code >> 18));
            s += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // A well-formed UTF-8 sequence of two to four bytes starting at p_ (the same ranges the library
    // accepts); appends it and moves past it.
    bool Utf8(std::string& s) {
        const auto* u = reinterpret_cast<const unsigned char*>(p_);
        const size_t left = static_cast<size_t>(end_ - p_);
        // The caller has already seen a byte of 0x80 or above here, so reading the first one is
        // within the text.
        const unsigned char b = u[0];
        size_t n;
        unsigned char lo = 0x80, hi = 0xBF; // range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            n = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 3;
            // The narrowed second byte rules out overlong forms after 0xE0 and 0xF0, surrogates
            // after 0xED, and code points above 0x10FFFF after 0xF4. Lead bytes 0xC0 and 0xC1
            // could only start overlong forms and match no branch.
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 4;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // The length comes first in the test, so a sequence cut off by the end of the text is
        // never read beyond it.
        if (left < n || u[1] < lo || u[1] > hi) return false;
        for (size_t i = 2; i < n; ++i)
            if (!Continuation(u[i])) return false;
        s.append(p_, n);
        p_ += n;
        return true;
    }

    // Starts on the opening quote and ends just past the closing one, appending the decoded text
    // to s. Running out of text before the closing quote is a failure.
    bool String(std::string& s) {
        ++p_; // opening quote
        for (;;) {
            // Plain printable ASCII in one piece.
            const char* run = p_;
            while (p_ != end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
                ++p_;
            }
            s.append(run, static_cast<size_t>(p_ - run));
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            // JSON allows control characters in a string only as escapes, so a raw newline or tab
            // is refused.
            if (c < 0x20) return false;
            if (c >= 0x80) {
                if (!Utf8(s)) return false;
                continue;
            }
            // Backslash.
            ++p_;
            if (p_ == end_) return false;
            switch (*p_++) {
            case '"':
                s += '"';
                break;
            case '\\':
                s += '\\';
                break;
            case '/':
                s += '/';
                break;
            case 'b':
                s += '\b';
                break;
            case 'f':
                s += '\f';
                break;
            case 'n':
                s += '\n';
                break;
            case 'r':
                s += '\r';
                break;
            case 't':
                s += '\t';
                break;
            case 'u': {
                unsigned code;
                if (!Hex4(code)) return false;
                // A low surrogate is valid only as the second half of a pair, which the next
                // branch consumes whole.
                if (code >= 0xDC00 && code <= 0xDFFF) return false;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    unsigned low;
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                    p_ += 2;
                    if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(s, code);
                break;
            }
            default:
                return false;
            }
        }
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // The library's grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?; integers that fit 64 bits
    // stay integers (unsigned unless negative), the rest become doubles.
    bool Number(Json& out) {
        // Keeps the start of the token, sign included, because the grammar is checked first and
        // the conversions below then read the same characters again.
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        // Nothing more is taken after a leading zero, so in "01" the 1 is left over and the caller
        // refuses it as neither a separator nor an end.
        if (*p_ == '0') {
            ++p_;
        } else if (Digit(*p_)) {
            while (p_ != end_ && Digit(*p_)) ++p_;
        } else {
            return false;
        }
        bool integer = true;
        if (p_ != end_ && *p_ == '.') {
            integer = false;
            ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integer = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        // An integer too large for its type falls through to the double conversion:
        // 18446744073709551615 stays unsigned, while one more becomes a double.
        if (integer) {
            if (negative) {
                std::int64_t v;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = Json(static_cast<Json::number_integer_t>(v));
                    return true;
                }
            } else {
                std::uint64_t v;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = Json(static_cast<Json::number_unsigned_t>(v));
                    return true;
                }
            }
        }
        // Correctly rounded like glibc's strtod, which the library uses; anything from_chars will not
        // answer plainly (underflow, overflow) goes to strtod itself.
        double parsed;
        if (const auto r = std::from_chars(start, p_, parsed); r.ec == std::errc() && r.ptr == p_) {
            if (!std::isfinite(parsed)) return false;
            out = Json(static_cast<Json::number_float_t>(parsed));
            return true;
        }
        // strtod needs a terminated string, which a slice of the text is not, so the token is
        // copied. Up to 63 characters fit the stack buffer and longer ones go to the heap.
        char small[64];
        std::string large;
        const size_t length = static_cast<size_t>(p_ - start);
        const char* token;
        if (length < sizeof small) {
            std::memcpy(small, start, length);
            small[length] = '\0';
            token = small;
        } else {
            large.assign(start, length);
            token = large.c_str();
        }
        char* stop = nullptr;
        const double d = std::strtod(token, &stop);
        // Overflow such as 1e400 comes back infinite and is refused, while underflow such as
        // 1e-400 gives a finite result and is kept. The whole token must also have been consumed.
        if (stop != token + length || !std::isfinite(d)) return false;
        out = Json(static_cast<Json::number_float_t>(d));
        return true;
    }
};

} // namespace

// The error pointer may be null, and it is written only when the result is empty.
std::optional<Json> ParseJson(std::string_view text, std::string* error, int maxDepth) {
    // The fast parser recurses once per level, so it only takes depths bounded like our own. It
    // refuses nesting past maxDepth itself; on text it accepts, TooDeep would have found nothing.
    if (maxDepth <= maxJsonDepth) {
        Json tree;
        if (FastParser(text, maxDepth).Parse(tree)) return tree;
    }
    // Must run before the library's parse, which would accept the deep nesting and return a tree
    // that later recursive walks could not bear.
    if (auto at = TooDeep(text, maxDepth)) {
        if (error)
            *error = "nested deeper than " + std::to_string(maxDepth) + " levels (at byte " +
                     std::to_string(*at) + ")";
        return std::nullopt;
    }
    // Broken text, duplicate keys or out-of-range numbers: the library's own parse decides the tree
    // or the error.
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = Reason(e);
        return std::nullopt;
    }
}

} // namespace engine
