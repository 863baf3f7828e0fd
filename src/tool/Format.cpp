/*
 * Copies the pattern in one pass, replacing numbered placeholders as it meets them: "Reward in
 * {0}" with "5" gives "Reward in 5". Inserted text is not scanned again, so braces inside an
 * argument stay literal.
 */
#include "tool/Format.h"

namespace KTool {

std::string Format(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i + 1);
            // Accepts one to three characters between the braces, so "{}" and "{1234}" are copied
            // as text and n stays below 1000.
            if (close != std::string::npos && close > i + 1 && close - i <= 4) {
                bool digits = true;
                size_t n = 0;
                for (size_t j = i + 1; j < close; ++j) {
                    if (pattern[j] < '0' || pattern[j] > '9') {
                        digits = false;
                        break;
                    }
                    n = n * 10 + static_cast<size_t>(pattern[j] - '0');
                }
                if (digits && n < args.size()) {
                    out += args[n];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

} // namespace KTool
