// Preloaded into a program (LD_PRELOAD) to time it by its presented frames. At SDL_RenderPresent number
// $BENCH_HOOK_FRAME (default 1; "all" for every one) it appends "<label> <frame> <ms>" to $BENCH_HOOK_OUT:
// the milliseconds since $BENCH_T0_NS (CLOCK_REALTIME nanoseconds, taken by the caller just before it started
// the program). With BENCH_HOOK_EXIT=1 the program ends at that present.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct SDL_Renderer;

namespace {

long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

long long EnvNumber(const char* name, long long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoll(v) : fallback;
}

long long presents = 0;

} // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static const char* which = std::getenv("BENCH_HOOK_FRAME");
    static const bool every = which && std::strcmp(which, "all") == 0;
    static const long long frame = EnvNumber("BENCH_HOOK_FRAME", 1);
    static const long long started = EnvNumber("BENCH_T0_NS", 0);
    static FILE* out =
        std::getenv("BENCH_HOOK_OUT") ? std::fopen(std::getenv("BENCH_HOOK_OUT"), "a") : nullptr;
    static const char* label = std::getenv("BENCH_HOOK_LABEL") ? std::getenv("BENCH_HOOK_LABEL") : "run";
    if (real) real(renderer);
    ++presents;
    if (!every && presents != frame) return;
    if (out) {
        std::fprintf(out, "%s %lld %.1f\n", label, presents, static_cast<double>(NowNs() - started) / 1e6);
        std::fflush(out);
    }
    if (!every && EnvNumber("BENCH_HOOK_EXIT", 0) == 1) _exit(0);
}
