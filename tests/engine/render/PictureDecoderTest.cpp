#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/render/ImageLibrary.h"
#include "engine/render/PictureDecoder.h"

namespace {

/// A real PNG of the given size, made in memory.
std::string Png(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 200, 120, 255));
    std::string out(1 << 20, '\0');
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    engine::ImageLibrary::Get()->SavePNG_RW(s, rw, 0);
    out.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

/// A PNG header claiming a size, with nothing behind it.
std::string PngHeader(unsigned w, unsigned h) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
    return b + std::string(5, '\0');
}

TEST(PictureDecoder, DecodesASmallPng) {
    std::string error;
    SDL_Surface* s = engine::DecodePicture(Png(48, 32), {}, &error);
    ASSERT_NE(s, nullptr) << error;
    EXPECT_EQ(s->w, 48);
    EXPECT_EQ(s->h, 32);
    SDL_FreeSurface(s);
}

struct Refused {
    const char* name;
    std::string bytes;
    const char* reason;
};

class PictureDecoderRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(PictureDecoderRefuses, WithItsReason) {
    std::string error;
    engine::PictureLimits limits;
    limits.maxBytes = 64 * 1024;
    EXPECT_EQ(engine::DecodePicture(GetParam().bytes, limits, &error), nullptr);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureDecoderRefuses,
    ::testing::Values(Refused{"Empty", "", "no picture"},
                      Refused{"NotAPicture", "<html>oops</html>", "not a PNG"},
                      Refused{"HugeClaimedSize", PngHeader(60000, 60000), "beyond"},
                      Refused{"ZeroSize", PngHeader(0, 10), "beyond"},
                      Refused{"TooManyBytes", std::string(70 * 1024, 'x'), "larger than"},
                      Refused{"CutAfterHeader", PngHeader(16, 16), "does not decode"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

TEST(PictureDecoder, ReadsTheSizeOffAJpegFrameHeader) {
    // SOI, an APP0 segment of 16 bytes, then a baseline frame header: 8 bits, 300 high, 200 wide.
    std::string b = "\xFF\xD8\xFF\xE0";
    b += std::string("\x00\x10", 2) + std::string(14, 'j');
    b += std::string("\xFF\xC0\x00\x11\x08\x01\x2C\x00\xC8", 9);
    int w = 0, h = 0;
    ASSERT_TRUE(engine::PictureHeaderSize(b, &w, &h));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 300);
}

} // namespace
