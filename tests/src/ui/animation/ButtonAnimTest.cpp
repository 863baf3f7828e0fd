/*
 * Drives three button animation components in a bare world and checks the scale, angle or position
 * they produce. Each test builds its own object, changes the component's fields where needed
 * before the first frame, then steps the world by a fixed time, so most expected values are simply
 * speed times step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/ButtonHeartBeat.h"
#include "ui/animation/ButtonRepeat.h"
#include "ui/animation/ButtonVibrate.h"

using namespace Tarnwick::UI::Animation;

namespace {

class ButtonAnimTest : public ::testing::Test {
protected:
    // Time is static and outlives a test, so it is reset to keep one test's clock out of the next.
    void SetUp() override { engine::Time::Reset(); }
    engine::World world;
};

TEST_F(ButtonAnimTest, HeartBeatGoesThroughItsPartsAndBackThenRestsAFrame) {
    auto* g = world.CreateGameObject("Play");
    auto* beat = g->AddComponent<ButtonHeartBeat>();
    beat->partScale = {1.2f, 0.9f};
    // Scale moves as a vector: at speed sqrt(2) each axis moves 0.1 a frame.
    beat->minVelocity = 1.41421356f;
    std::vector<float> scales;
    for (int i = 0; i < 14; ++i) {
        world.Frame(0.1f);
        scales.push_back(g->transform()->localScale().x);
    }
    // The first frame stays at rest, two climb to 1.2, three fall to 0.9 and one returns to 1.0.
    // After two more frames at 1.0 the cycle starts over, so index 9 matches index 1.
    const std::vector<float> expected = {1.0f, 1.1f, 1.2f, 1.1f, 1.0f, 0.9f, 1.0f,
                                         1.0f, 1.0f, 1.1f, 1.2f, 1.1f, 1.0f, 0.9f};
    ASSERT_EQ(scales.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-4) << "frame " << i;
}

TEST_F(ButtonAnimTest, VibrateSwingsBothWaysAboutItsRestingAngle) {
    auto* g = world.CreateGameObject("Gift");
    auto* wiggle = g->AddComponent<ButtonVibrate>();
    wiggle->isDelay = false;
    wiggle->minVelocity = 100.0f;
    // Both start at 0, so an extreme can only come from a real swing to that side; an overshoot
    // past 10 would fail too.
    float most = 0, least = 0;
    for (int i = 0; i < 60; ++i) {
        world.Frame(0.05f);
        most = std::max(most, g->transform()->localRotation());
        least = std::min(least, g->transform()->localRotation());
    }
    EXPECT_NEAR(most, 10.0f, 1e-3);
    EXPECT_NEAR(least, -10.0f, 1e-3);
}

TEST_F(ButtonAnimTest, VibrateAtTheDefaultSpeedNeverMoves) {
    auto* g = world.CreateGameObject("Gift");
    g->AddComponent<ButtonVibrate>();
    for (int i = 0; i < 60; ++i) world.Frame(0.1f);
    EXPECT_FLOAT_EQ(g->transform()->localRotation(), 0.0f);
}

TEST_F(ButtonAnimTest, RepeatJumpsBackInTheFrameItArrives) {
    auto* g = world.CreateGameObject("Hand");
    auto* rect = g->AddComponent<engine::ui::RectTransform>();
    auto* repeat = g->AddComponent<ButtonRepeat>();
    repeat->EndPoint = {0, 100};
    repeat->velocity = 50.0f;
    world.Frame(0.25f); // Start puts it at the start point, then it moves 12.5
    EXPECT_NEAR(rect->anchoredPosition().y, 12.5f, 1e-3);
    for (int i = 0; i < 6; ++i) world.Frame(0.25f);
    EXPECT_NEAR(rect->anchoredPosition().y, 87.5f, 1e-3);
    // The eighth step of 12.5 would land exactly on 100, but the position read after that frame is
    // already back at 0.
    world.Frame(0.25f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0.0f);
}

} // namespace
