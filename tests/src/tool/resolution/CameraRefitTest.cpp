/*
 * Checks that the camera follows a window whose size changes while the world is running. One world
 * goes through three frames: at 540x960, at the parameter's size and at 540x960 again. The last
 * step shows that each fit starts from the authored size and not from the previous result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tool/resolution/CameraRect.h"

namespace {

struct Resize {
    const char* name;
    int width, height;
    float orthographicSize;
};

class CameraRefit : public ::testing::TestWithParam<Resize> {
protected:
    void TearDown() override { engine::Screen::SetSize(540, 960); }
};

TEST_P(CameraRefit, AWindowResizedMidLevelRefitsTheCameraInTheSameFrame) {
    engine::Screen::SetSize(540, 960);
    engine::World world;
    auto* g = world.CreateGameObject("Main Camera");
    auto* cam = g->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(5.0f);
    auto* fitter = g->AddComponent<KTool::FixResolution::CameraRect>();
    world.Frame(1.0f / 60);
    // At 540x960 a size of 5 shows exactly 10 * 540 / 960 = 5.625 units, so the first fit changes
    // nothing.
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5.0f);
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    world.Frame(1.0f / 60);
    EXPECT_NEAR(cam->orthographicSize(), GetParam().orthographicSize, 1e-4);
    EXPECT_GE(fitter->Width(), 5.625f - 1e-3f) << "the whole level width stays in view";
    engine::Screen::SetSize(540, 960);
    world.Frame(1.0f / 60);
    // Fitting from the last value would keep 6.25 after the narrow window, since that is already
    // wide enough here.
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5.0f) << "and back, from the authored size";
}

// 450x1000 needs 5.625 / 2 * 1000 / 450 = 6.25. The tablet shows 7.5 units at size 5 and keeps it.
INSTANTIATE_TEST_SUITE_P(Windows, CameraRefit,
                         ::testing::Values(Resize{"Narrow450x1000", 450, 1000, 6.25f},
                                           Resize{"TallPhone540x1170", 540, 1170, 6.09375f},
                                           Resize{"Tablet768x1024", 768, 1024, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
