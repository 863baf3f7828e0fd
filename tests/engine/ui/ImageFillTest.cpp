/*
 * Renders UI images into a recorder instead of a device and measures the triangles that come out.
 * A fixture places one image at a known spot on the screen, the test sets its fill, and a helper
 * turns the recorded batches into an area, a bounding box and the vertices. Fills are then judged
 * by the area covered, by where it lies and, for linear fills, by the texture coordinates. The
 * aspect test draws nothing and reads the image's rectangle directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixtures.h"
#include "engine/render/RenderContext.h"

namespace {

using engine::Rect;
using engine::Vec2;
using namespace engine::ui;

// The box starts inverted, so the first vertex replaces both corners. An image that draws nothing
// leaves it inverted, with area 0 and no vertices.
struct Drawn {
    float area = 0;
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    std::vector<engine::Vertex> vertices;
};

// What an image sends to the device, read through the context's recorder.
Drawn Draw(Image* image) {
    // No device is needed, because the recorder collects the batches. It must be set before the
    // image draws, and it points at the local vector, which is read below.
    engine::RenderContext context(nullptr, 1080, 1920);
    std::vector<engine::RenderContext::Recorded> recorded;
    context.SetRecorder(&recorded);
    context.SetSpace(engine::RenderSpace::Screen);
    image->DrawGraphic(context, 1.0f);
    Drawn d;
    for (auto& r : recorded) {
        // Written as i + 2 < size because size() - 2 would wrap round for an empty index list.
        for (size_t i = 0; i + 2 < r.indices.size(); i += 3) {
            Vec2 a = r.vertices[r.indices[i]].position, b = r.vertices[r.indices[i + 1]].position,
                 c = r.vertices[r.indices[i + 2]].position;
            // Half the cross product of two edges is the triangle's area. The absolute value makes
            // winding irrelevant, and triangles that overlap count twice, so they push the sum
            // over the expected share.
            d.area += std::fabs(Vec2::Cross(b - a, c - a)) * 0.5f;
        }
        for (auto& v : r.vertices) {
            d.min = {std::min(d.min.x, v.position.x), std::min(d.min.y, v.position.y)};
            d.max = {std::max(d.max.x, v.position.x), std::max(d.max.y, v.position.y)};
            d.vertices.push_back(v);
        }
    }
    return d;
}

class ImageFill : public uitest::UiWorld {
protected:
    Image* MakeImage(Vec2 size) {
        // MakeRect is given the rectangle's centre, hence the half size added to the corner.
        Canvas* canvas = MakeCanvas("Canvas", 0);
        // Bottom-left corner at (100, 200) of the screen.
        RectTransform* rt = MakeRect("Image", canvas->gameObject(), Vec2{100, 200} + size * 0.5f, size);
        auto* image = rt->gameObject()->AddComponent<Image>();
        // No frame runs before the image is drawn, so the layout has to be worked out here.
        canvas->UpdateLayout();
        return image;
    }
};

TEST_F(ImageFill, LinearFillsCoverTheirShareFromTheOrigin) {
    Image* image = MakeImage({400, 200});
    image->SetType(ImageType::Filled);
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Vec2 min, max;
    };
    // Origin 0 is the left or bottom edge and origin 1 the right or top one. A vertical fill of
    // 0.75 from the top covers 150 of the 200 pixels, so it reaches from 400 down to 250.
    for (const Case& c : {Case{FillMethod::Horizontal, 0, 0.25f, {100, 200}, {200, 400}},
                          Case{FillMethod::Horizontal, 1, 0.25f, {400, 200}, {500, 400}},
                          Case{FillMethod::Vertical, 0, 0.5f, {100, 200}, {500, 300}},
                          Case{FillMethod::Vertical, 1, 0.75f, {100, 250}, {500, 400}},
                          Case{FillMethod::Horizontal, 0, 1.0f, {100, 200}, {500, 400}}}) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << " amount " << c.amount);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        Drawn d = Draw(image);
        EXPECT_NEAR(d.area, 400 * 200 * c.amount, 0.5f);
        EXPECT_NEAR(d.min.x, c.min.x, 0.01f);
        EXPECT_NEAR(d.min.y, c.min.y, 0.01f);
        EXPECT_NEAR(d.max.x, c.max.x, 0.01f);
        EXPECT_NEAR(d.max.y, c.max.y, 0.01f);
        // Texture coordinates follow the picture: the fill shows its own part of it, not a squeezed whole.
        for (auto& v : d.vertices) {
            EXPECT_NEAR(v.uv.x, (v.position.x - 100) / 400, 1e-4f);
            // Texture v runs downwards while screen y runs upwards: y 200 gives v 1 and y 400
            // gives v 0.
            EXPECT_NEAR(v.uv.y, 1 - (v.position.y - 200) / 200, 1e-4f);
        }
    }
    image->SetFillAmount(0);
    EXPECT_EQ(Draw(image).vertices.size(), 0u);
}

TEST_F(ImageFill, RadialFillSweepsFromItsOriginInItsDirection) {
    Image* image = MakeImage({200, 200}); // centre (200, 300)
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        // The quarter-planes around the centre the fill may touch: x sign, y sign (0 either).
        int sx, sy;
    };
    // Origins 0 to 3 are the middles of the bottom, right, top and left edges. Clockwise from the
    // bottom goes left first, so a quarter turn stays in the lower left quadrant.
    for (const Case& c : {Case{0, true, 0.25f, -1, -1}, Case{0, false, 0.25f, 1, -1},
                          Case{2, true, 0.25f, 1, 1}, Case{1, false, 0.25f, 1, 1}, Case{3, true, 0.5f, 0, 1},
                          Case{0, true, 0.625f, 0, 0}, Case{0, true, 1.0f, 0, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << "origin " << c.origin << (c.clockwise ? " cw " : " ccw ") << c.amount);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        Drawn d = Draw(image);
        // On a square, every eighth of a turn from an edge's middle covers an eighth of it.
        EXPECT_NEAR(d.area, 200 * 200 * c.amount, 1.0f);
        for (auto& v : d.vertices) {
            // Multiplying by the sign turns both sides into one comparison: with sx -1, x may be
            // at most 200.01.
            if (c.sx) {
                EXPECT_GE((v.position.x - 200) * c.sx, -0.01f);
            }
            if (c.sy) {
                EXPECT_GE((v.position.y - 300) * c.sy, -0.01f);
            }
            EXPECT_GE(v.position.x, 99.99f);
            EXPECT_LE(v.position.x, 300.01f);
        }
    }
}

TEST_F(ImageFill, PreserveAspectFitsTheSpriteInsideItsRectangle) {
    Image* image = MakeImage({400, 200});
    image->SetSprite(engine::Sprite::White()); // square
    image->SetPreserveAspect(true);
    Rect r = image->DrawnRect();
    // A square in a 400 x 200 rectangle is limited by the height, so its side is 200 and it spans
    // -100 to 100 around the pivot.
    EXPECT_NEAR(r.width, 200, 0.01f);
    EXPECT_NEAR(r.height, 200, 0.01f);
    EXPECT_NEAR(r.x, -100, 0.01f); // centred by the pivot
}

} // namespace
