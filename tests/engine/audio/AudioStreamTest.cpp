// Long clips are streamed: a stream writes the same samples the whole conversion holds, in blocks of any
// size and across loops, a streamed play neither decodes its clip nor keeps playing past its end, and a
// music file that breaks after loading is reported and stays silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Harness.h"
#include "engine/render/RenderFixtures.h"
#include "support/TestWav.h"

namespace {

/// The mixer the engine opened, for looking at its channels.
const engine::MixerLibrary& Mix() { return *engine::MixerLibrary::Get(); }

using engine::AudioClip;
using engine::AudioDevice;

/// A 16-bit PCM WAV of a tone, left and right apart, long enough to be streamed.
std::string LongTone(float seconds, int rate, int channels) {
    // The count is truncated to whole frames: 6.5 seconds at 22050 give 143325.
    const uint32_t frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    // The right channel gets 330 Hz and the left 440, so a stream that swaps or merges the
    // channels of a stereo clip no longer matches. The peak of 9000 stays well inside the 16-bit
    // range.
    return testsupport::PcmWav16(frames, rate, channels, [rate](uint32_t f, int c) {
        return static_cast<int16_t>(9000.0 *
                                    std::sin(2.0 * 3.14159265358979 * (c ? 330.0 : 440.0) * f / rate));
    });
}

// One layout to stream. block is counted in frames, so the buffer needs two samples for each; name
// ends up in the test's name, where GoogleTest accepts only letters, digits and underscores.
struct Case {
    const char* name;
    int rate, channels;
    bool loop;
    int block;
};

class StreamedSamples : public ::testing::TestWithParam<Case> {
protected:
    // Closing here rather than at the end of the body also covers a test that a failed ASSERT
    // leaves early.
    void TearDown() override { AudioDevice::Close(); }
};

TEST_P(StreamedSamples, AreTheWholeConversionsThroughTheEndAndBeyond) {
    const Case c = GetParam();
    ASSERT_TRUE(AudioDevice::Open(true));
    auto clip = AudioClip::FromBytes(LongTone(6.5f, c.rate, c.channels), c.name);
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->streams()) << "six seconds convert to more than a megabyte";
    std::shared_ptr<engine::AudioStream> stream = clip->OpenStream(c.loop);
    ASSERT_NE(stream, nullptr);
    Mix_Chunk* whole = clip->chunk();
    ASSERT_NE(whole, nullptr);
    // The mixer hands out bytes. They are read as interleaved 16-bit stereo, two samples of two
    // bytes, hence the four bytes a frame in the division of alen.
    const auto* expected = reinterpret_cast<const int16_t*>(whole->abuf);
    const size_t frames = whole->alen / 4;
    ASSERT_EQ(stream->frames(), frames);

    // Two rounds and a bit, in blocks that never divide the length.
    std::vector<int16_t> block(static_cast<size_t>(c.block) * 2);
    // at is the frame position over all blocks and wraps only in the comparison; wrong counts
    // single samples, not frames.
    size_t at = 0, wrong = 0;
    while (at < frames * 2 + 1000) {
        stream->Fill(block.data(), c.block);
        for (size_t i = 0; i < static_cast<size_t>(c.block); ++i, ++at)
            for (size_t ch = 0; ch < 2; ++ch) {
                // A looping stream is compared modulo the length, so frame frames + 5 must equal
                // frame 5. A stream played once must go on writing zeros past the end; as block is
                // reused, a Fill that wrote nothing there would leave old samples and fail.
                const int16_t want = at < frames || c.loop ? expected[(at % frames) * 2 + ch] : 0;
                // The increment sits behind the comparison, so wrong grows on each mismatch while
                // only the first three are printed. A shifted stream would otherwise flood the
                // output with a failure for nearly every sample.
                if (block[i * 2 + ch] != want && wrong++ < 3)
                    ADD_FAILURE() << "frame " << at << " channel " << ch << ": " << block[i * 2 + ch]
                                  << " instead of " << want;
            }
    }
    EXPECT_EQ(wrong, 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, StreamedSamples,
                         ::testing::Values(Case{"Mono22kLooping", 22050, 1, true, 1021},
                                           Case{"Mono22kOnce", 22050, 1, false, 4096},
                                           Case{"Stereo44kLooping", 44100, 2, true, 777},
                                           Case{"Mono44kOnce", 44100, 1, false, 333}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(StreamedClip, ShortClipsAndClipsWithoutADeviceAreNotStreamed) {
    // Both clips are made with no device open, and music is asked again once one is: streams()
    // follows the state of the device at the time of the call, not at the time the clip was made.
    AudioDevice::Close();
    auto music = AudioClip::FromBytes(LongTone(6.5f, 22050, 1), "Music");
    auto click = AudioClip::FromBytes(LongTone(0.5f, 44100, 1), "Click");
    ASSERT_TRUE(music && click);
    EXPECT_FALSE(music->streams()) << "no device to stream to";
    EXPECT_EQ(music->OpenStream(true), nullptr);
    ASSERT_TRUE(AudioDevice::Open(true));
    EXPECT_TRUE(music->streams());
    EXPECT_FALSE(click->streams()) << "a short sound is cheaper whole";
    AudioDevice::Close();
}

TEST(StreamedClip, PlaysOnAChannelThatPausesAndEndsWithoutDecodingTheClip) {
    engine::Harness harness{64, 64, true};
    ASSERT_TRUE(harness.ok()) << harness.error();
    // Channel -1 means every channel to SDL_mixer. Halting them first makes the later counts from
    // Playing(-1) refer to this source alone.
    Mix().HaltChannel(-1);
    auto music = AudioClip::FromBytes(LongTone(6.5f, 22050, 1), "Music");
    ASSERT_NE(music, nullptr);
    auto* g = harness.world().CreateGameObject("Speaker");
    // The object stays inactive while the source is set up, so nothing starts by itself before
    // play-on-awake is off and the clip is in place.
    g->SetActive(false);
    auto* source = g->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(music);
    g->SetActive(true);

    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Mix().Playing(-1), 1) << "one channel carries the stream";
    EXPECT_FALSE(music->isDecoded()) << "streamed, not decoded whole";
    source->Pause();
    // Paused(-1) counts the paused channels. SDL_mixer still counts a paused channel as playing,
    // so Playing(-1) could not show the difference.
    EXPECT_EQ(Mix().Paused(-1), 1);
    source->UnPause();
    EXPECT_EQ(Mix().Paused(-1), 0);
    // A single play ends at the clip's length: the channel is let go, though the carrier under it loops.
    harness.Step(60 * 7);
    // 420 steps are seven seconds at 60 steps a second, half a second more than the clip lasts.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Mix().Playing(-1), 0);

    // The same source plays again over the same number of steps, so the loop flag is the only
    // setting that differs from the run that ended.
    source->SetLoop(true);
    source->Play();
    harness.Step(60 * 7);
    EXPECT_TRUE(source->isPlaying()) << "a loop goes on past the clip's length";
    EXPECT_EQ(Mix().Playing(-1), 1);
    source->Stop();
    // No step lies between Stop and this check: the call itself has to release the channel.
    EXPECT_EQ(Mix().Playing(-1), 0);
    EXPECT_FALSE(music->isDecoded());
}

// Searches the recent entries of level Error only, so a warning with the same text does not count.
// Two calls may be satisfied by two different entries.
bool Logged(const std::string& part) {
    const auto recent = engine::Log::Recent();
    return std::any_of(recent.begin(), recent.end(), [&](const engine::LogEntry& e) {
        return e.level == engine::LogLevel::Error && e.text.find(part) != std::string::npos;
    });
}

struct Breakage {
    const char* name;
    /// What happens to the file between loading and playing; empty: it is removed.
    std::string (*replacement)();
    // A fragment the logged error must contain; the rest of its wording is free.
    const char* reason;
};

class BrokenMusic : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenMusic, IsReportedWithFileAndReasonAndPlaysNothing) {
    const Breakage b = GetParam();
    rendertest::ScratchAssets assets;
    assets.Write("audio/Theme.wav", LongTone(6.5f, 22050, 1));
    engine::Harness harness{64, 64, true};
    ASSERT_TRUE(harness.ok()) << harness.error();
    Mix().HaltChannel(-1);
    auto music = engine::Resources::Load<AudioClip>("audio/Theme");
    ASSERT_NE(music, nullptr);
    // The case needs a streamed clip, because that one goes back to its file when it is played.
    ASSERT_TRUE(music->streams());
    const std::filesystem::path file = assets.dir() / "audio/Theme.wav";
    if (b.replacement)
        assets.Write("audio/Theme.wav", b.replacement());
    else
        std::filesystem::remove(file);
    // Cleared after the file is broken, so an error found below was logged from here on and not
    // while loading.
    engine::Log::Clear();

    auto* g = harness.world().CreateGameObject("Speaker");
    g->SetActive(false);
    auto* source = g->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(true);
    source->SetClip(music);
    g->SetActive(true);
    source->Play();
    EXPECT_EQ(Mix().Playing(-1), 0);
    EXPECT_TRUE(Logged(file.string())) << "the error names the file";
    EXPECT_TRUE(Logged(b.reason));
    harness.Step(10);
    // A second attempt some frames later must fail as quietly as the first, with no channel left
    // over from either.
    source->Play();
    EXPECT_EQ(Mix().Playing(-1), 0) << "and the game goes on without it";
    // The cases load different files under this one name, so the clip is dropped before the next
    // case asks for it.
    engine::Resources::Unload("audio/Theme");
}

// The shortened file is still a valid WAV, with 44100 frames in place of 143325, so the difference
// from the loaded file must be noticed, not a failure to parse.
INSTANTIATE_TEST_SUITE_P(Files, BrokenMusic,
                         ::testing::Values(Breakage{"Removed", nullptr, "cannot read"},
                                           Breakage{"Shortened", [] { return LongTone(2.0f, 22050, 1); },
                                                    "changed since it was loaded"},
                                           Breakage{"NoWavAnyMore",
                                                    [] { return std::string("not a sound at all"); },
                                                    "changed since it was loaded"}),
                         [](const ::testing::TestParamInfo<Breakage>& info) { return info.param.name; });

} // namespace
