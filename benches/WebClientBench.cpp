// What the web client costs a frame: Pump() with no request, and with requests in flight to a server
// that never answers. The frame must not pay for the network.
#include <benchmark/benchmark.h>

#include "engine/platform/WebClient.h"
#include "support/LoopbackServer.h"

namespace {

void BM_WebClientPumpIdle(benchmark::State& state) {
    auto client = engine::MakeCurlWebClient();
    for (auto _ : state) client->Pump();
}
BENCHMARK(BM_WebClientPumpIdle);

void BM_WebClientPumpInFlight(benchmark::State& state) {
    testsupport::SilentServer server; // takes connections, never answers
    auto client = engine::MakeCurlWebClient();
    for (int i = 0; i < state.range(0); ++i) {
        engine::WebRequest r;
        r.method = "POST";
        r.url = server.Url("/slow");
        r.body = R"({"clientTime":0,"level":1})";
        r.timeoutSeconds = 120.0f;
        client->Send(r, {});
    }
    for (auto _ : state) client->Pump();
    state.counters["in_flight"] = static_cast<double>(client->InFlight());
}
BENCHMARK(BM_WebClientPumpInFlight)->Arg(1)->Arg(8);

} // namespace
