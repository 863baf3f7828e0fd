/*
 * Tests what makes a run without a window quick and repeatable: skipping the drawing, loading
 * assets and running tasks inline, and seeding the random numbers from a script. The drawing tests
 * step a Harness and count how often an overlay is drawn. The others check that inline work has
 * reached a known state at a known moment, with no waiting on threads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Harness.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/TaskPool.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Renderer2D.h"

namespace {

namespace fs = std::filesystem;

/// Counts the frames it is drawn in; fills the screen white.
class CountingOverlay : public engine::Renderer2D {
public:
    engine::RenderSpace space() const override { return engine::RenderSpace::Screen; }
    void Draw(engine::RenderContext& ctx) override {
        ++draws;
        // Covers the whole 64 by 64 screen that NotDrawn sets up, so any pixel of a screenshot
        // will do for the check.
        ctx.FillRect({0, 0, 64, 64}, engine::Color::white());
    }
    int draws = 0;
};

// The common starting point: a small, silent run that does not draw. A test that wants drawing
// switches render back on.
engine::ApplicationOptions NotDrawn() {
    engine::ApplicationOptions o;
    o.width = o.height = 64;
    o.audio = false;
    o.render = false;
    return o;
}

TEST(HeadlessRun, WithoutDrawingOnlyTheScreenshotFrameIsDrawn) {
    engine::Harness h(NotDrawn());
    ASSERT_TRUE(h.ok()) << h.error();
    auto* overlay = h.world().CreateGameObject("Overlay")->AddComponent<CountingOverlay>();
    h.Step(5);
    EXPECT_EQ(overlay->draws, 0);

    const std::string shot = (fs::temp_directory_path() / "lifeline-no-render-shot.png").string();
    // A picture left by an earlier run must not pass for the new one.
    fs::remove(shot);
    // The request is carried out by the next Step, which draws that one frame even though render
    // is off.
    h.app().RequestScreenshot(shot);
    h.Step();
    EXPECT_EQ(overlay->draws, 1);
    SDL_Surface* saved = engine::ImageLibrary::Get()->Load(shot.c_str());
    ASSERT_NE(saved, nullptr) << "the screenshot was saved";
    // In RGBA32 the bytes lie in the order red, green, blue, alpha on any machine, so p[0] is the
    // red of the top left pixel, 255 for pure white.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* p = static_cast<const uint8_t*>(rgba->pixels);
    EXPECT_GT(p[0], 200) << "and shows what was drawn";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(saved);
    fs::remove(shot);

    h.Step(3);
    EXPECT_EQ(overlay->draws, 1) << "later frames are not drawn again";
}

TEST(HeadlessRun, DrawingIsOnByDefault) {
    engine::ApplicationOptions o = NotDrawn();
    o.render = true;
    engine::Harness h(o);
    ASSERT_TRUE(h.ok()) << h.error();
    auto* overlay = h.world().CreateGameObject("Overlay")->AddComponent<CountingOverlay>();
    h.Step(3);
    EXPECT_EQ(overlay->draws, 3);
}

TEST(HeadlessRun, InlineReadsFinishInTheNextPumpWhetherCachedOrNot) {
    const fs::path root = fs::temp_directory_path() / "lifeline-inline-reads";
    fs::create_directories(root);
    std::ofstream(root / "note.txt") << "hello";
    // The roots and the inline switch are shared by the whole process, so the old roots are kept
    // here and both are put back at the end.
    const std::vector<std::string> roots = engine::Resources::Roots();
    engine::Resources::SetRoots({root.string()});
    engine::Resources::SetInlineReads(true);
    // The second round finds the asset already loaded. It must still report half progress and wait
    // for Pump, so callers see the same order of events either way.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first load" : "cached");
        auto request = engine::Resources::LoadAsync<engine::TextAsset>("note");
        EXPECT_EQ(request->progress(), 0.5f) << "read at once";
        EXPECT_FALSE(request->isDone());
        engine::Resources::Pump();
        EXPECT_TRUE(request->isDone());
        ASSERT_TRUE(request->asset<engine::TextAsset>());
    }
    engine::Resources::SetInlineReads(false);
    // Drops the cached note, which would otherwise outlive the folder it came from.
    engine::Resources::Unload("note");
    engine::Resources::SetRoots(roots);
    fs::remove_all(root);
}

TEST(HeadlessRun, AnInlinePoolHasFinishedATaskWhenRunReturns) {
    engine::TaskPool pool(1);
    // Inline, the task runs within Run itself, so its state can be checked at once without
    // waiting.
    pool.SetInline(true);
    auto task = pool.Run([] { return 42; });
    EXPECT_TRUE(task->IsCompletedSuccessfully());
    EXPECT_EQ(task->Result(), 42);
    // The exception does not leave Run; the task keeps its message. The return type is spelled out
    // because a body that only throws would be taken as returning void.
    auto failing = pool.Run([]() -> int { throw std::runtime_error("disk full"); });
    EXPECT_TRUE(failing->IsFaulted());
    EXPECT_EQ(failing->Error(), "disk full");
}

TEST(HeadlessRun, AScriptThatNamesASeedReseedsTheRandomNumbers) {
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(
        engine::InputScript::Parse(R"({"seed": 7, "level": "a note", "events": []})", &script, &error))
        << error;
    ASSERT_TRUE(script.seed());
    EXPECT_EQ(*script.seed(), 7u);
    // Records the first two numbers that seed 7 gives. Values in braces are worked out from left
    // to right, so their order is certain.
    engine::Random::InitState(7);
    const int expected[] = {engine::Random::Range(0, 1000), engine::Random::Range(0, 1000)};

    engine::Harness h(NotDrawn());
    ASSERT_TRUE(h.ok()) << h.error();
    // Moves the generator to another sequence, so the numbers after the run match only if
    // RunScript applied the script's seed.
    engine::Random::InitState(99);
    h.RunScript(script);
    EXPECT_EQ(engine::Random::Range(0, 1000), expected[0]);
    EXPECT_EQ(engine::Random::Range(0, 1000), expected[1]);

    // A negative seed is refused; the upper bound in the message is the largest unsigned 32-bit
    // number.
    EXPECT_FALSE(engine::InputScript::Parse(R"({"seed": -1, "events": []})", &script, &error));
    EXPECT_NE(error.find("\"seed\" is a whole number from 0 to 4294967295"), std::string::npos) << error;
}

} // namespace
