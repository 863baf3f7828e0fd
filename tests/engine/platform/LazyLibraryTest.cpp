// A library opened at first use that cannot be opened is logged once with its file and the reason; what
// needs it fails with a message of its own and the game goes on. (Each test runs in a process of its own.)
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/FontconfigLibrary.h"
#include "engine/ui/TtfLibrary.h"

namespace {

using engine::ui::FontLibrary;
using engine::ui::FontScript;

const char* const missing = "libnot-installed-here.so.0";

int ErrorsNaming(const std::string& part) {
    const auto recent = engine::Log::Recent();
    return static_cast<int>(std::count_if(recent.begin(), recent.end(), [&](const engine::LogEntry& e) {
        return e.level == engine::LogLevel::Error && e.text.find(part) != std::string::npos;
    }));
}

struct MissingLibrary {
    const char* name;
    void (*setFile)(std::string);
    /// Uses the library twice; false when that went differently from going on without it.
    bool (*use)();
};

bool DecodePicture() {
    std::string error;
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0');
    for (int i = 0; i < 2; ++i) {
        if (engine::Sprite::FromBytes(png, "Pic", &error)) return false;
        if (error.find("SDL_image could not be opened") == std::string::npos) return false;
    }
    return true;
}

bool OpenFont() {
    FontLibrary& fonts = FontLibrary::Get();
    for (int i = 0; i < 2; ++i) {
        const int face = fonts.Face(FontScript::Latin, false);
        if (fonts.Font(face, 16) || fonts.HasGlyph(face, U'A')) return false;
    }
    return true;
}

class LazyLibraryMissing : public ::testing::TestWithParam<MissingLibrary> {};

TEST_P(LazyLibraryMissing, IsLoggedOnceWithItsFileAndReasonAndTheGameGoesOn) {
    const MissingLibrary m = GetParam();
    m.setFile(missing);
    engine::Log::Clear();
    EXPECT_TRUE(m.use());
    EXPECT_EQ(ErrorsNaming(missing), 1) << "logged once, naming the file";
    EXPECT_EQ(ErrorsNaming("No such file"), 1) << "with the reason";
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, LazyLibraryMissing,
    ::testing::Values(MissingLibrary{"Pictures", engine::ImageLibrary::SetFile, DecodePicture},
                      MissingLibrary{"TextShaping", engine::ui::TtfLibrary::SetFile, OpenFont},
                      MissingLibrary{"FontLookup", engine::ui::FontconfigLibrary::SetFile, OpenFont}),
    [](const ::testing::TestParamInfo<MissingLibrary>& i) { return std::string(i.param.name); });

} // namespace
