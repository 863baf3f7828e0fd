/*
 * Checks how an orthographic camera is fitted to the screen and which world-space rectangle is
 * then reported. Each parameter row sets a screen size and an authored size, runs one frame and
 * compares the camera with the reported edges. The expected values keep at least 5.625 units of
 * width in view: a taller screen enlarges the size, a wider one leaves it alone.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "support/ParamName.h"
#include "tool/resolution/CameraRect.h"

using KTool::FixResolution::CameraRect;

namespace {

struct Fit {
    int width, height;
    float authored, expected;
};

class CameraRectFit : public ::testing::TestWithParam<Fit> {
protected:
    // The screen size is static state and would otherwise carry over into the next test.
    void TearDown() override { engine::Screen::SetSize(540, 960); }
};

TEST_P(CameraRectFit, KeepsTheWholeLevelWidthOnNarrowScreens) {
    const Fit f = GetParam();
    engine::Screen::SetSize(f.width, f.height);
    engine::World world;
    auto* g = world.CreateGameObject("Main Camera");
    // An off-centre camera shows that the corners include its position; at the origin a forgotten
    // offset would go unnoticed.
    g->transform()->SetPosition({0.5f, -1, -10});
    auto* cam = g->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(f.authored);
    auto* rect = g->AddComponent<CameraRect>();
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(CameraRect::Instance(), rect);
    EXPECT_EQ(rect->Cam(), cam);
    EXPECT_NEAR(cam->orthographicSize(), f.expected, 1e-5f);
    EXPECT_NEAR(rect->Height(), 2 * f.expected, 1e-5f);
    // Pixels divided by pixels per unit: for 1080x2340 the height is 12.1875 units, so 2340 /
    // 12.1875 = 192 pixels per unit and 1080 / 192 = 5.625 units.
    const float width = static_cast<float>(f.width) / (static_cast<float>(f.height) / rect->Height());
    EXPECT_NEAR(rect->Width(), width, 1e-4f);
    EXPECT_NEAR(rect->TopLeft().x, 0.5f - width / 2, 1e-4f);
    EXPECT_NEAR(rect->TopLeft().y, -1 + f.expected, 1e-4f);
    EXPECT_NEAR(rect->BotRight().x, 0.5f + width / 2, 1e-4f);
    EXPECT_NEAR(rect->BotRight().y, -1 - f.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraRectFit,
                         ::testing::Values(Fit{1080, 1920, 5, 5}, Fit{1080, 2340, 5, 6.09375f},
                                           Fit{1536, 2048, 5, 5}, Fit{1536, 2048, 4.2f, 4.2f},
                                           Fit{720, 1600, 5, 6.25f}),
                         [](const auto& info) {
                             // The size is part of the name because two rows share 1536x2048 and
                             // test names must be unique.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_size" +
                                    testsupport::NumberName(info.param.authored);
                         });

TEST(CameraRect, TheVisibleWidthIs5625OnEveryTallScreen) {
    for (int h : {1920, 2160, 2340, 2400, 2960}) {
        EXPECT_NEAR(2 * CameraRect::FittedOrthographicSize(1080, static_cast<float>(h), 5) * 1080 / h, 5.625f,
                    1e-4f)
            << h;
    }
}

TEST(CameraRect, WithoutACameraItReportsNothing) {
    engine::World world;
    auto* rect = world.CreateGameObject("Empty")->AddComponent<CameraRect>();
    EXPECT_EQ(rect->Cam(), nullptr);
    EXPECT_EQ(rect->OrthographicSize(), 0.0f);
    EXPECT_EQ(rect->Height(), 0.0f);
}

} // namespace
