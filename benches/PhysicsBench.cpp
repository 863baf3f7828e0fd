// Cost of the physics queries the rope and the handle make, and of a physics step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

using engine::Vec2;

/// A level-sized field of boxes, circles and capsules, some turned and some scaled, spread over 10 x 20
/// units.
void Scatter(engine::World& world, int count) {
    // The fixed seed gives the same field on every run, which keeps timings and hit counts
    // comparable.
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at
        // least 0 and stays below 1.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        auto* g = world.CreateGameObject("Obstacle");
        // Values inside braces are evaluated left to right, so x takes the first draw and y the
        // second. Adding or reordering a draw changes every obstacle after it.
        g->transform()->SetPosition({next() * 10.0f - 5.0f, next() * 20.0f - 10.0f});
        g->transform()->SetRotation(next() * 90.0f);
        // The shapes take turns: 200 obstacles make 67 boxes, 67 circles and 66 capsules.
        switch (i % 3) {
        case 0:
            g->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f + next() * 0.6f, 0.2f + next() * 0.6f});
            break;
        case 1:
            g->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f + next() * 0.3f);
            break;
        default:
            g->AddComponent<engine::CapsuleCollider2D>()->SetSize(
                {0.2f + next() * 0.2f, 0.5f + next() * 0.5f});
        }
    }
}

// Runs body once per iteration and reports its mean cost per cast from its own clock readings.
// castsPerIteration must match what body really does: 1000 iterations of 40 casts in 0.02 s give
// 0.02 * 1e6 / 40000 = 0.5 us.
template <typename Body>
void TimePerCast(benchmark::State& state, int castsPerIteration, Body&& body) {
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        body();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    double casts = static_cast<double>(state.iterations()) * castsPerIteration;
    state.counters["us_per_cast"] = seconds * 1e6 / casts;
}

void BM_CircleCastAllAcross200(benchmark::State& state) {
    engine::World world;
    Scatter(world, 200);
    std::vector<engine::RaycastHit2D> hits;
    size_t found = 0;
    TimePerCast(state, 1, [&] {
        // A 10-unit path from the bottom left to the top right of the field.
        engine::Physics2D::CircleCastAll({-3, -4}, 0.25f, {0.6f, 0.8f}, 10.0f, engine::Physics2D::AllLayers,
                                         hits);
        found += hits.size();
    });
    state.counters["hits"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CircleCastAllAcross200);

void BM_RopeSweep40Casts(benchmark::State& state) {
    engine::World world;
    Scatter(world, 200);
    // The last rope segment swings from one end point to the next; one cast per radius step along it.
    const Vec2 start{-2, -6}, oldEnd{1, 4}, newEnd{1.6f, 4.1f};
    constexpr int casts = 40;
    int bends = 0;
    TimePerCast(state, casts, [&] {
        for (int i = 0; i < casts; ++i) {
            // Dividing by casts - 1 makes the last cast reach t = 1, the segment's very end. At i
            // = 0 both points equal start, so that cast has no length.
            float t = static_cast<float>(i) / (casts - 1);
            // Both points lie at the same fraction of the old and the new segment, so casts
            // lengthen towards the end; the last runs from (1, 4) to (1.6, 4.1).
            Vec2 a = start + (oldEnd - start) * t, b = start + (newEnd - start) * t;
            Vec2 d = b - a;
            auto hit =
                engine::Physics2D::CircleCast(a, 0.25f, d, d.magnitude(), engine::Physics2D::AllLayers);
            bends += hit ? 1 : 0;
        }
    });
    state.counters["hits_per_sweep"] = static_cast<double>(bends) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RopeSweep40Casts);

void BM_StepWith200CollidersAnd20Triggers(benchmark::State& state) {
    engine::World world;
    // Time is reached through static calls, not through this world, so it is reset before the
    // world's first frame.
    engine::Time::Reset();
    Scatter(world, 200);
    for (int i = 0; i < 20; ++i) {
        auto* g = world.CreateGameObject("Person");
        // The people stand 0.45 apart from x = -4.5 to 4.05, in seven heights from 0 to 1.8, among
        // the scattered obstacles.
        g->transform()->SetPosition(
            {-4.5f + 0.45f * static_cast<float>(i), 0.3f * static_cast<float>(i % 7)});
        auto* c = g->AddComponent<engine::CapsuleCollider2D>();
        c->SetSize({0.3f, 0.6f});
        c->SetIsTrigger(true);
    }
    // Each frame lasts exactly one fixed step, so frames and physics steps stay in proportion;
    // another frame length would change what an iteration measures.
    for (auto _ : state) world.Frame(engine::Time::fixedDeltaTime());
}
BENCHMARK(BM_StepWith200CollidersAnd20Triggers)->Unit(benchmark::kMicrosecond);

} // namespace
