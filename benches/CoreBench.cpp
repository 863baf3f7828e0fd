// Frame-loop and instantiation costs of the engine core.
#include <benchmark/benchmark.h>

#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace {

class Spinner : public engine::Component {
public:
    ENGINE_REFLECT(Spinner);
    float speed = 30.0f;
    // The step is a fixed 0.016 rather than the frame's own time, so each call turns by 30 * 0.016
    // = 0.48 at the default speed.
    void Update() override { transform()->Rotate(speed * 0.016f); }
};
ENGINE_REGISTER_COMPONENT(Spinner, engine::Component);
void Spinner::Reflect(engine::TypeBuilder<Spinner>& t) { t.Field("speed", &Spinner::speed); }

class Counter : public engine::Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
    // Adding zero leaves frames equal to the number of Update calls, while the class still
    // overrides the late pass.
    void LateUpdate() override { frames += 0; }
};
ENGINE_REGISTER_COMPONENT(Counter, engine::Component);

class Idle : public engine::Component {};
ENGINE_REGISTER_COMPONENT(Idle, engine::Component);

void BM_FrameLoop(benchmark::State& state) {
    engine::World world;
    // The object count also scales the counter below: 1000 frames of 1000 objects taking 0.1 s
    // come to 0.1 / 1,000,000 s, shown as 100n.
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        auto* g = world.CreateGameObject("Obj");
        g->AddComponent<Spinner>();
        g->AddComponent<Counter>();
        g->AddComponent<Idle>();
    }
    for (auto _ : state) world.Frame(1.0f / 60);
    // Seconds per object-frame, shown by the reporter in its own unit prefix (n = nanoseconds).
    state.counters["per_object_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Unit(benchmark::kMicrosecond);

engine::Json LevelOf(int objects) {
    engine::Json children = engine::Json::array();
    // The root "Level" counts as one of the objects, so an argument of 200 makes 199 children.
    for (int i = 0; i < objects - 1; ++i) {
        // Each part differs by its index: Part7 stands at (0.7, 1.0) with speed 7.
        children.push_back({{"name", "Part" + std::to_string(i)},
                            {"position", {i * 0.1, 1.0}},
                            {"components", {{{"type", "Spinner"}, {"speed", i}}, {{"type", "Counter"}}}}});
    }
    return {{"name", "Level"}, {"children", children}};
}

void BM_InstantiateLevel(benchmark::State& state) {
    engine::World world;
    std::string error;
    // Parsing happens once, ahead of the timed loop, so its cost stays out of the instantiation
    // figure.
    auto prefab = engine::Prefab::FromJson(LevelOf(static_cast<int>(state.range(0))), "bench.json", &error);
    if (!prefab) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        auto* g = engine::Instantiate(prefab);
        // Destroying inside the loop keeps the world from growing between iterations; its cost is
        // part of the time reported.
        world.DestroyImmediate(g);
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_InstantiateLevel)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_BuildLevelFromJson(benchmark::State& state) {
    engine::World world;
    // The JSON is built before the loop, so only FromJson and the release of its result are timed.
    auto json = LevelOf(static_cast<int>(state.range(0)));
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Prefab::FromJson(json, "bench.json", &error));
}
BENCHMARK(BM_BuildLevelFromJson)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
