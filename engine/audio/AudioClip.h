#pragma once
// A sound loaded whole into memory (WAV or OGG), converted to the mixer's format, with its length.
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    /// Decodes WAV or OGG bytes; null and error when they cannot be read.
    static std::shared_ptr<AudioClip> FromBytes(const std::string& bytes, const std::string& name,
                                                std::string* error = nullptr);
    static std::shared_ptr<AudioClip> FromFile(const std::string& file, std::string* error = nullptr);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    /// Seconds.
    float length() const { return length_; }
    /// Sample frames at the mixer's frequency.
    int samples() const { return samples_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    AudioClip() = default;
    std::string name_;
    Mix_Chunk* chunk_ = nullptr;
    float length_ = 0;
    int samples_ = 0, frequency_ = 0, channels_ = 0;
};

} // namespace engine
