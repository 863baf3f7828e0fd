#pragma once
// The JSON value tree used for data files; ordered so that written files keep their key order.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;

/// Deepest nesting of lists and objects accepted from a file. Copying, comparing and writing a tree
/// recurse once per level, so a crafted file a million levels deep would overflow the stack; our own
/// files stay far below this.
constexpr int maxJsonDepth = 128;

/// Parses outside text. None (and error set to the reason, with its place in the text) for broken JSON,
/// numbers beyond a double, and nesting deeper than maxDepth; never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr,
                              int maxDepth = maxJsonDepth);
} // namespace engine
