#include "engine/platform/StartTrace.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace engine {
namespace {

double ClockMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// A caller that timed the launch (BENCH_T0_NS, wall-clock nanoseconds) gives the exact start; otherwise
// the kernel's start time of the process, which counts in clock ticks (10 ms).
double StartOffsetMs() {
    if (const char* t0 = std::getenv("BENCH_T0_NS"); t0 && *t0)
        return ClockMs(CLOCK_REALTIME) - static_cast<double>(std::atoll(t0)) / 1e6;
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    // Fields after the name start at the third; the start time is the 22nd.
    for (int i = 3; i < 22 && rest >> field;) ++i;
    unsigned long long ticks = 0;
    if (!(rest >> ticks)) return 0;
    const double started = static_cast<double>(ticks) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
    return ClockMs(CLOCK_BOOTTIME) - started;
}

struct Clock {
    double base = 0; // the monotonic clock's reading at the program's start
    double last = 0;
    Clock() {
        const double now = ClockMs(CLOCK_MONOTONIC);
        base = now - StartOffsetMs();
        last = now - base;
    }
};

Clock& TheClock() {
    static Clock clock;
    return clock;
}

} // namespace

bool StartTrace::enabled() {
    static const bool on = [] {
        const char* v = std::getenv("LIFELINE_TRACE_START");
        return v && *v && std::string(v) != "0";
    }();
    return on;
}

double StartTrace::Now() { return ClockMs(CLOCK_MONOTONIC) - TheClock().base; }

void StartTrace::Mark(const std::string& what) {
    if (!enabled()) return;
    static std::mutex m;
    std::lock_guard lock(m);
    const double now = Now();
    std::fprintf(stderr, "[start] %7.1f ms (+%6.1f) %s\n", now, now - TheClock().last, what.c_str());
    TheClock().last = now;
}

} // namespace engine
