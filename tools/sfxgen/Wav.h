#pragma once
// 16-bit PCM mono WAV files: encoding the synthesiser's output and reading a file back.
#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

/// What a WAV file's header says, and its samples.
struct WavInfo {
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
    uint32_t riffSize = 0;
    uint32_t dataBytes = 0;
    std::vector<int16_t> samples;
};

/// A complete file: RIFF header, "fmt " chunk and "data" chunk. Samples are clamped to [-1, 1].
std::string EncodeWav(const std::vector<float>& samples, int rate);
/// Reads a 16-bit PCM file; throws std::runtime_error when it is anything else or is cut short.
WavInfo DecodeWav(const std::string& bytes);

/// Writes beside the target and renames over it, so a reader never sees half a file.
void WriteFileAtomically(const std::string& path, const std::string& bytes);
/// The whole file; throws std::runtime_error when it cannot be read.
std::string ReadFile(const std::string& path);

} // namespace sfx
