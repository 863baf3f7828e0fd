/*
 * Checks how AudioClip reads a sound: the length comes from a plain WAV's header, and the samples
 * are converted when chunk() is first called with a device open. A packaged plain WAV keeps
 * nothing but its header facts in memory and goes back to the file for that first play, while
 * other bytes are read whole. The input files are built byte by byte here, then patched or cut
 * short to make the odd cases. The audio device is shared by the whole process, so the tests close
 * it before relying on its absence and again when done.
 */
#include <gtest/gtest.h>

#include "support/TestWav.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderFixtures.h"

namespace {

/// The mixer the engine opened, for looking at its channels.
const engine::MixerLibrary& Mix() { return *engine::MixerLibrary::Get(); }

using engine::AudioClip;
using engine::AudioDevice;

/// A WAV of `seconds` with the given layout, written by hand so the header's fields are the test's own.
std::string PcmWav(float seconds, int rate, int channels, int bits) {
    // Rounded to the nearest frame: 0.25 s at 22050 Hz is 5512.5 and becomes 5513 frames, or 11026
    // bytes in 16-bit mono.
    const int frames = static_cast<int>(seconds * rate + 0.5f);
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * bits / 8);
    std::string out;
    // WAV numbers are little-endian. Shifting the bytes out gives that order on any machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // This size counts everything after itself: 4 bytes of "WAVE", 24 of the fmt chunk and 8 of
    // the data chunk's header make 36, then 12 for the LIST chunk and the samples.
    u32(36 + 12 + dataBytes);
    out += "WAVE";
    out += "LIST"; // a chunk the reader must step over
    u32(4);
    out += "INFO";
    out += "fmt ";
    u32(16);
    // Format tag 1 is integer PCM.
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * bits / 8));
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(static_cast<uint16_t>(bits));
    out += "data";
    u32(dataBytes);
    // A square wave that changes sides every 64 bytes. Repeating one byte works for both widths:
    // 0xC0C0 is negative and 0x4040 positive in 16 bits, and in 8 bits the two lie either side of
    // the middle, 0x80.
    for (uint32_t i = 0; i < dataBytes; ++i) out.push_back(static_cast<char>((i / 64) % 2 ? 0x40 : 0xC0));
    return out;
}

// One file format to try. The name also becomes the end of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct Layout {
    const char* name;
    float seconds;
    int rate, channels, bits;
};

class AudioClipLength : public ::testing::TestWithParam<Layout> {
protected:
    // Runs even when an ASSERT leaves the test early, so an open device cannot leak into the next
    // case.
    void TearDown() override { AudioDevice::Close(); }
};

TEST_P(AudioClipLength, TheHeaderGivesTheLengthTheDecoderWouldWithoutDecoding) {
    const Layout l = GetParam();
    AudioDevice::Close();
    std::string error;
    auto clip = AudioClip::FromBytes(PcmWav(l.seconds, l.rate, l.channels, l.bits), l.name, &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_FALSE(clip->isDecoded());
    EXPECT_FALSE(AudioDevice::isOpen()) << "reading a clip opens no device";
    const float fromHeader = clip->length();
    EXPECT_NEAR(fromHeader, l.seconds, 1e-3f);

    ASSERT_TRUE(AudioDevice::Open(true));
    ASSERT_NE(clip->chunk(), nullptr);
    EXPECT_TRUE(clip->isDecoded());
    // samples() counts frames after conversion to the device's rate, so it is divided by the
    // clip's frequency() and not by the file's rate.
    const float decoded = static_cast<float>(clip->samples()) / static_cast<float>(clip->frequency());
    EXPECT_NEAR(decoded, fromHeader, 1e-3f);
    // Compared exactly, unlike the line above: the header's value has to be kept, not replaced by
    // one worked out from the converted samples, which may differ slightly.
    EXPECT_EQ(clip->length(), fromHeader) << "the length does not move once decoded";
}

// The four source rates all differ, so at least three of the layouts have to be resampled whatever
// rate the device runs at.
INSTANTIATE_TEST_SUITE_P(Layouts, AudioClipLength,
                         ::testing::Values(Layout{"Mono22k", 0.25f, 22050, 1, 16},
                                           Layout{"Stereo44k", 1.5f, 44100, 2, 16},
                                           Layout{"Mono8Bit", 0.4f, 11025, 1, 8},
                                           Layout{"Stereo48k", 0.1f, 48000, 2, 16}),
                         [](const ::testing::TestParamInfo<Layout>& info) { return info.param.name; });

TEST(AudioClip, WithoutADeviceNothingIsDecodedAndPlayingFindsNoChunk) {
    AudioDevice::Close();
    auto clip = AudioClip::FromBytes(testsupport::Wav(0.5f), "Muted");
    ASSERT_NE(clip, nullptr);
    // Asking for the chunk with the device closed gives null and must not open the device as a
    // side effect.
    EXPECT_EQ(clip->chunk(), nullptr);
    EXPECT_FALSE(clip->isDecoded());
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);
}

TEST(AudioClip, BytesThatAreNoPlainWavAreDecodedAtOnceAndFailThere) {
    AudioDevice::Close();
    std::string error;
    // A RIFF header with no format chunk: the header cannot say how long it is, and the decoder refuses it.
    std::string broken = "RIFF";
    // The length is passed because the zero bytes would otherwise end the string after the first
    // byte.
    broken += std::string("\x04\x00\x00\x00", 4);
    broken += "WAVE";
    EXPECT_EQ(AudioClip::FromBytes(broken, "Broken", &error), nullptr);
    EXPECT_NE(error.find("not a readable sound"), std::string::npos) << error;
    // Cut short: the data chunk claims more than there is.
    std::string cut = PcmWav(0.2f, 22050, 1, 16);
    // Half of the file is 4438 bytes, well past the 56 bytes of headers, so the header is whole
    // but claims 8820 bytes of samples that are not all there.
    cut.resize(cut.size() / 2);
    auto clip = AudioClip::FromBytes(cut, "Cut", &error);
    // The decoder may accept or refuse a shortened file, and both are fine here. What must not
    // happen is a clip left undecoded on the word of its header.
    if (clip) {
        EXPECT_TRUE(clip->isDecoded()) << "a clip the header cannot vouch for is decoded at once";
    }
    AudioDevice::Close();
}

// The clip converted by hand sounds like the mixer's own conversion of the same file.
TEST(AudioClip, HandConvertedSamplesMatchTheMixersOwn) {
    ASSERT_TRUE(AudioDevice::Open(true));
    for (int rate : {22050, 44100}) {
        std::string wav = PcmWav(0.5f, rate, 1, 16);
        // A 440 Hz tone instead of the square, so the two resamplers agree closely.
        const size_t data = wav.size() - static_cast<size_t>(0.5f * rate + 0.5f) * 2;
        // data is the offset of the first sample, found by counting back from the end. At 22050 Hz
        // that is 22106 - 22050 = 56, just after the headers, so the tone replaces the samples and
        // leaves the header as it was.
        for (size_t i = 0; data + 2 * i + 1 < wav.size(); ++i) {
            const auto v = static_cast<int16_t>(8000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate));
            wav[data + 2 * i] = static_cast<char>(v & 0xFF);
            wav[data + 2 * i + 1] = static_cast<char>((v >> 8) & 0xFF);
        }
        auto clip = AudioClip::FromBytes(wav, "Tone");
        ASSERT_NE(clip, nullptr);
        Mix_Chunk* ours = clip->chunk();
        // Converts to the open device's format, which is what makes the two buffers comparable.
        // The final 1 lets the mixer close the stream; the stream reads from wav's own memory, so
        // wav has to stay alive during the call.
        Mix_Chunk* theirs = Mix().LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        ASSERT_TRUE(ours && theirs);
        // alen is in bytes and the samples are read as 16-bit, hence the half. The shorter of the
        // two sets the range, as the resamplers may differ in length by up to the 1% allowed
        // below.
        const size_t n = std::min(ours->alen, theirs->alen) / 2;
        EXPECT_NEAR(static_cast<double>(ours->alen), static_cast<double>(theirs->alen), theirs->alen * 0.01)
            << rate;
        const auto* a = reinterpret_cast<const int16_t*>(ours->abuf);
        const auto* b = reinterpret_cast<const int16_t*>(theirs->abuf);
        double signal = 0, error = 0;
        // Away from the ends, where the resamplers' windows differ.
        for (size_t i = n / 10; i < n - n / 10; ++i) {
            // Both sums are squares, so their ratio compares power. It also limits any shift in
            // time: at 44100 Hz output, one frame of delay on a 440 Hz tone gives about 0.4% and
            // passes, two give about 1.6% and fail.
            signal += static_cast<double>(b[i]) * b[i];
            error += (static_cast<double>(a[i]) - b[i]) * (static_cast<double>(a[i]) - b[i]);
        }
        EXPECT_LT(error, signal * 0.01) << rate << " Hz: more than 1% of the tone's power differs";
        // This chunk was loaded by the test and is freed here, before the device closes; the other
        // one stays with the clip.
        Mix().FreeChunk(theirs);
    }
    AudioDevice::Close();
}

} // namespace

namespace {

TEST(AudioClip, APackagedWavIsReadAgainWhenFirstPlayedInsteadOfKeptInMemory) {
    rendertest::ScratchAssets assets;
    const std::string wav = PcmWav(0.5f, 22050, 1, 16);
    assets.Write("audio/Kept.wav", wav);
    assets.Write("audio/Gone.wav", wav);
    // Closed before loading, so nothing can be decoded yet and the length has to come from the
    // header.
    AudioDevice::Close();
    auto kept = engine::Resources::Load<AudioClip>("audio/Kept");
    auto gone = engine::Resources::Load<AudioClip>("audio/Gone");
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(kept->heldBytes(), 0u) << "nothing held before the first play";
    EXPECT_NEAR(kept->length(), 0.5f, 1e-3f) << "the length still comes from the header";

    ASSERT_TRUE(AudioDevice::Open(true));
    ASSERT_NE(kept->chunk(), nullptr) << "decoded from the file at the first play";
    // Counted at the device's rate, not the file's: a 44100 Hz device gives 22050 frames where the
    // file holds 11025.
    EXPECT_EQ(kept->samples(), static_cast<int>(0.5f * AudioDevice::frequency() + 0.5f));

    // The file went away between loading and playing: the sound stays silent, the game goes on.
    std::filesystem::remove(assets.dir() / "audio/Gone.wav");
    EXPECT_EQ(gone->chunk(), nullptr);
    EXPECT_EQ(gone->chunk(), nullptr) << "and it is not tried again every play";
    engine::Resources::Unload("audio/Kept");
    engine::Resources::Unload("audio/Gone");
    AudioDevice::Close();
}

// Loading a packaged sound reads only what the clip keeps: a plain PCM WAV's header, anything else whole.
struct LoadingRead {
    const char* name;
    // A plain function pointer, so both FloatWav and lambdas without captures fit.
    std::string (*file)();
    /// Bytes read: the header's or (0) the whole file's.
    size_t headerBytes;
};

std::string FloatWav() {
    std::string w = PcmWav(0.2f, 22050, 1, 16);
    // Byte 32, the low byte of the tag: 12 bytes of RIFF header, 12 of the LIST chunk and 8 of the
    // fmt chunk's own header come before it. The remaining fields still describe 16-bit samples.
    w[12 + 12 + 8] = 3; // the format tag: IEEE float
    return w;
}

class PackagedSoundRead : public ::testing::TestWithParam<LoadingRead> {};

TEST_P(PackagedSoundRead, TakesOnlyTheHeaderOfAPlainWavWhoseSamplesAreAllThere) {
    const LoadingRead r = GetParam();
    rendertest::ScratchAssets assets;
    const std::string bytes = r.file();
    assets.Write("audio/Sound.wav", bytes);
    std::string read, error;
    ASSERT_TRUE(AudioClip::ReadForLoading((assets.dir() / "audio/Sound.wav").string(), read, &error))
        << error;
    // Compares the bytes themselves, so a read of the right length from the wrong place fails too.
    EXPECT_EQ(read, r.headerBytes ? bytes.substr(0, r.headerBytes) : bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PackagedSoundRead,
    ::testing::Values(
        // RIFF, LIST and fmt chunks and the data chunk's own header.
        LoadingRead{"PlainPcm", [] { return PcmWav(0.5f, 22050, 1, 16); }, 12 + 12 + 24 + 8},
        LoadingRead{"FloatSamples", FloatWav, 0},
        LoadingRead{"SamplesCutShort",
                    [] {
                        // The data chunk still claims 22050 bytes while 100 are gone, so the
                        // header no longer matches the file and the file has to be read whole.
                        std::string w = PcmWav(0.5f, 22050, 1, 16);
                        w.resize(w.size() - 100);
                        return w;
                    },
                    0},
        LoadingRead{"NotAWav", [] { return std::string("OggS and then some bytes"); }, 0}),
    [](const ::testing::TestParamInfo<LoadingRead>& i) { return std::string(i.param.name); });

TEST(AudioClip, AMissingSoundFileFailsToReadWithItsName) {
    std::string read, error;
    EXPECT_FALSE(AudioClip::ReadForLoading("/no/such/folder/Sound.wav", read, &error));
    EXPECT_NE(error.find("/no/such/folder/Sound.wav"), std::string::npos) << error;
}

// A clip loaded from its header alone plays the very samples of one read whole.
TEST(AudioClip, AClipLoadedFromItsHeaderPlaysTheSamplesOfTheWholeFile) {
    rendertest::ScratchAssets assets;
    const std::string wav = PcmWav(0.5f, 22050, 2, 16);
    assets.Write("audio/Both.wav", wav);
    AudioDevice::Close();
    auto loaded = engine::Resources::Load<AudioClip>("audio/Both");
    ASSERT_NE(loaded, nullptr);
    auto whole = AudioClip::FromBytes(wav, "Whole");
    ASSERT_NE(whole, nullptr);
    // Shows that this clip took the header route; otherwise the comparison below would set two
    // fully read clips against each other.
    EXPECT_EQ(loaded->heldBytes(), 0u);
    EXPECT_EQ(loaded->length(), whole->length());
    EXPECT_EQ(AudioClip::FromHeader(wav, "Whole", "audio/Both.wav"), nullptr) << "a whole file is no header";

    ASSERT_TRUE(AudioDevice::Open(true));
    Mix_Chunk* a = loaded->chunk();
    Mix_Chunk* b = whole->chunk();
    ASSERT_TRUE(a && b);
    // Has to stop the test on a mismatch, since the comparison below reads as many bytes from b as
    // a has.
    ASSERT_EQ(a->alen, b->alen);
    // Byte for byte, with no tolerance: reading the samples later from the file must not change
    // the result in any way.
    EXPECT_TRUE(std::equal(a->abuf, a->abuf + a->alen, b->abuf));
    engine::Resources::Unload("audio/Both");
    AudioDevice::Close();
}

} // namespace
