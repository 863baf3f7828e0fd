#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/RasterCache.h"
#include "engine/render/RenderFixtures.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

namespace fs = std::filesystem;
using engine::RasterCache;

/// Points the cache at a fresh folder for the test and switches it off afterwards.
class CacheFolder {
public:
    CacheFolder()
        : dir_(fs::temp_directory_path() /
               ("raster-cache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<uintptr_t>(this)))) {
        fs::remove_all(dir_);
        RasterCache::SetDirectory(dir_.string());
    }
    ~CacheFolder() {
        RasterCache::SetDirectory("");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

SDL_Surface* Rasterise(const std::string& svg, int width) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = engine::ImageLibrary::Get()->LoadSizedSVG_RW(source, width, 0);
    SDL_RWclose(source);
    return s;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch,
                        static_cast<char*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

const std::string picture = rendertest::SplitSvg(40, 20, "#2B2D42", "#E63946");

TEST(RasterCache, KeepsARasterPixelForPixel) {
    CacheFolder folder;
    const uint64_t hash = RasterCache::SourceHash(picture);
    SDL_Surface* made = Rasterise(picture, 80);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(RasterCache::Load("sprites/Split", hash, 80), nullptr); // nothing kept yet
    ASSERT_TRUE(RasterCache::Store("sprites/Split", hash, 80, made));
    SDL_Surface* read = RasterCache::Load("sprites/Split", hash, 80);
    EXPECT_TRUE(SamePixels(made, read));
    // Another width is another entry.
    EXPECT_EQ(RasterCache::Load("sprites/Split", hash, 40), nullptr);
    SDL_FreeSurface(read);
    SDL_FreeSurface(made);
}

TEST(RasterCache, SwitchedOffItKeepsNothing) {
    RasterCache::SetDirectory("");
    SDL_Surface* made = Rasterise(picture, 40);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(RasterCache::Store("sprites/Split", 1, 40, made));
    EXPECT_EQ(RasterCache::Load("sprites/Split", 1, 40), nullptr);
    SDL_FreeSurface(made);
}

/// The bytes with one of them changed (flipped by mask).
std::string Changed(std::string bytes, size_t at, unsigned char mask) {
    if (at < bytes.size())
        bytes.replace(at, 1, 1, static_cast<char>(static_cast<unsigned char>(bytes[at]) ^ mask));
    return bytes;
}

struct Damage {
    const char* name;
    std::function<std::string(std::string)> apply;
};

class DamagedEntry : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedEntry, IsNeverTakenForTheRaster) {
    CacheFolder folder;
    const uint64_t hash = RasterCache::SourceHash(picture);
    SDL_Surface* made = Rasterise(picture, 80);
    ASSERT_TRUE(RasterCache::Store("sprites/Split", hash, 80, made));
    const std::string path = RasterCache::EntryPath("sprites/Split", 80);
    WriteAll(path, GetParam().apply(ReadAll(path)));
    EXPECT_EQ(RasterCache::Load("sprites/Split", hash, 80), nullptr);
    SDL_FreeSurface(made);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedEntry,
    ::testing::Values(Damage{"Empty", [](std::string) { return std::string(); }},
                      Damage{"CutInTheHeader", [](std::string b) { return b.substr(0, 20); }},
                      Damage{"HeaderOnly", [](std::string b) { return b.substr(0, 40); }},
                      Damage{"CutInThePixels", [](std::string b) { return b.substr(0, b.size() / 2); }},
                      Damage{"OneByteShort", [](std::string b) { return b.substr(0, b.size() - 1); }},
                      Damage{"TrailingBytes", [](std::string b) { return b + "xxxx"; }},
                      Damage{"OnePixelChanged", [](std::string b) { return Changed(b, b.size() / 2, 0x40); }},
                      Damage{"OtherVersion", [](std::string b) { return Changed(b, 6, 0x01); }},
                      Damage{"HeightChanged",
                             [](std::string b) { return Changed(b, 20, 0x01); }}, // height, low byte
                      Damage{"Garbage", [](std::string b) { return std::string(b.size(), '\x7f'); }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(RasterCache, AnEntryOfAnotherSourceIsStale) {
    CacheFolder folder;
    SDL_Surface* made = Rasterise(picture, 80);
    ASSERT_TRUE(RasterCache::Store("sprites/Split", RasterCache::SourceHash(picture), 80, made));
    const std::string changed = rendertest::SplitSvg(40, 20, "#2B2D42", "#457B9D");
    EXPECT_EQ(RasterCache::Load("sprites/Split", RasterCache::SourceHash(changed), 80), nullptr);
    SDL_FreeSurface(made);
}

/// One sprite of 40 × 20 source pixels drawn at 1:1 in the middle of a 100 × 100 frame; returns the frame.
engine::FrameImage Draw(const std::string& svg) {
    engine::Harness harness(100, 100, false);
    EXPECT_TRUE(harness.ok()) << harness.error();
    auto& world = harness.world();
    auto* cam = world.CreateGameObject("Cam")->AddComponent<engine::Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    cam->SetOrthographicSize(0.5f); // 100 pixels a unit
    auto sprite = engine::Sprite::FromBytes(svg, "sprites/Split");
    EXPECT_NE(sprite, nullptr);
    world.CreateGameObject("Split")->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    harness.Step(1);
    return harness.Capture();
}

TEST(RasterCache, ADamagedOrStaleEntryIsDrawnRightAndRewritten) {
    CacheFolder folder;
    const engine::FrameImage fresh = Draw(picture);
    const std::string path = RasterCache::EntryPath("sprites/Split", 40);
    ASSERT_TRUE(fs::exists(path)) << "the first draw keeps its raster";
    // The left half painted in the right half's colour, as a failing disk might leave it.
    std::string bytes = ReadAll(path);
    for (size_t i = 40; i + 4 <= bytes.size(); i += 4) bytes.replace(i, 4, bytes.substr(bytes.size() - 4));
    WriteAll(path, bytes);

    const engine::FrameImage redrawn = Draw(picture);
    EXPECT_EQ(redrawn.At(35, 50), fresh.At(35, 50));
    EXPECT_EQ(redrawn.At(65, 50), fresh.At(65, 50));
    EXPECT_NE(fresh.At(35, 50), fresh.At(65, 50));
    EXPECT_NE(ReadAll(path), bytes) << "the damaged entry is replaced";

    // The picture's file changed since the entry was made: the new picture is drawn.
    const std::string changed = rendertest::SplitSvg(40, 20, "#2B2D42", "#457B9D");
    const engine::FrameImage updated = Draw(changed);
    EXPECT_EQ(updated.At(35, 50), fresh.At(35, 50));
    EXPECT_NE(updated.At(65, 50), fresh.At(65, 50));
    SDL_Surface* kept = RasterCache::Load("sprites/Split", RasterCache::SourceHash(changed), 40);
    EXPECT_NE(kept, nullptr) << "the stale entry now holds the new picture";
    SDL_FreeSurface(kept);
}

TEST(RasterCache, ADrawFromTheCacheMatchesAFreshOne) {
    CacheFolder folder;
    const int writesBefore = RasterCache::writes(), hitsBefore = RasterCache::hits();
    const engine::FrameImage fresh = Draw(picture);
    const engine::FrameImage cached = Draw(picture);
    EXPECT_EQ(RasterCache::writes(), writesBefore + 1);
    EXPECT_EQ(RasterCache::hits(), hitsBefore + 1);
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 100; x += 3) ASSERT_EQ(cached.At(x, y), fresh.At(x, y)) << x << "," << y;
}

} // namespace

namespace {

TEST(RasterCache, TrimmingKeepsTheEntriesUsedLast) {
    CacheFolder folder;
    const uint64_t hash = RasterCache::SourceHash(picture);
    SDL_Surface* made = Rasterise(picture, 40);
    ASSERT_NE(made, nullptr);
    const std::string names[] = {"sprites/Old", "sprites/Middle", "sprites/New"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(RasterCache::Store(names[i], hash, 40, made));
        // Apart in time by more than any file system's clock step.
        fs::last_write_time(RasterCache::EntryPath(names[i], 40),
                            fs::file_time_type::clock::now() - std::chrono::hours(3 - i));
    }
    // Reading the oldest makes it the newest.
    SDL_FreeSurface(RasterCache::Load("sprites/Old", hash, 40));
    const uintmax_t one = fs::file_size(RasterCache::EntryPath("sprites/New", 40));
    // A temporary of a run killed long ago goes too; entries within the limit stay.
    const std::string left = RasterCache::EntryPath("sprites/New", 40) + ".tmp-1";
    WriteAll(left, "cut short");
    fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(RasterCache::Trim(3 * one), 1);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_EQ(RasterCache::Trim(2 * one), 1);
    EXPECT_FALSE(fs::exists(RasterCache::EntryPath("sprites/Middle", 40)));
    EXPECT_TRUE(fs::exists(RasterCache::EntryPath("sprites/Old", 40)));
    EXPECT_TRUE(fs::exists(RasterCache::EntryPath("sprites/New", 40)));
    SDL_FreeSurface(made);
}

} // namespace
