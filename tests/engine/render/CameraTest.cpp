/*
 * Checks how an orthographic camera turns screen pixels into world units and back, and which
 * camera counts as the main one. The conversions depend on the static screen size, the camera's
 * size and its position, so tests set these first and put the screen back to 540 x 960 afterwards.
 * The main camera changes as camera objects are made, switched off and destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "support/ParamName.h"

namespace {

using engine::Camera;
using engine::Vec3;

// One point given in both systems. At 1080 x 1920 and size 5 there are 1920 / 10 = 192 pixels per
// unit, so pixel (270, 1440), 270 left of the centre and 480 above it, is (-1.40625, 2.5) for a
// camera at the origin.
struct ScreenCase {
    int width, height;
    // Half of the visible height, in world units.
    float orthographicSize;
    Vec3 cameraAt;
    Vec3 screen;
    Vec3 world;
};

class CameraTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    // The screen size is static and outlives the test.
    void TearDown() override { engine::Screen::SetSize(540, 960); }
    engine::World world;
};

TEST_P(CameraTest, ScreenAndWorldPointsMatch) {
    const ScreenCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    auto* cam = world.CreateGameObject("Cam")->AddComponent<Camera>();
    cam->SetOrthographicSize(c.orthographicSize);
    cam->transform()->SetPosition(c.cameraAt);

    EXPECT_EQ(cam->pixelWidth(), c.width);
    EXPECT_EQ(cam->pixelHeight(), c.height);
    Vec3 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    Vec3 s = cam->WorldToScreenPoint(c.world);
    // Looser than the check in world units because one unit covers many pixels. Only x and y are
    // compared, in both directions.
    EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
}

// Screen y counts from the bottom. 6.09375 is the size that keeps 5.625 units of width on 1080 x 2340.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraTest,
    ::testing::Values(ScreenCase{1080, 1920, 5, {0, 0, -10}, {540, 960, 0}, {0, 0}},
                      ScreenCase{1080, 1920, 5, {0, 0, -10}, {0, 0, 0}, {-2.8125f, -5}},
                      ScreenCase{1080, 1920, 5, {0, 0, -10}, {1080, 1920, 0}, {2.8125f, 5}},
                      ScreenCase{1080, 1920, 5, {0, 0, -10}, {1080, 0, 0}, {2.8125f, -5}},
                      ScreenCase{1080, 1920, 5, {1, 2, -10}, {540, 960, 0}, {1, 2}},
                      ScreenCase{1080, 1920, 5, {0, 0, -10}, {270, 1440, 0}, {-1.40625f, 2.5f}},
                      ScreenCase{1080, 2340, 6.09375f, {0, 0, -10}, {0, 0, 0}, {-2.8125f, -6.09375f}},
                      ScreenCase{1080, 2340, 6.09375f, {0, 0, -10}, {1080, 2340, 0}, {2.8125f, 6.09375f}},
                      ScreenCase{1080, 2340, 6.09375f, {0, 0, -10}, {540, 1170, 0}, {0, 0}},
                      ScreenCase{1080, 2340, 5, {0, 0, -10}, {0, 2340, 0}, {-540.0f / 234.0f, 5}}),
    [](const auto& info) {
        const ScreenCase& c = info.param;
        using testsupport::NumberName;
        // The name holds the fields that tell the cases apart. Two cases that differ only in the
        // expected world point would get the same name, which GoogleTest refuses.
        return std::to_string(c.width) + "x" + std::to_string(c.height) + "_size" +
               NumberName(c.orthographicSize) + "_camera" + NumberName(c.cameraAt.x) + "_" +
               NumberName(c.cameraAt.y) + "_pixel" + NumberName(c.screen.x) + "_" + NumberName(c.screen.y);
    });

TEST(CameraViewTest, VisibleRectAndPixelsPerUnitFollowTheScreen) {
    engine::World world;
    engine::Screen::SetSize(1080, 1920);
    auto* cam = world.CreateGameObject("Cam")->AddComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5.0f);
    // 1920 pixels over a height of 2 * 5 units; the width is then 1080 / 192 = 5.625.
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 192.0f);
    EXPECT_FLOAT_EQ(cam->worldRect().width, 5.625f);
    EXPECT_FLOAT_EQ(cam->worldRect().height, 10.0f);
    engine::Screen::SetSize(1080, 2340);
    // A taller screen with the size grown to match: 2340 / 12.1875 is again 192, so the width in
    // units stays the same.
    cam->SetOrthographicSize(6.09375f);
    EXPECT_NEAR(cam->worldRect().width, 5.625f, 1e-5f);
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 192.0f);
    // Viewport points run from 0 to 1 across the screen: the middle in x, and the top edge in y.
    Vec3 v = cam->WorldToViewportPoint({0, 6.09375f, 0});
    EXPECT_NEAR(v.x, 0.5f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);
    engine::Screen::SetSize(540, 960);
}

TEST(CameraMainTest, TheLatestEnabledCameraIsMainUntilItGoes) {
    engine::World world;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* first = world.CreateGameObject("A")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    auto* secondObject = world.CreateGameObject("B");
    auto* second = secondObject->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), second);
    // Switching off the object is enough to hand the role back to the older camera, with no call
    // on the camera itself.
    secondObject->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    secondObject->SetActive(true);
    EXPECT_EQ(Camera::main(), second);
    // Destroyed at once, so the next line must not find a pointer to the camera that is gone.
    world.DestroyImmediate(secondObject);
    EXPECT_EQ(Camera::main(), first);
}

} // namespace
