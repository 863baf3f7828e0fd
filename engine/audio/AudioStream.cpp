/*
 * Turns 16-bit PCM bytes held in memory into stereo output, one buffer per Fill call. Open checks
 * the layout and fixes the rate factor up front, so Sample and Fill index the bytes without
 * checking again. The play position counts output frames, not source frames, and carries over from
 * one Fill to the next.
 */
#include "engine/audio/AudioStream.h"

#include <SDL.h>

#include <cstring>

namespace engine {

bool AudioStream::CanConvert(const PcmLayout& l, int outRate, int outChannels, bool outS16) {
    if (!outS16 || outChannels != 2 || SDL_BYTEORDER != SDL_LIL_ENDIAN) return false;
    if (l.bits != 16 || (l.channels != 1 && l.channels != 2) || l.rate == 0) return false;
    return static_cast<int>(l.rate) == outRate || static_cast<int>(l.rate) * 2 == outRate;
}

std::shared_ptr<AudioStream> AudioStream::Open(std::shared_ptr<const std::string> bytes,
                                               const PcmLayout& layout, int outRate, bool loop) {
    if (!bytes || !CanConvert(layout, outRate, 2, true) || layout.frames() == 0 ||
        layout.data + layout.dataBytes > bytes->size())
        return nullptr;
    std::shared_ptr<AudioStream> s(new AudioStream());
    s->bytes_ = std::move(bytes);
    s->layout_ = layout;
    // Output frames per source frame: 22050 Hz into 44100 gives 2, so 1000 source frames become
    // 2000 output frames.
    s->factor_ = static_cast<int>(layout.rate) == outRate ? 1 : 2;
    s->outFrames_ = static_cast<uint64_t>(layout.frames()) * static_cast<uint64_t>(s->factor_);
    s->loop_.store(loop);
    return s;
}

int16_t AudioStream::Sample(uint32_t frame, int channel) const {
    // Stereo frame 3, channel 1 lies (3 × 2 + 1) × 2 = 14 bytes past the data offset; mono ignores
    // the channel, so both sides get the same sample.
    const size_t at = layout_.data + (static_cast<size_t>(frame) * layout_.channels +
                                      static_cast<size_t>(layout_.channels == 2 ? channel : 0)) *
                                         2;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_->data() + at);
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
}

void AudioStream::Fill(int16_t* out, int frames) {
    const uint32_t inFrames = layout_.frames();
    for (int i = 0; i < frames; ++i) {
        // Tested before each frame, so a loop can wrap in mid-buffer. Without looping the position
        // stays at the end: later calls give silence until looping is switched on.
        if (position_ >= outFrames_) {
            if (!loop_.load()) {
                std::memset(out + static_cast<size_t>(i) * 2, 0,
                            static_cast<size_t>(frames - i) * 2 * sizeof(int16_t));
                return;
            }
            position_ = 0;
        }
        // At factor 2, position 7 gives source frame 3 and is odd, so the output is the mean of
        // frames 3 and 4.
        const uint32_t f = static_cast<uint32_t>(position_ / static_cast<uint64_t>(factor_));
        const bool between = factor_ == 2 && (position_ & 1u);
        for (int c = 0; c < 2; ++c) {
            const int16_t here = Sample(f, c);
            int16_t v = here;
            if (between) {
                // Halfway to the next sample (the last one holds), as the whole conversion does.
                const int16_t next = f + 1 < inFrames ? Sample(f + 1, c) : here;
                v = static_cast<int16_t>((static_cast<int>(here) + next) / 2);
            }
            out[static_cast<size_t>(i) * 2 + static_cast<size_t>(c)] = v;
        }
        ++position_;
    }
}

} // namespace engine
