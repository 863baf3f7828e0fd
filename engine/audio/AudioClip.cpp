#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>


#include "engine/audio/AudioDevice.h"
#include "engine/core/AssetFile.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

const ResourceTypeRegistrar audioClipType(typeid(AudioClip), {".wav", ".ogg"},
                                          [](const std::string& path, const std::string& fullPath,
                                             std::string bytes, std::string* error) -> std::shared_ptr<void> {
                                              auto clip = AudioClip::FromBytes(bytes, path, error);
                                              if (!clip && error) *error = fullPath + ": " + *error;
                                              return clip;
                                          });

} // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::string& bytes, const std::string& name,
                                                std::string* error) {
    // Chunks are converted to the device's format when loaded, so the mixer must be open first.
    if (!AudioDevice::EnsureOpen()) {
        if (error) *error = "no audio device to decode for";
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        if (error) *error = std::string("not a readable sound: ") + Mix_GetError();
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = name;
    clip->chunk_ = chunk;
    clip->frequency_ = AudioDevice::frequency();
    clip->channels_ = AudioDevice::outputChannels();
    int frameBytes = clip->channels_ * AudioDevice::bytesPerSample();
    clip->samples_ = frameBytes > 0 ? static_cast<int>(chunk->alen / static_cast<Uint32>(frameBytes)) : 0;
    clip->length_ = clip->frequency_ > 0 ? static_cast<float>(clip->samples_) / clip->frequency_ : 0.0f;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file, std::string* error) {
    std::string bytes;
    if (!AssetFile::Read(file, bytes)) {
        if (error) *error = "cannot read " + file;
        return nullptr;
    }
    return FromBytes(bytes, file, error);
}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

} // namespace engine
