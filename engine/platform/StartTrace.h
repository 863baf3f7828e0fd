#pragma once
// Where a start's milliseconds go: with LIFELINE_TRACE_START set, each step on the way to the first frames is
// written to stderr with the time since the program began.
#include <string>

namespace engine {

class StartTrace {
public:
    /// Whether LIFELINE_TRACE_START is set (read once).
    static bool enabled();
    /// "[start]  123.4 ms  (+5.2)  what": milliseconds since the program began and since the last mark.
    static void Mark(const std::string& what);
    /// Milliseconds since the program began (since the first call when the start cannot be learnt).
    static double Now();
};

} // namespace engine
