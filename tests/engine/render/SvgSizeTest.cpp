/*
 * Checks that SvgPixelSize, which works from the SVG text, agrees with the size SDL_image gives
 * the same picture when it rasterises it. Hand-written attribute cases fix which forms are read
 * and which yield no size; a sweep over the asset directory then applies the comparison to real
 * pictures. Both go through RasterisedSize as the reference.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/ImageLibrary.h"
#include "engine/render/Sprite.h"

namespace {

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct SizeCase {
    const char* name;
    const char* attributes;
    int width, height; // -1: not read off the element (the picture is rasterised to learn it)
};

// The rect has its own width, height and stroke-width, so a reader that strayed beyond the svg
// element would find 5 x 5 even where no size is expected.
std::string Svg(const std::string& attributes) {
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes +
           "><rect x=\"0\" y=\"0\" width=\"5\" height=\"5\" stroke-width=\"3\" fill=\"#2B2D42\"/></svg>";
}

/// The size SDL_image gives the picture at its own scale, which the sprite's size must match.
std::pair<int, int> RasterisedSize(const std::string& svg) {
    // The sized SVG loader does not close its source.
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    // Zero for both sizes asks for the picture's own scale. The source reads straight from the
    // string's memory, so svg must stay alive until it is closed.
    SDL_Surface* s = engine::ImageLibrary::Get()->LoadSizedSVG_RW(source, 0, 0);
    SDL_RWclose(source);
    // No real picture has a negative size, so a failed rasterisation shows up as a mismatch in the
    // callers' comparisons.
    if (!s) return {-1, -1};
    std::pair<int, int> size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

class SvgSize : public ::testing::TestWithParam<SizeCase> {};

// Fractions round up, never to the nearest: 120.4 becomes 121 and 10.2px becomes 11. Units other
// than px, percentages and a lone viewBox give an empty result, and those cases end before any
// rasterising.
TEST_P(SvgSize, ReadsPlainPixelSizesAsTheRasteriserRoundsThem) {
    const SizeCase c = GetParam();
    const std::string svg = Svg(c.attributes);
    const auto size = engine::SvgPixelSize(svg);
    if (c.width < 0) {
        EXPECT_FALSE(size.has_value());
        return;
    }
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, std::make_pair(c.width, c.height));
    EXPECT_EQ(*size, RasterisedSize(svg));
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, SvgSize,
    ::testing::Values(SizeCase{"Whole", R"(width="120" height="80" viewBox="0 0 120 80")", 120, 80},
                      SizeCase{"FractionsRoundUp", R"(width="120.4" height="80.6")", 121, 81},
                      SizeCase{"PixelUnits", R"(width="99.5px" height='10.2px')", 100, 11},
                      SizeCase{"SizeBeatsViewBox", R"(width="64" height="32" viewBox="0 0 10 10")", 64, 32},
                      SizeCase{"OnlyAViewBox", R"(viewBox="0 0 50 20")", -1, -1},
                      SizeCase{"Millimetres", R"(width="10mm" height="10mm")", -1, -1},
                      SizeCase{"Percent", R"(width="100%" height="100%" viewBox="0 0 4 4")", -1, -1}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST(SvgSize, EveryShippedSpriteGetsTheSizeItRasterisesTo) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LIFELINE_ASSET_DIR)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const auto size = engine::SvgPixelSize(text.str());
        // A fatal check, as size is dereferenced next; the sweep therefore stops at the first
        // picture without a plain size.
        ASSERT_TRUE(size.has_value()) << entry.path() << " gives no plain pixel size";
        EXPECT_EQ(*size, RasterisedSize(text.str())) << entry.path();
        ++checked;
    }
    // Guards against a wrong or nearly empty directory, where the loop would otherwise pass having
    // compared little or nothing.
    EXPECT_GT(checked, 50);
}

} // namespace
