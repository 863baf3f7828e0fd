#pragma once
// The engine's log: information, warning and error lines to stderr and to an in-memory ring buffer.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, const std::string& text);

    /// The most recent lines, oldest first (the debug console reads these).
    static std::vector<LogEntry> Recent();
    static void Clear();
    /// Lines below this level are not printed to stderr (they still reach the ring buffer).
    static void SetStderrLevel(LogLevel level);
    /// Off: nothing is printed (fuzzing feeds bad input on purpose); the ring buffer still fills.
    static void SetStderrEnabled(bool enabled);
    static constexpr std::size_t capacity = 512;
};

/// Concatenates any streamable values into one string: Str("level ", 3, " failed").
template <typename... Args>
std::string Str(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

} // namespace engine
