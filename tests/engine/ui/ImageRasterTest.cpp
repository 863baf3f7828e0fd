#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFixtures.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// A counter badge as a house carries it: a world canvas scaled down to world units, a sliced background.
TEST(ImageRaster, AWorldCanvasImageIsRasterisedAtTheSizeItIsDrawn) {
    engine::Harness harness(180, 320, false);
    ASSERT_TRUE(harness.ok()) << harness.error();
    auto& world = harness.world();
    world.CreateGameObject("Cam")->AddComponent<engine::Camera>()->transform()->SetPosition({0, 0, -10});
    auto* canvasObject = world.CreateGameObject("Badge");
    canvasObject->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({200, 84});
    canvasObject->AddComponent<engine::ui::Canvas>()->SetRenderMode(engine::ui::RenderMode::WorldSpace);
    // After the rect transform, which takes the place of the plain one.
    canvasObject->transform()->SetLocalScale({0.005f, 0.005f, 1});
    auto* back = world.CreateGameObject("Back", canvasObject->transform());
    auto* rt = back->AddComponent<engine::ui::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto sprite = engine::Sprite::FromBytes(rendertest::SolidSvg(120, 80, "#F1FAEE"), "Badge");
    ASSERT_NE(sprite, nullptr);
    sprite->SetBorder({30, 30, 30, 30});
    auto* image = back->AddComponent<engine::ui::Image>();
    image->SetSprite(sprite);
    image->SetType(engine::ui::ImageType::Sliced);

    harness.Step(2);
    // 32 device pixels a unit, 0.005 units a canvas unit, one canvas unit a source pixel: about 0.16
    // device pixels a source pixel, rounded up to a quarter-octave step.
    ASSERT_EQ(sprite->uploadCount(), 1);
    EXPECT_LT(sprite->textureScale(), 0.25f);
    EXPECT_GT(sprite->textureScale(), 0.15f);

    // Popping in from small keeps the raster of the resting size.
    back->transform()->SetLocalScale({0.2f, 0.2f, 1});
    harness.Step(3);
    back->transform()->SetLocalScale({1, 1, 1});
    harness.Step(1);
    EXPECT_EQ(sprite->uploadCount(), 1);
}

} // namespace
