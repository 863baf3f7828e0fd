// Cost of the rope's sweep when the nut moves: the worst frame is a 10-unit move of a long last segment.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "game/rope/MouseInput.h"
#include "game/rope/Rope.h"
#include "game/rope/RopeCast.h"
#include "game/rope/RopeControl.h"

namespace {

using engine::Vec2;

/// Barriers in the way of the sweep and a few beside it, as a busy level has.
void Barriers(engine::World& world) {
    const Vec2 places[] = {{1.5f, 0},    {-1.8f, -2},   {2.2f, -3.5f},
                           {0.3f, 2.5f}, {-2.4f, 3.6f}, {-0.5f, -4.2f}};
    for (Vec2 at : places) {
        auto* g = world.CreateGameObject("Barrier");
        g->SetLayer(engine::Layers::NameToLayer("Barrier"));
        g->transform()->SetPosition(at);
        g->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
    }
}

// The caster alone: the last segment swings 10 units across the field in one frame.
void BM_RopeSweep10UnitMove(benchmark::State& state) {
    engine::World world;
    Barriers(world);
    const int mask = engine::LayerMask::GetMask({"Barrier", "Block"});
    const float radius = 0.12f; // half the shipped rope's thickness
    size_t points = 0;
    for (auto _ : state) {
        auto list = DrawRope::RopeCast::LineCast({0, 4.5f}, {-5, -4.5f}, {0, 4.5f}, {5, -4.5f}, radius, mask);
        points = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["casts"] = static_cast<double>(static_cast<int>(10.3f / radius) + 2);
}
BENCHMARK(BM_RopeSweep10UnitMove)->Unit(benchmark::kMicrosecond);

// The whole rope update for the same move, segments and all, from the shipped template.
void BM_RopeUpdateEndPoint10Units(benchmark::State& state) {
    engine::World world;
    Barriers(world);
    auto prefab = engine::Resources::Load<engine::Prefab>("prefabs/Rope");
    if (!prefab) {
        state.SkipWithError("prefabs/Rope did not load");
        return;
    }
    auto* control = engine::Instantiate(prefab)->GetComponent<DrawRope::RopeControl>();
    DrawRope::Rope* rope = control->GetRope();
    size_t segments = 0;
    for (auto _ : state) {
        state.PauseTiming();
        control->Startup({0, 4.5f}, {9, 9}, {-5, -4.5f}, nullptr, -1);
        state.ResumeTiming();
        rope->Update_EndPoint({5, -4.5f});
        segments = rope->ItemCount();
    }
    state.counters["segments"] = static_cast<double>(segments);
}
BENCHMARK(BM_RopeUpdateEndPoint10Units)->Unit(benchmark::kMicrosecond);

} // namespace
