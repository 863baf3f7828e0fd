// Draw cost of a full frame of 500 sprites, upright and turned, in the headless software renderer and on a
// window's renderer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr const char* sprites[] = {"sprites/test/Person", "sprites/test/Saw", "sprites/test/Brick",
                                   "sprites/test/Cloud", "sprites/test/Arrow"};

/// Either drawing device: the headless software one, or a window's (accelerated when the display has it).
class Device {
public:
    // Sound, vsync and pacing are off so that a step's time is spent on work and not on waiting. A
    // failed Init is only recorded: callers must check ok() before they use world() or Step().
    Device(int width, int height, bool window) {
        engine::ApplicationOptions o;
        o.width = width;
        o.height = height;
        o.headless = !window;
        o.audio = false;
        o.vsync = false;
        o.paced = false;
        app_ = std::make_unique<engine::Application>(o);
        ok_ = app_->Init(&error_);
    }
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    engine::World& world() { return app_->world(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app_->Step();
    }

private:
    std::unique_ptr<engine::Application> app_;
    bool ok_ = false;
    std::string error_;
};

void FiveHundredSprites(benchmark::State& state, int width, int height, bool rotated, bool window = false) {
    // Only a window needs a display, so headless runs go on without either variable.
    if (window && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display for a window (run under xvfb-run)");
        return;
    }
    Device harness(width, height, window);
    if (!harness.ok()) {
        state.SkipWithError(harness.error().c_str());
        return;
    }
    auto& world = harness.world();
    auto* cam = world.CreateGameObject("Cam")->AddComponent<engine::Camera>();
    // The camera stands back along z, since the sprites all lie at z = 0.
    cam->transform()->SetPosition({0, 0, -10});
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 500; ++i) {
        auto* g = world.CreateGameObject("Sprite");
        // The sprites cover 5.6 by 10 units, close to the shape of the frame (540 / 960 = 0.5625).
        g->transform()->SetPosition({next() * 5.6f - 2.8f, next() * 10.0f - 5.0f, 0});
        // The angle takes an extra draw from the sequence, so from the second sprite on the turned
        // runs have other positions than the upright ones.
        if (rotated) g->transform()->SetRotation(next() * 360.0f);
        auto* r = g->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(engine::Resources::Load<engine::Sprite>(sprites[i % 5]));
        // Five sprites against seven orders share no factor, so all 35 pairings occur and every
        // sorting order mixes all five sprites.
        r->SetSortingOrder(i % 7);
    }
    harness.Step(2); // rasterise before timing
    for (auto _ : state) harness.Step();
    auto* render = world.FindSubsystem<engine::RenderSystem>();
    // The inverted rate is seconds / (frames * 1e-6), which is microseconds per frame: 1000 frames
    // in 2 s give 2 / 0.001 = 2000.
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The statistics describe the last frame only, which can stand for the run because nothing in
    // the scene is changed between frames. Without a render system both counters read 0.
    state.counters["draw_calls"] = render ? render->lastStats().drawCalls : 0;
    state.counters["sprites"] = render ? render->lastRendererCount() : 0;
}

void BM_Sprites500_540x960(benchmark::State& state) { FiveHundredSprites(state, 540, 960, false); }
void BM_Sprites500_540x960_Rotated(benchmark::State& state) { FiveHundredSprites(state, 540, 960, true); }
void BM_Sprites500_1080x1920(benchmark::State& state) { FiveHundredSprites(state, 1080, 1920, false); }
// The same on a window's renderer, as the game draws when it has a window.
void BM_Sprites500_Window540x960(benchmark::State& state) {
    FiveHundredSprites(state, 540, 960, false, true);
}
void BM_Sprites500_Window540x960_Rotated(benchmark::State& state) {
    FiveHundredSprites(state, 540, 960, true, true);
}

// Wall time is used, for the rate counter too, so time spent outside this thread's own processor
// time, such as waiting for a graphics driver, is counted.
BENCHMARK(BM_Sprites500_540x960)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Sprites500_540x960_Rotated)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Sprites500_1080x1920)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Sprites500_Window540x960)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Sprites500_Window540x960_Rotated)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
