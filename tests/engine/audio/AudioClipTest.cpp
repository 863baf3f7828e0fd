#include <gtest/gtest.h>

#include "support/TestWav.h"

#include <SDL_mixer.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace {

using engine::AudioClip;
using engine::AudioDevice;

/// A WAV of `seconds` with the given layout, written by hand so the header's fields are the test's own.
std::string PcmWav(float seconds, int rate, int channels, int bits) {
    const int frames = static_cast<int>(seconds * rate + 0.5f);
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * bits / 8);
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    u32(36 + 12 + dataBytes);
    out += "WAVE";
    out += "LIST"; // a chunk the reader must step over
    u32(4);
    out += "INFO";
    out += "fmt ";
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * bits / 8));
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(static_cast<uint16_t>(bits));
    out += "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < dataBytes; ++i) out.push_back(static_cast<char>((i / 64) % 2 ? 0x40 : 0xC0));
    return out;
}

struct Layout {
    const char* name;
    float seconds;
    int rate, channels, bits;
};

class AudioClipLength : public ::testing::TestWithParam<Layout> {
protected:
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
    const float decoded = static_cast<float>(clip->samples()) / static_cast<float>(clip->frequency());
    EXPECT_NEAR(decoded, fromHeader, 1e-3f);
    EXPECT_EQ(clip->length(), fromHeader) << "the length does not move once decoded";
}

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
    broken += std::string("\x04\x00\x00\x00", 4);
    broken += "WAVE";
    EXPECT_EQ(AudioClip::FromBytes(broken, "Broken", &error), nullptr);
    EXPECT_NE(error.find("not a readable sound"), std::string::npos) << error;
    // Cut short: the data chunk claims more than there is.
    std::string cut = PcmWav(0.2f, 22050, 1, 16);
    cut.resize(cut.size() / 2);
    auto clip = AudioClip::FromBytes(cut, "Cut", &error);
    if (clip) {
        EXPECT_TRUE(clip->isDecoded()) << "a clip the header cannot vouch for is decoded at once";
    }
    AudioDevice::Close();
}

} // namespace
