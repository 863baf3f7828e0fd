#pragma once
// WAVs in memory for tests that need a real clip: 16-bit PCM, written by hand.
#include <cstdint>
#include <string>

namespace testsupport {

/// A 16-bit PCM WAV of `frames` frames; sample(frame, channel) gives each sample.
template <typename SampleFn>
std::string PcmWav16(uint32_t frames, int rate, int channels, SampleFn sample) {
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out += "data";
    u32(dataBytes);
    for (uint32_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) u16(static_cast<uint16_t>(sample(f, c)));
    return out;
}

/// Mono, a quiet square wave.
inline std::string Wav(float seconds, int rate = 22050, int16_t amplitude = 2000) {
    const int samples = static_cast<int>(seconds * rate + 0.5f);
    return PcmWav16(static_cast<uint32_t>(samples), rate, 1, [amplitude](uint32_t i, int) {
        return (i / 50) % 2 ? amplitude : static_cast<int16_t>(-amplitude);
    });
}

} // namespace testsupport
