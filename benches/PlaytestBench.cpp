// How fast the playtester works: seconds of play simulated a wall second for one headless level (drawn and
// not drawn), and levels proven a minute by the search from scratch, on one core.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "tools/playtest/LevelPlay.h"
#include "tools/playtest/Solver.h"

namespace {

const char* const kLevel = "Game/Normal/Chapter_1/Level_6";

engine::InputScript SavedPlay() {
    std::ifstream in(std::string(LIFELINE_ASSET_DIR) + "/../tools/playtest/plays/" + kLevel + ".json");
    std::ostringstream text;
    text << in.rdbuf();
    engine::InputScript script;
    engine::InputScript::Parse(text.str(), &script);
    return script;
}

// The whole program's run counts: start-up, loading and the level.
void PlayOneLevel(benchmark::State& state, bool drawn) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    playtest::PlayOptions options;
    options.render = drawn;
    playtest::LevelPlay play(kLevel, options);
    const engine::InputScript script = SavedPlay();
    double simulated = 0;
    for (auto _ : state) {
        const playtest::Outcome out = play.Play(script);
        if (!out.report.won) state.SkipWithError("the saved play no longer wins");
        simulated += static_cast<double>(out.frames) / 60.0;
    }
    state.counters["game_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

void BM_HeadlessLevel_NotDrawn(benchmark::State& state) { PlayOneLevel(state, false); }
void BM_HeadlessLevel_Drawn(benchmark::State& state) { PlayOneLevel(state, true); }
BENCHMARK(BM_HeadlessLevel_NotDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeadlessLevel_Drawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// A level with a hazard: route search and several plays to learn the hold pattern.
void BM_ProveLevelFromScratch(benchmark::State& state) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    int runs = 0;
    for (auto _ : state) {
        const playtest::SolveResult r = playtest::Solve(kLevel, {});
        if (!r.winnable) state.SkipWithError("not proven");
        runs += r.runs;
    }
    state.counters["levels_per_min"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 60.0, benchmark::Counter::kIsRate);
    state.counters["plays_per_level"] = static_cast<double>(runs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ProveLevelFromScratch)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
