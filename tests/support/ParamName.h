#pragma once
// Readable names for parameterised test cases, so `ctest -N` lists words instead of byte dumps.
#include <cctype>
#include <cmath>
#include <string>

namespace testsupport {

/// Any text as a test name: letters and digits kept, every other run of characters becomes one '_'.
inline std::string ParamName(const std::string& text) {
    std::string out;
    bool gap = false;
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            if (gap && !out.empty()) out += '_';
            out += static_cast<char>(c);
            gap = false;
        } else {
            gap = true;
        }
    }
    return out.empty() ? std::string("case") : out;
}

/// A number as a name part: 2.8125 -> "2p8125", -5 -> "m5".
inline std::string NumberName(double v) {
    std::string s = std::to_string(std::fabs(v));
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    for (char& c : s)
        if (c == '.') c = 'p';
    return (v < 0 ? "m" : "") + s;
}

} // namespace testsupport
