// SDL_mixer is mapped only when an audio device opens; a library that cannot be opened is logged with its
// file and reason, and the game goes on without sound. (Each test runs in a process of its own.)
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Harness.h"
#include "support/TestWav.h"

namespace {

using engine::AudioDevice;
using engine::MixerLibrary;

const char* const missing = "libSDL2_mixer-not-installed.so.0";

bool MixerMapped() {
    void* lib = dlopen(MixerLibrary::defaultFile, RTLD_NOW | RTLD_NOLOAD);
    if (lib) dlclose(lib);
    return lib != nullptr;
}

bool LoggedError(const std::string& part) {
    const auto recent = engine::Log::Recent();
    return std::any_of(recent.begin(), recent.end(), [&](const engine::LogEntry& e) {
        return e.level == engine::LogLevel::Error && e.text.find(part) != std::string::npos;
    });
}

/// A source in the harness's world playing a short clip, looped and once.
void PlaySomething(engine::Harness& harness) {
    auto clip = engine::AudioClip::FromBytes(testsupport::Wav(0.25f), "Beep");
    ASSERT_NE(clip, nullptr);
    auto* g = harness.world().CreateGameObject("Speaker");
    g->SetActive(false);
    auto* source = g->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    source->SetLoop(true);
    g->SetActive(true);
    source->Play();
    source->PlayOneShot(clip);
    harness.Step(5);
    source->Stop();
    harness.Step(1);
}

TEST(MixerLibrary, IsNotMappedByARunWithoutSound) {
    ASSERT_FALSE(MixerMapped()) << "the test program itself links SDL_mixer";
    engine::Harness harness{64, 64, false};
    ASSERT_TRUE(harness.ok()) << harness.error();
    PlaySomething(harness);
    EXPECT_FALSE(MixerMapped());
    EXPECT_EQ(MixerLibrary::IfOpen(), nullptr);
}

TEST(MixerLibrary, IsMappedWhenTheAudioDeviceOpens) {
    ASSERT_FALSE(MixerMapped());
    ASSERT_TRUE(AudioDevice::Open(true));
    EXPECT_TRUE(MixerMapped());
    EXPECT_NE(MixerLibrary::IfOpen(), nullptr);
    AudioDevice::Close();
}

struct BadLibrary {
    const char* name;
    const char* file;
    const char* reason;
};

class MixerLibraryFails : public ::testing::TestWithParam<BadLibrary> {};

TEST_P(MixerLibraryFails, WithTheFileAndTheReason) {
    const BadLibrary b = GetParam();
    std::string why;
    EXPECT_FALSE(MixerLibrary::Open(b.file, &why).has_value());
    EXPECT_NE(why.find(b.file), std::string::npos) << why;
    EXPECT_NE(why.find(b.reason), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Files, MixerLibraryFails,
                         ::testing::Values(BadLibrary{"Missing", missing, "No such file"},
                                           // A library that is there but is not the mixer.
                                           BadLibrary{"NotTheMixer", "libc.so.6", "lacks a function"}),
                         [](const ::testing::TestParamInfo<BadLibrary>& i) {
                             return std::string(i.param.name);
                         });

// Headless runs open the device at once, windowed runs in the background: either way a missing mixer is
// logged once, with its file and reason, and every sound plays silently.
class MissingMixer : public ::testing::TestWithParam<bool> {};

TEST_P(MissingMixer, IsLoggedAndTheGamePlaysSilently) {
    const bool background = GetParam();
    MixerLibrary::SetFile(missing);
    engine::Log::Clear();
    engine::Harness harness{64, 64, !background};
    ASSERT_TRUE(harness.ok()) << harness.error();
    if (background) AudioDevice::OpenInBackground(true);
    PlaySomething(harness);
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_FALSE(AudioDevice::isOpening());
    EXPECT_EQ(MixerLibrary::Get(), nullptr);
    EXPECT_TRUE(LoggedError(missing)) << "the error names the file";
    EXPECT_TRUE(LoggedError("No such file")) << "and the reason";
    const auto recent = engine::Log::Recent();
    EXPECT_EQ(
        std::count_if(recent.begin(), recent.end(),
                      [](const engine::LogEntry& e) { return e.text.find(missing) != std::string::npos; }),
        1)
        << "logged once";
    EXPECT_FALSE(AudioDevice::Open(true)) << "asking again neither opens nor crashes";
}

INSTANTIATE_TEST_SUITE_P(Opening, MissingMixer, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "InTheBackground" : "AtOnce";
                         });

} // namespace
