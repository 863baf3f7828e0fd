#pragma once
// A long 16-bit PCM WAV played a buffer at a time: its samples are converted to the mixer's format as the
// mixer asks for them, so a music loop keeps only its file's bytes (a quarter of the converted size) and
// costs nothing to start. The samples are the same ones the whole conversion gives.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// What a plain PCM WAV's header says: its layout and where its samples are.
struct PcmLayout {
    uint16_t channels = 0, bits = 0;
    uint32_t rate = 0;
    /// Offset of the first sample and the samples' size in bytes.
    size_t data = 0;
    uint32_t dataBytes = 0;
    uint32_t frames() const { return dataBytes / (channels * (bits / 8u)); }
};

class AudioStream {
public:
    /// Whether the samples convert straight into 16-bit stereo at outRate: 16-bit mono or stereo
    /// little-endian samples at outRate or at half of it.
    static bool CanConvert(const PcmLayout& layout, int outRate, int outChannels, bool outS16);
    /// Null when CanConvert says no or the bytes are shorter than the layout.
    static std::shared_ptr<AudioStream> Open(std::shared_ptr<const std::string> bytes,
                                             const PcmLayout& layout, int outRate, bool loop);

    /// Writes `frames` stereo frames and moves on; past the end it goes on from the start when looping,
    /// else writes silence. Called on the mixer's thread.
    void Fill(int16_t* out, int frames);
    /// Looping may be switched while playing (from the game's thread).
    void SetLoop(bool loop) { loop_.store(loop); }
    /// The clip's length in output frames.
    uint64_t frames() const { return outFrames_; }

private:
    AudioStream() = default;
    int16_t Sample(uint32_t frame, int channel) const;

    std::shared_ptr<const std::string> bytes_;
    PcmLayout layout_;
    int factor_ = 1;
    uint64_t outFrames_ = 0;
    std::atomic<bool> loop_{false};
    // Only the mixer's thread moves it.
    uint64_t position_ = 0;
};

} // namespace engine
