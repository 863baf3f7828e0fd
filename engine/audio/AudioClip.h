#pragma once
// A sound (WAV or OGG) converted to the mixer's format, with its length. A PCM WAV is converted only when
// first played (never without an audio device) and its length comes from its header; a long one (music) is
// streamed instead of converted whole.
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioStream.h"

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    /// Reads WAV or OGG bytes; null and error when they cannot be read. A PCM WAV keeps its bytes until
    /// first needed; anything else is decoded at once.
    static std::shared_ptr<AudioClip> FromBytes(std::string bytes, const std::string& name,
                                                std::string* error = nullptr);
    static std::shared_ptr<AudioClip> FromFile(const std::string& file, std::string* error = nullptr);
    /// What loading a packaged sound reads of its file: the header of a plain PCM WAV whose samples are all
    /// there (they are read when first played), anything else whole; false with the reason when it cannot.
    static bool ReadForLoading(const std::string& file, std::string& out, std::string* error = nullptr);
    /// A clip of file from the header ReadForLoading read of it; null when header is not one.
    static std::shared_ptr<AudioClip> FromHeader(const std::string& header, const std::string& name,
                                                 const std::string& file);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    /// Seconds.
    float length() const { return length_; }
    /// Sample frames at the mixer's frequency (decodes, opening the dummy device when none is open).
    int samples() const;
    int frequency() const;
    int channels() const;
    /// The sound in the mixer's format, converted on first use; null while no audio device is open (the
    /// game plays muted) or when the bytes turn out unreadable (logged once).
    Mix_Chunk* chunk() const;
    /// Whether the sound has been converted for the mixer (memory checks, tests).
    bool isDecoded() const { return chunk_ != nullptr; }
    /// A PCM WAV not yet played lets go of its bytes and reads them from file again when first decoded.
    void KeepFileInsteadOfBytes(const std::string& file);
    /// Bytes held for a later decoding (memory checks).
    size_t heldBytes() const { return bytes_ ? bytes_->size() : 0; }
    /// Whether a play streams the clip rather than decoding it whole: a PCM WAV whose converted samples would
    /// take streamBytes or more, for an open device the stream can feed.
    bool streams() const;
    static constexpr size_t streamBytes = 1u << 20;
    /// A stream from the clip's start, sharing the bytes the clip holds or, once let go, those of a stream of
    /// the clip still playing, else reading its file again. Null when the clip does not stream or its bytes
    /// cannot be read any more (logged with the file and the reason; the clip stays silent from then on).
    std::shared_ptr<AudioStream> OpenStream(bool loop) const;

private:
    AudioClip() = default;
    bool Decode(std::string* error) const;
    /// The bytes held, those of a stream still playing, or the file's again; null with the reason.
    std::shared_ptr<const std::string> Bytes(std::string* error) const;

    std::string name_;
    mutable float length_ = 0;
    // Converted lazily from bytes_, which are dropped once converted; streams share them.
    mutable std::shared_ptr<const std::string> bytes_;
    // Where the bytes are read from when none are held.
    std::string file_;
    mutable Mix_Chunk* chunk_ = nullptr;
    // The header's layout of a plain PCM WAV; streams of a clip without bytes share the file's while any
    // plays.
    std::optional<PcmLayout> layout_;
    mutable std::weak_ptr<const std::string> streamBytes_;
    mutable bool failed_ = false;
    mutable int samples_ = 0, frequency_ = 0, channels_ = 0;
};

} // namespace engine
