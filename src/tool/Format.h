#pragma once
// Fills "{0}", "{1}"... placeholders of a text pattern, as the game's texts and log lines use them.
#include <string>
#include <vector>

namespace KTool {

/// Each "{n}" whose n names an argument is replaced by it; other text, and placeholders without an
/// argument, stay as written.
std::string Format(const std::string& pattern, const std::vector<std::string>& args);

inline std::string Format(const std::string& pattern, const std::string& arg0) {
    return Format(pattern, std::vector<std::string>{arg0});
}

} // namespace KTool
