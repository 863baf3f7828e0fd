#include "engine/core/Json.h"

namespace engine {
namespace {

// Nesting depth outside strings, counted before the parser sees the text: the parser itself copes with
// any depth, but every later walk of the tree recurses. Returns the offset where maxDepth is passed.
std::optional<size_t> TooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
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

} // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error, int maxDepth) {
    if (auto at = TooDeep(text, maxDepth)) {
        if (error)
            *error = "nested deeper than " + std::to_string(maxDepth) + " levels (at byte " +
                     std::to_string(*at) + ")";
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = Reason(e);
        return std::nullopt;
    }
}

} // namespace engine
