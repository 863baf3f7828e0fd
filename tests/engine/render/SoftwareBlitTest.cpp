#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SoftwareBlit.h"

namespace {

struct Turn {
    const char* name;
    double angle;
    bool flipH, flipV;
    uint8_t alpha;
};

/// A picture with an opaque frame, a half-clear middle and a clear corner, so blending and orientation show.
std::vector<uint32_t> Picture(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = 0xFF2B2D42u; // outline
            if (x > 3 && y > 3 && x < w - 4 && y < h - 4) c = 0x8006D6A0u;
            if (x < w / 3 && y < h / 3 && x > 3 && y > 3) c = 0xFFE63946u; // marks the top-left
            if (x > w - 10 && y > h - 10) c = 0x00000000u;
            px[static_cast<size_t>(y * w + x)] = c;
        }
    return px;
}

class SoftwareBlit : public ::testing::TestWithParam<Turn> {};

// The hand-drawn turned copy must look like SDL's own: same place, same orientation, same blending.
TEST_P(SoftwareBlit, MatchesSdlsTurnedCopy) {
    const Turn t = GetParam();
    const int w = 60, h = 40, size = 160;
    std::vector<uint32_t> picture = Picture(w, h);
    SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(theirs && ours);
    SDL_FillRect(theirs, nullptr, 0xFF4EA8DEu);
    SDL_FillRect(ours, nullptr, 0xFF4EA8DEu);

    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, source);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureAlphaMod(texture, t.alpha);
    const SDL_Rect src{0, 0, w, h};
    const SDL_FRect dst{30, 50, 90, 60};
    const int flip = (t.flipH ? SDL_FLIP_HORIZONTAL : 0) | (t.flipV ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer, texture, &src, &dst, t.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_RenderFlush(renderer);

    engine::TurnedCopy copy;
    copy.srcW = w, copy.srcH = h;
    copy.dstX = dst.x, copy.dstY = dst.y, copy.dstW = dst.w, copy.dstH = dst.h;
    copy.angle = t.angle, copy.flipH = t.flipH, copy.flipV = t.flipV, copy.a = t.alpha;
    ASSERT_TRUE(engine::BlitTurned(ours, 0, 0, size, size, {picture.data(), w}, copy));

    int differing = 0, covered = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint32_t a = static_cast<uint32_t*>(theirs->pixels)[y * theirs->pitch / 4 + x];
            const uint32_t b = static_cast<uint32_t*>(ours->pixels)[y * ours->pitch / 4 + x];
            if (a != 0xFF4EA8DEu) ++covered;
            int worst = 0;
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                 static_cast<int>((b >> shift) & 0xFF)));
            if (worst > 6) ++differing;
        }
    EXPECT_GT(covered, 3000);
    // Only pixels along the edges may land on the other side of a sampling boundary.
    EXPECT_LT(differing, covered / 12) << differing << " of " << covered << " covered pixels differ";

    SDL_DestroyTexture(texture);
    SDL_FreeSurface(source);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(theirs);
    SDL_FreeSurface(ours);
}

INSTANTIATE_TEST_SUITE_P(Turns, SoftwareBlit,
                         ::testing::Values(Turn{"ThirtyDegrees", 30, false, false, 255},
                                           Turn{"QuarterTurn", 90, false, false, 255},
                                           Turn{"BackwardsMirrored", -145, true, false, 255},
                                           Turn{"UpsideDownHalfClear", 200, false, true, 128}),
                         [](const ::testing::TestParamInfo<Turn>& info) { return info.param.name; });

TEST(SoftwareBlitFormats, OtherTargetFormatsAreLeftToSdl) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    const uint32_t px = 0xFFFFFFFFu;
    engine::TurnedCopy copy;
    copy.srcW = copy.srcH = 1;
    copy.dstW = copy.dstH = 4;
    copy.angle = 45;
    EXPECT_FALSE(engine::BlitTurned(s, 0, 0, 8, 8, {&px, 1}, copy));
    SDL_FreeSurface(s);
}

struct Walk {
    const char* name;
    double angle;
    bool flipH;
    uint32_t format;
    float dstW, dstH;
    uint32_t tint = 0xFFFFFFFFu; // ARGB
};

class WideBlit : public ::testing::TestWithParam<Walk> {
protected:
    void TearDown() override { engine::AllowWideBlit(true); }
};

// The eight-pixel walk fetches and blends exactly what the portable one does, edges, partly clear and
// clear runs included (where the processor has no such walk, both are the portable one).
TEST_P(WideBlit, DrawsThePixelsOfThePortableWalk) {
    const Walk t = GetParam();
    const int w = 90, h = 70, size = 200;
    // Opaque, clear and partly clear pixels in runs of every length, over a target that is not uniform.
    std::vector<uint32_t> picture(static_cast<size_t>(w * h));
    uint32_t seed = 7;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (auto& p : picture) {
        const uint32_t r = next();
        const uint32_t alpha = (r >> 29) < 3 ? 0u : (r >> 29) < 6 ? 255u : (r >> 8) & 0xFF;
        p = alpha << 24 | (next() >> 8);
    }
    auto draw = [&](bool wide) {
        engine::AllowWideBlit(wide);
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, t.format);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                static_cast<uint32_t*>(target->pixels)[y * target->pitch / 4 + x] =
                    0xFF000000u | static_cast<uint32_t>(x * 0x010203 + y * 0x030201);
        engine::TurnedCopy copy;
        copy.srcW = w, copy.srcH = h;
        copy.dstX = 20.3f, copy.dstY = 35.7f, copy.dstW = t.dstW, copy.dstH = t.dstH;
        copy.angle = t.angle, copy.flipH = t.flipH;
        copy.a = static_cast<uint8_t>(t.tint >> 24), copy.r = static_cast<uint8_t>(t.tint >> 16);
        copy.g = static_cast<uint8_t>(t.tint >> 8), copy.b = static_cast<uint8_t>(t.tint);
        EXPECT_TRUE(engine::BlitTurned(target, 5, 0, size - 10, size, {picture.data(), w}, copy));
        return target;
    };
    SDL_Surface* portable = draw(false);
    SDL_Surface* wide = draw(true);
    // XRGB keeps no alpha: only colours count there.
    const uint32_t kept = t.format == SDL_PIXELFORMAT_ARGB8888 ? 0xFFFFFFFFu : 0x00FFFFFFu;
    int differing = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint32_t a = static_cast<uint32_t*>(portable->pixels)[y * portable->pitch / 4 + x];
            const uint32_t b = static_cast<uint32_t*>(wide->pixels)[y * wide->pitch / 4 + x];
            if ((a & kept) != (b & kept) && differing++ < 3)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << b << " instead of " << a;
        }
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(portable);
    SDL_FreeSurface(wide);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, WideBlit,
    ::testing::Values(Walk{"SlightTurn", 3, false, SDL_PIXELFORMAT_ARGB8888, 90, 70},
                      Walk{"ThirtySevenDegreesEnlarged", 37, false, SDL_PIXELFORMAT_ARGB8888, 150, 110},
                      Walk{"QuarterTurnShrunk", 90, false, SDL_PIXELFORMAT_RGB888, 45, 35},
                      Walk{"MirroredBackwards", -128.5, true, SDL_PIXELFORMAT_RGB888, 97, 71},
                      Walk{"NearlyUpsideDownPastTheClip", 179, false, SDL_PIXELFORMAT_ARGB8888, 260, 190},
                      Walk{"Tinted", 23, false, SDL_PIXELFORMAT_ARGB8888, 90, 70, 0xFFE08040u},
                      Walk{"TintedHalfClearMirrored", -67, true, SDL_PIXELFORMAT_RGB888, 120, 95,
                           0x80FFC0A0u}),
    [](const ::testing::TestParamInfo<Walk>& info) { return info.param.name; });

struct Cover {
    const char* name;
    double angle;
    bool flipH, flipV;
    int srcW, srcH;
    float dstX, dstY, dstW, dstH;
    int clipX, clipY, clipW, clipH;
};

class TurnedCover : public ::testing::TestWithParam<Cover> {
protected:
    void TearDown() override { engine::AllowWideBlit(true); }
};

// Each row's run starts and ends where the turned rectangle's edges cross it: every pixel whose centre lies
// inside is drawn, from the source pixel under it, and none outside is touched; both walks, whatever the
// turn, size, flip or clip.
TEST_P(TurnedCover, DrawsExactlyThePixelsItCovers) {
    const Cover t = GetParam();
    const int size = 120;
    // Opaque, each pixel naming its own column and row.
    std::vector<uint32_t> picture(static_cast<size_t>(t.srcW * t.srcH));
    for (int y = 0; y < t.srcH; ++y)
        for (int x = 0; x < t.srcW; ++x)
            picture[static_cast<size_t>(y * t.srcW + x)] = 0xFF000000u | static_cast<uint32_t>(x << 8 | y);
    const uint32_t untouched = 0x00FF0000u;
    for (bool wide : {false, true}) {
        engine::AllowWideBlit(wide);
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        SDL_FillRect(target, nullptr, untouched);
        engine::TurnedCopy copy;
        copy.srcW = t.srcW, copy.srcH = t.srcH;
        copy.dstX = t.dstX, copy.dstY = t.dstY, copy.dstW = t.dstW, copy.dstH = t.dstH;
        copy.angle = t.angle, copy.flipH = t.flipH, copy.flipV = t.flipV;
        ASSERT_TRUE(
            engine::BlitTurned(target, t.clipX, t.clipY, t.clipW, t.clipH, {picture.data(), t.srcW}, copy));
        const double rad = t.angle * 3.14159265358979323846 / 180.0, cs = std::cos(rad), sn = std::sin(rad);
        const double cx = t.dstX + t.dstW * 0.5, cy = t.dstY + t.dstH * 0.5;
        const double hw = t.dstW * 0.5, hh = t.dstH * 0.5, margin = 1e-3;
        int wrong = 0, drawn = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const uint32_t p = static_cast<uint32_t*>(target->pixels)[y * target->pitch / 4 + x];
                const double px = x + 0.5 - cx, py = y + 0.5 - cy;
                const double lx = cs * px + sn * py, ly = -sn * px + cs * py;
                const bool clipped =
                    x < t.clipX || y < t.clipY || x >= t.clipX + t.clipW || y >= t.clipY + t.clipH;
                const bool in = std::fabs(lx) < hw - margin && std::fabs(ly) < hh - margin && !clipped;
                const bool out = std::fabs(lx) > hw + margin || std::fabs(ly) > hh + margin || clipped;
                if (p != untouched) ++drawn;
                std::string problem;
                if (in && p == untouched) problem = "left out";
                if (out && p != untouched) problem = "drawn outside";
                if (in && p != untouched) {
                    double u = (lx + hw) * t.srcW / t.dstW, v = (ly + hh) * t.srcH / t.dstH;
                    if (t.flipH) u = t.srcW - u;
                    if (t.flipV) v = t.srcH - v;
                    const int sx = static_cast<int>((p >> 8) & 0xFF), sy = static_cast<int>(p & 0xFF);
                    if (std::abs(sx - static_cast<int>(std::floor(u))) > 1 ||
                        std::abs(sy - static_cast<int>(std::floor(v))) > 1)
                        problem = "sampled from " + std::to_string(sx) + "," + std::to_string(sy);
                }
                if (!problem.empty() && wrong++ < 3)
                    ADD_FAILURE() << (wide ? "wide" : "portable") << " walk, pixel " << x << "," << y << ": "
                                  << problem;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(drawn, 0);
        SDL_FreeSurface(target);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Covers, TurnedCover,
    ::testing::Values(
        Cover{"Upright", 0, false, false, 40, 30, 30.3f, 20.6f, 40, 30, 0, 0, 120, 120},
        Cover{"QuarterTurn", 90, false, false, 50, 20, 35, 45, 50, 20, 0, 0, 120, 120},
        Cover{"HalfQuarterTurn", 45, false, false, 41, 33, 37.2f, 40.9f, 41, 33, 0, 0, 120, 120},
        Cover{"AlmostUpright", 0.3, false, false, 64, 9, 20.5f, 50.25f, 64, 9, 0, 0, 120, 120},
        Cover{"Tiny", 30, false, false, 2, 3, 60.4f, 60.7f, 2, 3, 0, 0, 120, 120},
        Cover{"OnePixel", 71, false, false, 1, 1, 10.2f, 10.9f, 1.5f, 1.5f, 0, 0, 120, 120},
        Cover{"PartlyOffScreen", 60, false, false, 90, 70, -40.5f, -25.2f, 90, 70, 0, 0, 120, 120},
        Cover{"PastTheFarEdges", -20, false, false, 80, 60, 75, 80.5f, 80, 60, 0, 0, 120, 120},
        Cover{"FlippedBothWays", -33, true, true, 45, 35, 30, 30, 45, 35, 0, 0, 120, 120},
        Cover{"MirroredQuarterTurn", 270, true, false, 37, 23, 40, 40, 37, 23, 0, 0, 120, 120},
        Cover{"EnlargedAcrossTheClip", 125, false, true, 20, 15, 10, 20, 90, 70, 25, 33, 50, 41},
        Cover{"Shrunk", 200, false, false, 90, 60, 40, 40, 41, 27, 0, 0, 120, 120}),
    [](const ::testing::TestParamInfo<Cover>& info) { return info.param.name; });

struct HullCase {
    const char* name;
    std::vector<std::pair<int, int>> drawn; // pixels that are not clear, in a 10 x 8 picture
    engine::PictureHull expected;
};

class PictureHulls : public ::testing::TestWithParam<HullCase> {};

// The hull bounds the squares of the pixels that are not clear, straight and diagonally.
TEST_P(PictureHulls, BoundTheDrawnPixels) {
    const HullCase t = GetParam();
    const int w = 10, h = 8, pitch = 12; // rows longer than the picture, as in a texture
    std::vector<uint32_t> picture(static_cast<size_t>(pitch * h), 0x00FFFFFFu);
    for (int i = 0; i < pitch * h; i += 7) picture[static_cast<size_t>(i)] = 0x00123456u;
    for (int y = 0; y < h; ++y)
        picture[static_cast<size_t>(y * pitch + w)] = 0xFFFFFFFFu; // past the row's end
    for (auto [x, y] : t.drawn) picture[static_cast<size_t>(y * pitch + x)] = 0x01000000u;
    const engine::PictureHull hull = engine::MeasureHull({picture.data(), pitch}, w, h);
    const engine::PictureHull& e = t.expected;
    EXPECT_EQ(hull.empty, e.empty);
    if (e.empty) return;
    EXPECT_EQ(hull.minX, e.minX);
    EXPECT_EQ(hull.maxX, e.maxX);
    EXPECT_EQ(hull.minY, e.minY);
    EXPECT_EQ(hull.maxY, e.maxY);
    EXPECT_EQ(hull.minSum, e.minSum);
    EXPECT_EQ(hull.maxSum, e.maxSum);
    EXPECT_EQ(hull.minDiff, e.minDiff);
    EXPECT_EQ(hull.maxDiff, e.maxDiff);
}

INSTANTIATE_TEST_SUITE_P(
    Hulls, PictureHulls,
    ::testing::Values(HullCase{"AllClear", {}, {true}},
                      HullCase{"OnePixel", {{3, 2}}, {false, 3, 4, 2, 3, 5, 7, 0, 2}},
                      HullCase{"Corners", {{0, 0}, {9, 7}}, {false, 0, 10, 0, 8, 0, 18, -1, 3}},
                      HullCase{"OtherCorners", {{9, 0}, {0, 7}}, {false, 0, 10, 0, 8, 7, 11, -8, 10}},
                      HullCase{
                          "Diamond", {{4, 0}, {0, 4}, {8, 4}, {4, 7}}, {false, 0, 9, 0, 8, 4, 14, -5, 5}}),
    [](const ::testing::TestParamInfo<HullCase>& info) { return info.param.name; });

struct Skip {
    const char* name;
    double angle;
    bool flipH, flipV;
    float dstW, dstH; // against the source's 70 x 50
    uint8_t alpha;
    bool bar; // a slanted bar rather than a disc
};

class HullSkip : public ::testing::TestWithParam<Skip> {
protected:
    void TearDown() override { engine::AllowWideBlit(true); }
};

// Skipping what lies outside the picture's hull leaves out only clear samples: the copy is the same to
// the bit, along the hull's edges too, with either walk.
TEST_P(HullSkip, DrawsWhatTheWholeWalkDraws) {
    const Skip t = GetParam();
    const int texW = 90, texH = 64, size = 160;
    // Drawn parts of every kind inside, clear around them; the copy takes a part of the texture.
    std::vector<uint32_t> texture(static_cast<size_t>(texW * texH));
    uint32_t seed = 11;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int y = 0; y < texH; ++y)
        for (int x = 0; x < texW; ++x) {
            const double dx = x - 48.5, dy = y - 30.5;
            const bool in =
                t.bar ? std::fabs(dx * 0.6 - dy) < 4 && std::fabs(dx) < 30 : dx * dx + dy * dy < 22.0 * 22.0;
            const uint32_t r = next();
            const uint32_t alpha = !in ? 0u : (r >> 29) < 2 ? 0u : (r >> 29) < 6 ? 255u : (r >> 8) & 0xFF;
            texture[static_cast<size_t>(y * texW + x)] = alpha << 24 | (next() >> 8);
        }
    const engine::PictureHull hull = engine::MeasureHull({texture.data(), texW}, texW, texH);
    ASSERT_FALSE(hull.empty);
    const engine::BlitPixels whole{texture.data(), texW}, skipping{texture.data(), texW, &hull};
    for (bool wide : {false, true}) {
        engine::AllowWideBlit(wide);
        auto draw = [&](const engine::BlitPixels& source) {
            SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    // Unsigned: the pattern wraps, which int arithmetic may not do.
                    static_cast<uint32_t*>(target->pixels)[y * target->pitch / 4 + x] =
                        static_cast<uint32_t>(x) * 0x01020304u + static_cast<uint32_t>(y) * 0x04030201u;
            engine::TurnedCopy copy;
            copy.srcX = 12, copy.srcY = 7, copy.srcW = 70, copy.srcH = 50;
            copy.dstX = 80.3f - t.dstW / 2, copy.dstY = 79.6f - t.dstH / 2, copy.dstW = t.dstW,
            copy.dstH = t.dstH;
            copy.angle = t.angle, copy.flipH = t.flipH, copy.flipV = t.flipV, copy.a = t.alpha;
            EXPECT_TRUE(engine::BlitTurned(target, 0, 0, size, size, source, copy));
            return target;
        };
        SDL_Surface* all = draw(whole);
        SDL_Surface* skipped = draw(skipping);
        int differing = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const uint32_t a = static_cast<uint32_t*>(all->pixels)[y * all->pitch / 4 + x];
                const uint32_t b = static_cast<uint32_t*>(skipped->pixels)[y * skipped->pitch / 4 + x];
                if (a != b && differing++ < 3)
                    ADD_FAILURE() << (wide ? "wide" : "portable") << " walk, pixel " << x << "," << y << ": "
                                  << std::hex << b << " instead of " << a;
            }
        EXPECT_EQ(differing, 0);
        SDL_FreeSurface(all);
        SDL_FreeSurface(skipped);
    }
}

INSTANTIATE_TEST_SUITE_P(Skips, HullSkip,
                         ::testing::Values(Skip{"Disc", 37, false, false, 70, 50, 255, false},
                                           Skip{"SlantedBarQuarterTurn", 90, false, false, 70, 50, 255, true},
                                           Skip{"BarAlmostUpright", 0.4, false, false, 70, 50, 255, true},
                                           Skip{"BarMirroredBackwards", -141, true, false, 70, 50, 255, true},
                                           Skip{"DiscFlippedEnlarged", 212, true, true, 130, 96, 255, false},
                                           Skip{"BarShrunk", 63, false, true, 33, 21, 255, true},
                                           Skip{"DiscHalfClear", 300, false, false, 71, 49, 128, false}),
                         [](const ::testing::TestParamInfo<Skip>& info) { return info.param.name; });

} // namespace
