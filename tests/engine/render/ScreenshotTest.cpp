#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "RenderFixtures.h"
#include "engine/core/World.h"
#include "engine/platform/Harness.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer2D.h"

namespace {

using engine::Rgba;

/// A white bar in screen pixels, drawn after the world.
class Overlay : public engine::Renderer2D {
public:
    engine::RenderSpace space() const override { return engine::RenderSpace::Screen; }
    void Draw(engine::RenderContext& ctx) override {
        ctx.FillRect({150, 10, 40, 20}, engine::Color::white());
    }
};

::testing::AssertionResult Near(Rgba got, Rgba want) {
    auto close = [](int a, int b) { return std::abs(a - b) <= 8; };
    if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want (" << int(want.r)
           << ", " << int(want.g) << ", " << int(want.b) << ")";
}

// 200 x 400 pixels showing 10 units of height: 40 pixels per unit, the origin at pixel (100, 200).
const char* probeScene = R"({"name": "Probe", "objects": [
  {"name": "Cam", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#000080"}]},
  {"name": "Red", "position": [-1, 2], "scale": [2, 2],
   "components": [{"type": "SpriteRenderer", "sprite": "sprites/Red"}]},
  {"name": "Green", "position": [1.2, 2],
   "components": [{"type": "SpriteRenderer", "sprite": "sprites/Green", "sortingLayer": "Human"}]},
  {"name": "Blue", "position": [1, 2],
   "components": [{"type": "SpriteRenderer", "sprite": "sprites/Blue", "sortingLayer": "House"}]},
  {"name": "Split", "position": [0, -2],
   "components": [{"type": "SpriteRenderer", "sprite": "sprites/Split", "flipX": true}]},
  {"name": "Tinted", "position": [-1.5, 0],
   "components": [{"type": "SpriteRenderer", "sprite": "sprites/White", "color": "#00FFFF"}]},
  {"name": "Stretched", "position": [1.5, -3.5],
   "components": [{"type": "SpriteRenderer", "sprite": "sprites/Red", "drawMode": "Sliced", "size": [1, 0.25]}]}
]})";

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.Write("sprites/Red.svg", rendertest::SolidSvg(50, 50, "#FF0000"));
        assets.Write("sprites/Green.svg", rendertest::SolidSvg(100, 100, "#00FF00"));
        assets.Write("sprites/Blue.svg", rendertest::SolidSvg(100, 100, "#0000FF"));
        assets.Write("sprites/White.svg", rendertest::SolidSvg(50, 50, "#FFFFFF"));
        assets.Write("sprites/Split.svg", rendertest::SplitSvg(100, 100, "#FFFF00", "#FF00FF"));
        assets.Write("scenes/Probe.json", probeScene);
    }
    rendertest::ScratchAssets assets;
};

TEST_F(ScreenshotTest, AHeadlessFrameHasTheColoursOfItsSprites) {
    engine::Harness harness(200, 400, false);
    ASSERT_TRUE(harness.ok()) << harness.error();
    std::string error;
    ASSERT_TRUE(harness.LoadScene("Probe", &error)) << error;
    harness.world().CreateGameObject("Overlay")->AddComponent<Overlay>();
    harness.Step(2);

    engine::FrameImage frame = harness.Capture();
    ASSERT_EQ(frame.width, 200);
    ASSERT_EQ(frame.height, 400);
    struct Probe {
        const char* what;
        int x, y;
        Rgba colour;
    };
    const Probe probes[] = {
        {"background", 100, 390, {0, 0, 128, 255}},
        {"red square scaled to 40 px", 60, 280, {255, 0, 0, 255}},
        {"red square's edge", 60 + 18, 280 + 18, {255, 0, 0, 255}},
        {"just outside the red square", 60 + 23, 280, {0, 0, 128, 255}},
        {"green (Human) over blue (House)", 145, 280, {0, 255, 0, 255}},
        {"blue where green does not reach", 125, 280, {0, 0, 255, 255}},
        {"flipped split: magenta on the left", 90, 120, {255, 0, 255, 255}},
        {"flipped split: yellow on the right", 110, 120, {255, 255, 0, 255}},
        {"white tinted cyan", 40, 200, {0, 255, 255, 255}},
        {"stretched to 40 x 10 px", 160 + 17, 60 + 3, {255, 0, 0, 255}},
        {"above the stretched bar", 160, 60 + 8, {0, 0, 128, 255}},
        {"screen overlay after the world", 170, 20, {255, 255, 255, 255}},
    };
    for (const Probe& p : probes) EXPECT_TRUE(Near(frame.At(p.x, p.y), p.colour)) << p.what;

    auto* render = harness.world().FindSubsystem<engine::RenderSystem>();
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->lastRendererCount(), 7);
}

TEST_F(ScreenshotTest, ScreenshotsAreWrittenAsPng) {
    engine::Harness harness(200, 400, false);
    ASSERT_TRUE(harness.LoadScene("Probe"));
    harness.Step();
    auto file = (assets.dir() / "shot.png").string();
    std::string error;
    ASSERT_TRUE(harness.Screenshot(file, &error)) << error;
    SDL_Surface* png = engine::ImageLibrary::Get()->Load(file.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 200);
    EXPECT_EQ(png->h, 400);
    SDL_FreeSurface(png);
}

TEST(SpriteTestScene, TheSampleSceneDrawsItsSvgSprites) {
    engine::Harness harness(540, 960, false);
    ASSERT_TRUE(harness.ok()) << harness.error();
    std::string error;
    ASSERT_TRUE(harness.LoadScene("SpriteTest", &error)) << error;
    harness.Step(2);
    auto* render = harness.world().FindSubsystem<engine::RenderSystem>();
    ASSERT_NE(render, nullptr);
    EXPECT_GE(render->lastRendererCount(), 10);
    // Soil at the bottom, and not the camera's clear colour anywhere near the middle.
    EXPECT_TRUE(Near(harness.Pixel(270, 30), {0xB5, 0x65, 0x1D, 255}));
    EXPECT_FALSE(Near(harness.Pixel(270, 480), {0x7E, 0xC8, 0xE3, 255}));
}

} // namespace
