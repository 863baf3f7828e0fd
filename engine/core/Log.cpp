/*
 * Writes each log line to a bounded in-memory buffer and, if the settings allow, to stderr. One
 * mutex guards the buffer and both stderr settings, so threads may log, read and change settings
 * at once.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
std::deque<LogEntry>& Ring() {
    static std::deque<LogEntry> ring;
    return ring;
}
LogLevel stderrLevel = LogLevel::Info;
bool stderrEnabled = true;
} // namespace

void Log::Write(LogLevel level, const std::string& text) {
    std::lock_guard lock(LogMutex());
    auto& ring = Ring();
    // Dropping the oldest line before adding keeps the buffer at 512 entries or fewer.
    if (ring.size() >= capacity) ring.pop_front();
    ring.push_back({level, text});
    // Relies on LogLevel being declared in rising severity.
    if (stderrEnabled && level >= stderrLevel) {
        const char* tag =
            level == LogLevel::Info ? "info" : (level == LogLevel::Warning ? "warning" : "error");
        std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
    }
}

std::vector<LogEntry> Log::Recent() {
    std::lock_guard lock(LogMutex());
    return {Ring().begin(), Ring().end()};
}

void Log::Clear() {
    std::lock_guard lock(LogMutex());
    Ring().clear();
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(LogMutex());
    stderrLevel = level;
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(LogMutex());
    stderrEnabled = enabled;
}

} // namespace engine
