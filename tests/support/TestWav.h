#pragma once
// A tiny WAV in memory for tests that need a real clip: mono, 16-bit, a quiet square wave.
#include <cstdint>
#include <string>

namespace testsupport {

inline std::string Wav(float seconds, int rate = 22050, int16_t amplitude = 2000) {
    int samples = static_cast<int>(seconds * rate + 0.5f);
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    u32(36 + static_cast<uint32_t>(samples) * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(static_cast<uint32_t>(samples) * 2);
    for (int i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>((i / 50) % 2 ? amplitude : static_cast<int16_t>(-amplitude)));
    return out;
}

} // namespace testsupport
