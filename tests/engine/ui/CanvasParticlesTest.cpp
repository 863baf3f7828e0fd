/*
 * Checks that a ParticleSystem under a canvas simulates in canvas units and is drawn scaled,
 * ordered and faded like other canvas content. SetUp builds a canvas with one effect in a Harness
 * window and steps one frame; the tests then emit a single still particle, step again and read
 * pixels back. Each test runs for several window shapes, so the expected pixels are derived from
 * Scale and Centre instead of being written out.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Harness.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vec2;

// The name ends up in the test's name; the sizes are the Harness window in device pixels.
struct Window {
    const char* name;
    int width, height;
};

std::string WindowName(const ::testing::TestParamInfo<Window>& info) { return info.param.name; }

/// A screen canvas made for 1080 x 1920 and an effect on it, 300 canvas units above the centre.
class CanvasParticlesOn : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override {
        harness = std::make_unique<engine::Harness>(GetParam().width, GetParam().height, false);
        // A fatal failure in SetUp makes gtest skip the test body, so the pointers below are not
        // used while still null.
        ASSERT_TRUE(harness->ok()) << harness->error();
        auto& world = harness->world();
        canvasObject = world.CreateGameObject("Canvas");
        canvasObject->AddComponent<engine::ui::RectTransform>();
        canvasObject->AddComponent<engine::ui::CanvasScaler>();
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        auto* fx = world.CreateGameObject("Confetti", canvasObject->transform());
        fx->AddComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 300});
        ps = fx->AddComponent<engine::ParticleSystem>();
        // With playOnAwake off and the emission rate at 0, the only particle is the one a test
        // emits itself, which is why front() is sure to be that one.
        ps->main.playOnAwake = false;
        ps->main.looping = false;
        // Far longer than the half second simulated below, so a missing particle means it was not
        // drawn, not that it had died.
        ps->main.startLifetime = 5;
        ps->main.startSpeed = 0;
        ps->main.startSize = 80;
        ps->main.startColor = engine::Color::red();
        ps->main.simulationSpace = engine::SimulationSpace::World;
        ps->emission.rateOverTime = 0;
        ps->shape.shape = engine::ParticleShape::Point;
        drawer = fx->AddComponent<engine::ui::CanvasParticles>();
        // One frame has to pass before the tests start: they expect the effect to be attached to
        // its canvas from their first line.
        harness->Step(1);
    }
    /// Device pixels per canvas unit: the width matches 1080 units.
    float Scale() const { return static_cast<float>(GetParam().width) / 1080.0f; }
    Vec2 Centre() const { return {GetParam().width * 0.5f, GetParam().height * 0.5f}; }

    // Owns the world, and with it the objects behind the raw pointers below.
    std::unique_ptr<engine::Harness> harness;
    engine::GameObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    engine::ParticleSystem* ps = nullptr;
    engine::ui::CanvasParticles* drawer = nullptr;
};

TEST_P(CanvasParticlesOn, ParticlesLiveInCanvasUnitsAndAreDrawnScaledWithTheCanvas) {
    EXPECT_TRUE(ps->isOnCanvas());
    ps->Emit(1);
    // Dividing by the engine's gravity makes the acceleration exactly 100 units/s². It is set
    // after Emit and still acts on the living particle, so the modifier is applied during
    // simulation.
    ps->main.gravityModifier = 100.0f / engine::ParticleSystem::gravity; // 100 units/s² down the canvas
    for (int i = 0; i < 30; ++i) ps->Simulate(1.0f / 60.0f);
    const auto& p = ps->particles().front();
    // Whatever the window, the same place on the canvas: 300 up, then about 50 units fallen in half a second.
    EXPECT_NEAR(p.position.x, 0.0f, 1e-3f);
    // 30 steps of 1/60 s make 0.5 s, so the fall is 0.5 * 100 * 0.25 = 12.5 units and y ends near
    // 287.5. The tolerance takes up the error of moving in steps.
    EXPECT_NEAR(p.position.y, 300.0f - 0.5f * 100.0f * 0.25f, 1.5f);
    const Vec2 drawn = ps->DrawnPosition(p);
    EXPECT_NEAR(drawn.x, Centre().x, 0.01f);
    // In the 540 x 960 window the scale is 0.5, so a particle at 287.5 is drawn near 480 + 143.75
    // = 623.75.
    EXPECT_NEAR(drawn.y, Centre().y + p.position.y * Scale(), 0.05f);

    harness->Step(1);
    // The 80-unit square shows red at its centre and its edge, and not past it.
    const int cx = static_cast<int>(drawn.x), cy = static_cast<int>(drawn.y);
    // Half of 80 units, in pixels: 20 in a window 540 wide, 28 in one 768 wide. Probing 3 pixels
    // to either side keeps clear of rounding at the border.
    const int edge = static_cast<int>(40.0f * Scale());
    EXPECT_EQ(harness->Pixel(cx, cy), (engine::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(harness->Pixel(cx + edge - 3, cy), (engine::Rgba{255, 0, 0, 255}));
    EXPECT_NE(harness->Pixel(cx + edge + 3, cy), (engine::Rgba{255, 0, 0, 255}));
}

TEST_P(CanvasParticlesOn, DrawnInHierarchyOrderAndFadedWithTheCanvasGroups) {
    ps->Emit(1);
    harness->Step(1);
    const Vec2 at = ps->DrawnPosition(ps->particles().front());
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    // Shows that the effect is visible to begin with; otherwise the hidden case at the end would
    // prove nothing.
    ASSERT_EQ(harness->Pixel(x, y), (engine::Rgba{255, 0, 0, 255}));

    // A panel after it in the hierarchy covers it.
    auto* panel = harness->world().CreateGameObject("Panel", canvasObject->transform());
    auto* rt = panel->AddComponent<engine::ui::RectTransform>();
    rt->SetAnchoredPosition({0, 300});
    // Centred on the same spot and larger than the 80-unit particle, so the panel covers it
    // completely.
    rt->SetSizeDelta({200, 200});
    panel->AddComponent<engine::ui::Image>()->SetColor(engine::Color::green());
    harness->Step(1);
    EXPECT_EQ(harness->Pixel(x, y), (engine::Rgba{0, 255, 0, 255}));
    // The last check only asks for a pixel that isn't red, which a green panel would also satisfy,
    // so the panel has to be out of the way first.
    panel->SetActive(false);

    // A hidden group hides it.
    canvasObject->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.0f);
    harness->Step(1);
    EXPECT_NE(harness->Pixel(x, y), (engine::Rgba{255, 0, 0, 255}));
}

TEST_P(CanvasParticlesOn, WithoutTheCanvasDrawerTheEffectGoesBackToTheWorld) {
    EXPECT_TRUE(ps->isOnCanvas());
    // The particle system itself stays; only the component that draws it on the canvas goes. The
    // drawer pointer must not be used after this, and the result is checked a frame later.
    engine::Destroy(drawer->gameObject()->GetComponent<engine::ui::CanvasParticles>());
    harness->Step(1);
    EXPECT_FALSE(ps->isOnCanvas());
}

// Two windows share the width 540 but differ in height, which shows that height leaves the scale
// alone; the third has the uneven scale 768 / 1080, about 0.71.
INSTANTIATE_TEST_SUITE_P(Windows, CanvasParticlesOn,
                         ::testing::Values(Window{"Phone_540x960", 540, 960},
                                           Window{"Tall_540x1170", 540, 1170},
                                           Window{"Tablet_768x1024", 768, 1024}),
                         WindowName);

} // namespace
