/*
 * Checks the geometry SpriteRenderer produces from a sprite, its draw mode and its transform, then
 * how Sprite loads its settings and keeps its texture. The renderer tests share a fixture with a
 * camera and one renderer; they read the corners directly or call Record, which captures vertices
 * and indices so that no window is needed. The Sprite tests stand apart: one loads files through
 * Resources, the other steps a Harness frame by frame, because when a raster is replaced depends
 * on what earlier frames asked for.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "RenderFixtures.h"
#include "engine/core/World.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/ParamName.h"

namespace {

using engine::Sprite;
using engine::SpriteDrawMode;
using engine::SpriteRenderer;
using engine::Vec2;

// The expectation is non-fatal because a fatal ASSERT can't be used in a function that returns a
// value; a failed load is reported and the null is still returned. With no side-car the scale is
// 100 pixels per unit, so a 200 x 100 picture is 2 x 1 units.
std::shared_ptr<Sprite> MakeSprite(int w, int h) {
    auto s = Sprite::FromBytes(rendertest::SolidSvg(w, h, "#FF0000"), "test");
    EXPECT_NE(s, nullptr);
    return s;
}

// Corners run bottom-left, bottom-right, top-right, top-left as seen in the unrotated sprite; a
// rotation turns the positions but not the order. The array reference makes the compiler insist on
// exactly four.
void ExpectCorners(const SpriteRenderer* r, const Vec2 (&expected)[4]) {
    Vec2 c[4];
    r->GetWorldCorners(c);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c[i].x, expected[i].x, 1e-4f) << "corner " << i;
        EXPECT_NEAR(c[i].y, expected[i].y, 1e-4f) << "corner " << i;
    }
}

class SpriteRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        camera = world.CreateGameObject("Cam")->AddComponent<engine::Camera>();
        renderer = world.CreateGameObject("Thing")->AddComponent<SpriteRenderer>();
    }
    // The screen size is global and outlives the fixture, so it is set again here for whatever
    // test runs next.
    void TearDown() override { engine::Screen::SetSize(540, 960); }
    /// Draws the renderer into a recorder and returns the geometry it produced.
    std::vector<engine::RenderContext::Recorded> Record() {
        // The context gets a null renderer: with a recorder set, the geometry lands in out. The
        // camera and the recorder must both be set before Draw.
        std::vector<engine::RenderContext::Recorded> out;
        engine::RenderContext ctx(nullptr, 1080, 1920);
        ctx.SetCamera(camera);
        ctx.SetRecorder(&out);
        renderer->Draw(ctx);
        return out;
    }
    // Owns the camera and renderer objects, so the two raw pointers below are valid only as long
    // as it lives.
    engine::World world;
    engine::Camera* camera = nullptr;
    SpriteRenderer* renderer = nullptr;
};

TEST_F(SpriteRendererTest, SimpleModeDrawsTheSpritesOwnSizeAboutItsPivot) {
    renderer->SetSprite(MakeSprite(200, 100));
    renderer->SetSize({7, 7}); // ignored in Simple mode
    EXPECT_EQ(renderer->drawnSize(), (Vec2{2, 1}));
    // The scaled width is 2 * 2 = 4 units about x = 3, giving 1 to 5; the height stays 1 about y =
    // 1, giving 0.5 to 1.5.
    renderer->transform()->SetPosition({3, 1, 0});
    renderer->transform()->SetLocalScale({2, 1, 1});
    ExpectCorners(renderer, {{1, 0.5f}, {5, 0.5f}, {5, 1.5f}, {1, 1.5f}});

    // With the pivot at the bottom middle the local corners are (-1, 0), (1, 0), (1, 1) and (-1,
    // 1). A turn of 90 degrees maps (x, y) to (-y, x), so the first becomes (0, -1) and lands on
    // (3, 0) once the position (3, 1) is added.
    renderer->sprite()->SetPivot({0.5f, 0.0f});
    renderer->transform()->SetLocalScale({1, 1, 1});
    renderer->transform()->SetRotation(90);
    // Feet at the object's place, the picture standing to the left after a quarter turn.
    ExpectCorners(renderer, {{3, 0}, {3, 2}, {2, 2}, {2, 0}});
}

TEST_F(SpriteRendererTest, SlicedAndTiledModesDrawTheExplicitSize) {
    renderer->SetSprite(MakeSprite(50, 50));
    renderer->SetDrawMode(SpriteDrawMode::Sliced);
    // The 50-pixel sprite alone would be 0.5 units square; in this mode the size set here replaces
    // that, spread evenly about the centre pivot.
    renderer->SetSize({4, 0.5f});
    EXPECT_EQ(renderer->drawnSize(), (Vec2{4, 0.5f}));
    ExpectCorners(renderer, {{-2, -0.25f}, {2, -0.25f}, {2, 0.25f}, {-2, 0.25f}});
    engine::Rect b = renderer->bounds();
    EXPECT_FLOAT_EQ(b.width, 4);
    EXPECT_FLOAT_EQ(b.height, 0.5f);

    renderer->SetDrawMode(SpriteDrawMode::Tiled);
    renderer->SetSize({2.25f, 0.5f});
    auto drawn = Record();
    ASSERT_EQ(drawn.size(), 1u);
    // Five tiles of 0.5 units, the last one cut in half.
    EXPECT_EQ(drawn[0].indices.size(), 5u * 6u);
    // Each tile has four vertices, so 4 * 4 + 1 is the bottom-right corner of the fifth. 2.25 /
    // 0.5 = 4.5 tiles, so its uv stops at 0.5 and its position at the right edge, 2.25 / 2 =
    // 1.125.
    EXPECT_NEAR(drawn[0].vertices[4 * 4 + 1].uv.x, 0.5f, 1e-5f);
    EXPECT_NEAR(drawn[0].vertices[4 * 4 + 1].position.x, 1.125f, 1e-5f);
}

TEST_F(SpriteRendererTest, SlicedBordersKeepTheirSizeWhileTheMiddleStretches) {
    renderer->SetSprite(MakeSprite(100, 100));
    // Borders are in picture pixels: 20 of 100 is 0.2 units on screen and 0.2 in uv, however large
    // the drawn size.
    renderer->sprite()->SetBorder({20, 20, 20, 20});
    renderer->SetDrawMode(SpriteDrawMode::Sliced);
    renderer->SetSize({4, 2});
    auto drawn = Record();
    ASSERT_EQ(drawn.size(), 1u);
    // A 3 x 3 grid of quads, stored row by row from the bottom left, with four vertices each and
    // none shared.
    ASSERT_EQ(drawn[0].vertices.size(), 9u * 4u);
    const auto& bottomLeft = drawn[0].vertices;
    EXPECT_NEAR(bottomLeft[1].position.x - bottomLeft[0].position.x, 0.2f, 1e-5f);
    EXPECT_NEAR(bottomLeft[2].position.y - bottomLeft[1].position.y, 0.2f, 1e-5f);
    EXPECT_NEAR(bottomLeft[1].uv.x, 0.2f, 1e-5f);
    const auto& middle = drawn[0].vertices[4 * 4 + 1].position; // centre quad, bottom-right corner
    // The drawn area spans -2 to 2 by -1 to 1. Taking off the 0.2 border leaves the centre's right
    // edge at 1.8 and its bottom at -0.8.
    EXPECT_NEAR(middle.x, 1.8f, 1e-5f);
    EXPECT_NEAR(middle.y, -0.8f, 1e-5f);
}

// A flip leaves the corner positions alone and changes which part of the picture is seen there, so
// one corner's uv tells the four cases apart.
struct FlipCase {
    bool flipX, flipY;
    Vec2 uvAtWorldBottomLeft;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SpriteFlipTest : public SpriteRendererTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteFlipTest, FlipsMirrorThePictureAboutThePivot) {
    const FlipCase& c = GetParam();
    renderer->SetSprite(MakeSprite(100, 100));
    renderer->SetFlipX(c.flipX);
    renderer->SetFlipY(c.flipY);
    renderer->SetColor({1, 0.5f, 0.25f, 0.8f});
    auto drawn = Record();
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0].vertices.size(), 4u);
    // The corner is searched for by position, so the test doesn't depend on vertex order. Without
    // this flag, a quad that missed (-0.5, -0.5) would pass with its uv unchecked.
    bool found = false;
    for (const auto& v : drawn[0].vertices) {
        EXPECT_EQ(v.color, (engine::Color{1, 0.5f, 0.25f, 0.8f}));
        if (std::fabs(v.position.x + 0.5f) < 1e-5f && std::fabs(v.position.y + 0.5f) < 1e-5f) {
            found = true;
            EXPECT_EQ(v.uv, c.uvAtWorldBottomLeft);
        }
    }
    EXPECT_TRUE(found);
}

// Texture coordinates count from the picture's top-left.
INSTANTIATE_TEST_SUITE_P(Flips, SpriteFlipTest,
                         ::testing::Values(FlipCase{false, false, {0, 1}}, FlipCase{true, false, {1, 1}},
                                           FlipCase{false, true, {0, 0}}, FlipCase{true, true, {1, 0}}),
                         [](const auto& info) {
                             return std::string(info.param.flipX ? "FlipX" : "KeepX") +
                                    (info.param.flipY ? "_FlipY" : "_KeepY");
                         });

TEST(SpriteTest, SideCarSettingsAndPngPicturesLoadByPath) {
    rendertest::ScratchAssets assets;
    assets.Write("sprites/Panel.svg", rendertest::SolidSvg(120, 60, "#00FF00"));
    // At 50 pixels per unit the 120 x 60 picture measures 2.4 x 1.2 units. The border stays in
    // pixels.
    assets.Write("sprites/Panel.sprite.json",
                 R"({"pixelsPerUnit": 50, "pivot": [0.5, 0], "border": [10, 5, 10, 5]})");
    auto panel = engine::Resources::Load<Sprite>("sprites/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVector());
    EXPECT_EQ(panel->rect().width, 120);
    EXPECT_EQ(panel->size(), (Vec2{2.4f, 1.2f}));
    EXPECT_EQ(panel->pivot(), (Vec2{0.5f, 0}));
    EXPECT_EQ(panel->border(), (engine::SpriteBorder{10, 5, 10, 5}));

    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 0, 0, 255, 255));
    ASSERT_EQ(engine::ImageLibrary::Get()->SavePNG(pic, (assets.dir() / "sprites/Pic.png").c_str()), 0);
    SDL_FreeSurface(pic);
    auto png = engine::Resources::Load<Sprite>("sprites/Pic");
    ASSERT_NE(png, nullptr);
    EXPECT_FALSE(png->isVector());
    EXPECT_EQ(png->size(), (Vec2{0.3f, 0.2f}));

    assets.Write("sprites/Bad.svg", rendertest::SolidSvg(10, 10, "#000000"));
    // The extra "s" is deliberate: an unknown key must fail the whole load and be named in the
    // error, not be ignored in favour of the default.
    assets.Write("sprites/Bad.sprite.json", R"({"pixelsPerUnits": 50})");
    std::string error;
    EXPECT_EQ(engine::Resources::Load<Sprite>("sprites/Bad", &error), nullptr);
    EXPECT_NE(error.find("unknown field \"pixelsPerUnits\""), std::string::npos) << error;
}

TEST(SpriteTest, VectorSpritesRasteriseOncePerLargeChangeOfNeed) {
    engine::Harness harness(64, 64, false);
    ASSERT_TRUE(harness.ok()) << harness.error();
    auto sprite = MakeSprite(100, 50);
    harness.Step();
    ASSERT_NE(sprite->TextureFor(1.0f), nullptr);
    EXPECT_EQ(sprite->uploadCount(), 1);
    EXPECT_EQ(sprite->TextureFor(1.0f)->width(), 100);
    sprite->TextureFor(1.2f);
    EXPECT_EQ(sprite->uploadCount(), 1) << "a small growth keeps the raster";
    sprite->TextureFor(2.0f);
    EXPECT_EQ(sprite->uploadCount(), 2);
    EXPECT_EQ(sprite->TextureFor(2.0f)->width(), 200);
    harness.Step();
    sprite->TextureFor(0.4f);
    EXPECT_EQ(sprite->uploadCount(), 2) << "the frame before still needed the large raster";
    harness.Step();
    sprite->TextureFor(0.4f);
    EXPECT_EQ(sprite->uploadCount(), 3) << "a whole frame of small needs shrinks it";
    EXPECT_LT(sprite->textureScale(), 0.6f);
}

} // namespace
