#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/AssetFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

std::shared_ptr<void> DecodeClip(const std::string& path, const std::string& fullPath, std::string bytes,
                                 std::string* error) {
    if (auto clip = AudioClip::FromHeader(bytes, path, fullPath)) return clip;
    auto clip = AudioClip::FromBytes(std::move(bytes), path, error);
    if (!clip && error) *error = fullPath + ": " + *error;
    // A packaged WAV is read again when first played rather than kept in memory until then (music loops
    // are megabytes).
    if (clip) clip->KeepFileInsteadOfBytes(fullPath);
    return clip;
}

const ResourceTypeRegistrar audioClipType(typeid(AudioClip), {".wav", ".ogg"}, DecodeClip,
                                          AudioClip::ReadForLoading);

uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t Le16(const std::string& b, size_t at) {
    const unsigned low = static_cast<unsigned char>(b[at]), high = static_cast<unsigned char>(b[at + 1]);
    return static_cast<uint16_t>(low | high << 8);
}

/// The layout of a plain PCM WAV; empty for anything else (which is decoded to be measured). b may hold
/// only the start of a file of fileSize bytes.
std::optional<PcmLayout> ReadWav(const std::string& b, size_t fileSize) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    uint16_t format = 0;
    PcmLayout w;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = Le32(b, at + 4);
        const size_t body = at + 8;
        if (b.compare(at, 4, "fmt ") == 0 && size >= 16 && body + 16 <= b.size()) {
            format = Le16(b, body);
            w.channels = Le16(b, body + 2);
            w.rate = Le32(b, body + 4);
            w.bits = Le16(b, body + 14);
        } else if (b.compare(at, 4, "data") == 0) {
            const uint32_t frameBytes = static_cast<uint32_t>(w.channels) * (w.bits / 8u);
            // Only what the header says plainly: integer PCM that is all there.
            if (format != 1 || w.rate == 0 || frameBytes == 0 || w.bits % 8 != 0 || body + size > fileSize)
                return std::nullopt;
            w.data = body;
            w.dataBytes = size;
            return w;
        }
        if (size > fileSize) return std::nullopt;
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

std::optional<PcmLayout> ReadWav(const std::string& b) { return ReadWav(b, b.size()); }

// A WAV's header is all a load needs of it; LIST chunks and the like before the samples are small.
constexpr size_t headerBytes = 4096;

/// 16-bit mono or stereo at the mixer's rate or half of it, straight into a 16-bit stereo chunk at the
/// mixer's rate. The mixer's own loader converts through buffers several times the clip's size, which for
/// a music loop is the game's largest allocation; null when the layout is another.
Mix_Chunk* ConvertPcm16(const std::string& bytes, const PcmLayout& w) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!MixerLibrary::IfOpen()->QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS ||
        channels != 2)
        return nullptr;
    if (w.bits != 16 || (w.channels != 1 && w.channels != 2) || SDL_BYTEORDER != SDL_LIL_ENDIAN)
        return nullptr;
    const int factor = static_cast<int>(w.rate) == rate ? 1 : static_cast<int>(w.rate) * 2 == rate ? 2 : 0;
    if (factor == 0) return nullptr;
    const uint32_t frames = w.frames();
    const size_t outFrames = static_cast<size_t>(frames) * factor;
    auto* out = static_cast<int16_t*>(SDL_malloc(outFrames * 2 * sizeof(int16_t)));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!out || !chunk) {
        SDL_free(out);
        SDL_free(chunk);
        return nullptr;
    }
    auto sample = [&](uint32_t frame, int channel) {
        const size_t at =
            w.data + (static_cast<size_t>(frame) * w.channels + static_cast<size_t>(channel)) * 2;
        return static_cast<int16_t>(Le16(bytes, at));
    };
    for (uint32_t f = 0; f < frames; ++f) {
        for (int c = 0; c < 2; ++c) {
            const int channel = w.channels == 2 ? c : 0;
            const int16_t here = sample(f, channel);
            out[(static_cast<size_t>(f) * factor) * 2 + static_cast<size_t>(c)] = here;
            if (factor == 2) {
                // Halfway to the next sample (the last one holds).
                const int16_t next = f + 1 < frames ? sample(f + 1, channel) : here;
                out[(static_cast<size_t>(f) * 2 + 1) * 2 + static_cast<size_t>(c)] =
                    static_cast<int16_t>((static_cast<int>(here) + next) / 2);
            }
        }
    }
    chunk->allocated = 1; // Mix_FreeChunk frees the samples with SDL_free
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = static_cast<Uint32>(outFrames * 2 * sizeof(int16_t));
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string bytes, const std::string& name,
                                                std::string* error) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = name;
    clip->bytes_ = std::make_shared<const std::string>(std::move(bytes));
    if (const std::optional<PcmLayout> wav = ReadWav(*clip->bytes_)) {
        clip->length_ = static_cast<float>(static_cast<double>(wav->frames()) / wav->rate);
        clip->layout_ = wav;
        return clip;
    }
    // Not a plain PCM WAV: the decoder alone knows the length.
    if (!clip->Decode(error)) return nullptr;
    return clip;
}

bool AudioClip::ReadForLoading(const std::string& file, std::string& out, std::string* error) {
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
        const Sint64 size = SDL_RWsize(rw);
        std::string head(static_cast<size_t>(std::clamp<Sint64>(size, 0, headerBytes)), '\0');
        const size_t got = head.empty() ? 0 : SDL_RWread(rw, head.data(), 1, head.size());
        SDL_RWclose(rw);
        head.resize(got);
        const std::optional<PcmLayout> wav =
            size > 0 ? ReadWav(head, static_cast<size_t>(size)) : std::nullopt;
        if (wav && wav->dataBytes > 0 && wav->data <= head.size()) {
            head.resize(wav->data);
            out = std::move(head);
            return true;
        }
    }
    return AssetFile::Read(file, out, error);
}

std::shared_ptr<AudioClip> AudioClip::FromHeader(const std::string& header, const std::string& name,
                                                 const std::string& file) {
    const std::optional<PcmLayout> wav = ReadWav(header, std::numeric_limits<size_t>::max());
    if (!wav || wav->data != header.size() || wav->dataBytes == 0 || file.empty()) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = name;
    clip->length_ = static_cast<float>(static_cast<double>(wav->frames()) / wav->rate);
    clip->layout_ = wav;
    clip->file_ = file;
    return clip;
}

void AudioClip::KeepFileInsteadOfBytes(const std::string& file) {
    if (chunk_ || failed_ || file.empty() || !bytes_ || !ReadWav(*bytes_)) return;
    file_ = file;
    bytes_.reset();
}

std::shared_ptr<const std::string> AudioClip::Bytes(std::string* error) const {
    if (bytes_) return bytes_;
    if (std::shared_ptr<const std::string> playing = streamBytes_.lock()) return playing;
    std::string read;
    if (file_.empty() || !AssetFile::Read(file_, read)) {
        if (error) *error = "cannot read " + file_ + " any more";
        return nullptr;
    }
    // The file may have changed since its header was read: only what matches it is played.
    const std::optional<PcmLayout> now = ReadWav(read);
    if (layout_ &&
        (!now || now->data != layout_->data || now->dataBytes != layout_->dataBytes ||
         now->channels != layout_->channels || now->bits != layout_->bits || now->rate != layout_->rate)) {
        if (error) *error = file_ + " changed since it was loaded";
        return nullptr;
    }
    return std::make_shared<const std::string>(std::move(read));
}

bool AudioClip::Decode(std::string* error) const {
    if (chunk_) return true;
    // Chunks are converted to the device's format, so the mixer must be open first.
    if (!AudioDevice::EnsureOpen()) {
        if (error) *error = "no audio device to decode for";
        return false;
    }
    const std::shared_ptr<const std::string> bytes = Bytes(error);
    if (!bytes) {
        failed_ = true;
        return false;
    }
    const std::optional<PcmLayout> wav = ReadWav(*bytes);
    Mix_Chunk* chunk = wav ? ConvertPcm16(*bytes, *wav) : nullptr;
    if (!chunk) {
        // The source is closed here: the mixer does not close it on every path when asked to.
        SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        chunk = source ? MixerLibrary::IfOpen()->LoadWAV_RW(source, 0) : nullptr;
        if (source) SDL_RWclose(source);
    }
    if (!chunk) {
        if (error) *error = std::string("not a readable sound: ") + Mix_GetError();
        failed_ = true;
        return false;
    }
    chunk_ = chunk;
    bytes_.reset(); // the converted chunk is all that is played from now on
    frequency_ = AudioDevice::frequency();
    channels_ = AudioDevice::outputChannels();
    int frameBytes = channels_ * AudioDevice::bytesPerSample();
    samples_ = frameBytes > 0 ? static_cast<int>(chunk->alen / static_cast<Uint32>(frameBytes)) : 0;
    if (length_ <= 0) length_ = frequency_ > 0 ? static_cast<float>(samples_) / frequency_ : 0.0f;
    return true;
}

bool AudioClip::streams() const {
    if (!layout_ || chunk_ || failed_ || !AudioDevice::isOpen()) return false;
    const int rate = AudioDevice::frequency(), channels = AudioDevice::outputChannels();
    if (!AudioStream::CanConvert(*layout_, rate, channels, AudioDevice::bytesPerSample() == 2)) return false;
    const double converted = static_cast<double>(length_) * rate * channels * AudioDevice::bytesPerSample();
    return converted >= static_cast<double>(streamBytes);
}

std::shared_ptr<AudioStream> AudioClip::OpenStream(bool loop) const {
    if (!streams()) return nullptr;
    std::string why;
    std::shared_ptr<const std::string> bytes = Bytes(&why);
    if (!bytes) {
        Log::Error(name_ + ": " + why);
        failed_ = true;
        return nullptr;
    }
    if (!bytes_) streamBytes_ = bytes;
    return AudioStream::Open(std::move(bytes), *layout_, AudioDevice::frequency(), loop);
}

Mix_Chunk* AudioClip::chunk() const {
    if (chunk_ || failed_ || !AudioDevice::isOpen()) return chunk_;
    std::string why;
    if (!Decode(&why)) Log::Error(name_ + ": " + why);
    return chunk_;
}

int AudioClip::samples() const {
    if (!failed_) Decode(nullptr);
    return samples_;
}

int AudioClip::frequency() const {
    if (!failed_) Decode(nullptr);
    return frequency_;
}

int AudioClip::channels() const {
    if (!failed_) Decode(nullptr);
    return channels_;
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
    // A chunk was made by the library, so it is open.
    if (chunk_) MixerLibrary::IfOpen()->FreeChunk(chunk_);
}

} // namespace engine
