// A run that neither draws nor plays sound maps none of the libraries that only drawing and sound use;
// drawing a frame maps the picture and text libraries. (Each test runs in a process of its own.)
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "engine/audio/MixerLibrary.h"
#include "engine/platform/Harness.h"
#include "engine/render/ImageLibrary.h"
#include "engine/ui/FontconfigLibrary.h"
#include "engine/ui/TtfLibrary.h"
#include "game/GameControl.h"
#include "game/GameState.h"
#include "src/support/TempDataDir.h"

namespace {

bool Mapped(const char* file) {
    void* lib = dlopen(file, RTLD_NOW | RTLD_NOLOAD);
    if (lib) dlclose(lib);
    return lib != nullptr;
}

const char* const drawingLibraries[] = {engine::ImageLibrary::defaultFile,
                                        engine::ui::TtfLibrary::defaultFile,
                                        engine::ui::FontconfigLibrary::defaultFile};

/// Plays the story scene until its level runs, then a second more.
void PlayTheStory(engine::Harness& harness) {
    std::string error;
    ASSERT_TRUE(harness.LoadScene("Story", &error)) << error;
    ASSERT_TRUE(harness.StepUntil(
        [] {
            auto* control = Tarnwick::Game::GameControl::Instance();
            return control && control->State() == Tarnwick::Game::GameState::Run;
        },
        600));
    harness.Step(60);
}

TEST(StartLibraries, ARunThatDrawsNothingAndIsMutedMapsNoneOfThem) {
    for (const char* file : drawingLibraries) ASSERT_FALSE(Mapped(file)) << file << " is linked";
    testsupport::TempDataDir dir;
    engine::ApplicationOptions options;
    options.render = false;
    options.audio = false;
    engine::Harness harness{options};
    ASSERT_TRUE(harness.ok()) << harness.error();
    PlayTheStory(harness);
    for (const char* file : drawingLibraries) EXPECT_FALSE(Mapped(file)) << file;
    EXPECT_FALSE(Mapped(engine::MixerLibrary::defaultFile));
}

TEST(StartLibraries, DrawingAFrameMapsThePictureAndTextLibraries) {
    testsupport::TempDataDir dir;
    engine::Harness harness{540, 960, false};
    ASSERT_TRUE(harness.ok()) << harness.error();
    PlayTheStory(harness);
    for (const char* file : drawingLibraries) EXPECT_TRUE(Mapped(file)) << file;
}

} // namespace
