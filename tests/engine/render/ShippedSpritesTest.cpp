// The shipped pictures: every sprite path the data names loads, and every picture file rasterises to
// something to see, not to nothing or one flat colour (what an SVG our rasteriser cannot draw gives).
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Sprite.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void CollectSpritePaths(const engine::Json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.rfind("sprites/", 0) == 0) out.insert(s);
    } else if (j.is_structured()) {
        for (const auto& v : j) CollectSpritePaths(v, out);
    }
}

/// The picture at its own size, as 32-bit ARGB; null when it cannot be decoded.
SDL_Surface* Rasterise(const std::filesystem::path& file) {
    const std::string bytes = ReadAll(file);
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = nullptr;
    if (file.extension() == ".svg") {
        const auto size = engine::SvgPixelSize(bytes);
        decoded = engine::ImageLibrary::DecodeSvg(source, size ? size->first : 0);
        SDL_RWclose(source);
    } else {
        decoded = engine::ImageLibrary::Decode(source, true);
    }
    if (!decoded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    return argb;
}

struct PixelSummary {
    int visible = 0;     // pixels with any alpha
    bool uniform = true; // every pixel the same
};

PixelSummary Summarise(SDL_Surface* s) {
    PixelSummary sum;
    const auto* first = static_cast<const uint32_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if (row[x] >> 24) ++sum.visible;
            if (row[x] != *first) sum.uniform = false;
        }
    }
    return sum;
}

TEST(ShippedSprites, EverySpritePathTheDataNamesLoads) {
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LIFELINE_ASSET_DIR)) {
        if (entry.path().extension() != ".json") continue;
        const engine::Json j = engine::Json::parse(ReadAll(entry.path()), nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << entry.path();
        CollectSpritePaths(j, paths);
    }
    for (const std::string& path : paths) {
        std::string error;
        EXPECT_NE(engine::Resources::Load<engine::Sprite>(path, &error), nullptr) << path << ": " << error;
    }
    EXPECT_GT(paths.size(), 150u);
}

TEST(ShippedSprites, EveryPictureRasterisesToSomethingToSee) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LIFELINE_ASSET_DIR)) {
        const auto ext = entry.path().extension();
        if (ext != ".svg" && ext != ".png") continue;
        SDL_Surface* s = Rasterise(entry.path());
        ASSERT_NE(s, nullptr) << entry.path() << ": " << SDL_GetError();
        const PixelSummary sum = Summarise(s);
        EXPECT_GT(sum.visible, 0) << entry.path() << " draws nothing";
        EXPECT_FALSE(sum.uniform) << entry.path() << " is one flat colour";
        SDL_FreeSurface(s);
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

} // namespace
