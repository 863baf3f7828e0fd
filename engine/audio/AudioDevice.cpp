#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/audio/AudioStream.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int firstChannels = 32;
constexpr int mostChannels = 256;

struct State {
    bool open = false;
    bool dummy = false;
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    float master = 1.0f;
    bool suspended = false;
    unsigned long nextTicket = 1;
    // Set while a device is open.
    const MixerLibrary* mix = nullptr;
    std::vector<unsigned long> tickets;
};

// Never freed: cached clips and template sources may be freed during static destruction.
State& S() {
    static auto* state = new State();
    return *state;
}

// A silent looping sound that keeps a streamed channel busy: the stream's effect writes its samples over it,
// and the mixer then applies the channel's volume, pause and halt as to any sound. 16-bit stereo.
Uint8 silence[4096 * 4] = {};
Mix_Chunk carrier{0, silence, sizeof silence, MIX_MAX_VOLUME};

void StreamEffect(int, void* samples, int bytes, void* user) {
    (*static_cast<std::shared_ptr<AudioStream>*>(user))->Fill(static_cast<int16_t*>(samples), bytes / 4);
}

// The mixer removes a channel's effects when its play ends, however it ends.
void StreamDone(int, void* user) { delete static_cast<std::shared_ptr<AudioStream>*>(user); }

int Loudness(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

int Dropped() {
    Log::Warning("every audio channel is busy; a sound was dropped");
    return -1;
}

/// A play that found its channel: its loudness set and a ticket that tells it from later plays there.
int Started(State& s, int channel, float volume, unsigned long* ticket) {
    s.mix->Volume(channel, Loudness(volume));
    s.tickets[static_cast<size_t>(channel)] = s.nextTicket;
    if (ticket) *ticket = s.nextTicket;
    ++s.nextTicket;
    return channel;
}

bool OpenWith(const MixerLibrary& mix, const char* driver, std::string* error) {
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    if (mix.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = std::string("cannot open the mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// What opening found, made on the opening thread and taken over by the main thread once it has ended.
struct Opened {
    bool ok = false;
    bool dummy = false;
    std::string warning, error;
};

Opened OpenDevice(bool dummy) {
    Opened o;
    // Without the mixer there is nothing to open, not even the silent driver (the loader has said why).
    const MixerLibrary* mix = MixerLibrary::Get();
    if (!mix) {
        o.error = "no SDL_mixer";
        return o;
    }
    std::string why;
    o.ok = !dummy && OpenWith(*mix, nullptr, &why);
    if (!o.ok) {
        if (!dummy) o.warning = why + "; sounds play silently";
        dummy = true;
        o.ok = OpenWith(*mix, "dummy", &why);
    }
    o.dummy = dummy;
    if (!o.ok) o.error = why;
    return o;
}

// A system device can take a tenth of a second to open (or to fail to); the window need not wait for it.
std::thread& Opener() {
    static auto* opener = new std::thread();
    return *opener;
}
Opened& BackgroundResult() {
    static auto* result = new Opened();
    return *result;
}
// Set by the opening thread as it ends, so the main thread can ask without waiting.
std::atomic<bool>& BackgroundDone() {
    static auto* done = new std::atomic<bool>(false);
    return *done;
}

bool Take(const Opened& o, std::string* error) {
    State& s = S();
    if (!o.warning.empty()) Log::Warning(o.warning);
    if (!o.ok) {
        if (error) *error = o.error;
        return false;
    }
    s.open = true;
    s.dummy = o.dummy;
    s.mix = MixerLibrary::IfOpen();
    const MixerLibrary& mix = *s.mix;
    mix.QuerySpec(&s.frequency, &s.format, &s.channels);
    mix.AllocateChannels(firstChannels);
    s.tickets.assign(firstChannels, 0);
    mix.MasterVolume(s.suspended ? 0 : Loudness(s.master));
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(Str("audio device open: ", driver ? driver : "?", " at ", s.frequency, " Hz"));
    return true;
}

// Waits for a device still opening in the background; everything that needs the device comes here first.
// Channels cannot exist before the device, so calls about a channel need not wait.
bool Settle(std::string* error = nullptr) {
    if (!Opener().joinable()) return true;
    Opener().join();
    const bool ok = Take(BackgroundResult(), error);
    if (!ok) Log::Warning(BackgroundResult().error + "; running without sound");
    return ok;
}

} // namespace

bool AudioDevice::Open(bool dummy, std::string* error) {
    Settle();
    if (S().open) return true;
    return Take(OpenDevice(dummy), error);
}

void AudioDevice::OpenInBackground(bool dummy, std::function<void()> first) {
    Settle();
    if (S().open) return;
    BackgroundDone().store(false);
    Opener() = std::thread([dummy, first = std::move(first)] {
        if (first) first();
        BackgroundResult() = OpenDevice(dummy);
        // SDL keeps this thread's error text in storage that only its own threads free on their way out.
        SDL_TLSCleanup();
        BackgroundDone().store(true, std::memory_order_release);
    });
}

bool AudioDevice::isOpening() {
    if (!Opener().joinable()) return false;
    if (!BackgroundDone().load(std::memory_order_acquire)) return true;
    Settle();
    return false;
}

bool AudioDevice::EnsureOpen() { return (Settle() && S().open) || Open(true); }

void AudioDevice::Close() {
    Settle();
    State& s = S();
    if (!s.open) return;
    S().mix->HaltChannel(-1);
    S().mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
    s.tickets.clear();
}

bool AudioDevice::isOpen() { return Settle(), S().open; }
bool AudioDevice::isDummy() { return Settle(), S().dummy; }
int AudioDevice::frequency() { return Settle(), S().frequency; }
int AudioDevice::outputChannels() { return Settle(), S().channels; }
int AudioDevice::bytesPerSample() { return Settle(), SDL_AUDIO_BITSIZE(S().format) / 8; }
int AudioDevice::channelCount() { return Settle(), static_cast<int>(S().tickets.size()); }

int AudioDevice::Play(Mix_Chunk* chunk, bool loop, float volume, unsigned long* ticket) {
    Settle();
    State& s = S();
    if (!s.open || !chunk) return -1;
    int channel = S().mix->PlayChannel(-1, chunk, loop ? -1 : 0);
    while (channel < 0 && static_cast<int>(s.tickets.size()) < mostChannels) {
        int more = static_cast<int>(s.tickets.size()) * 2;
        S().mix->AllocateChannels(more);
        s.tickets.resize(static_cast<size_t>(more), 0);
        channel = S().mix->PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) return Dropped();
    return Started(s, channel, volume, ticket);
}

int AudioDevice::PlayStream(std::shared_ptr<AudioStream> stream, float volume, unsigned long* ticket) {
    Settle();
    State& s = S();
    if (!s.open || !stream || s.format != AUDIO_S16SYS || s.channels != 2) return -1;
    // A channel of our choosing, so the effect is in place before the first samples are mixed.
    int channel = -1;
    for (int c = 0; c < static_cast<int>(s.tickets.size()) && channel < 0; ++c)
        if (!S().mix->Playing(c)) channel = c;
    if (channel < 0 && static_cast<int>(s.tickets.size()) < mostChannels) {
        channel = static_cast<int>(s.tickets.size());
        const int more = channel * 2;
        S().mix->AllocateChannels(more);
        s.tickets.resize(static_cast<size_t>(more), 0);
    }
    if (channel < 0) return Dropped();
    auto* user = new std::shared_ptr<AudioStream>(std::move(stream));
    if (!S().mix->RegisterEffect(channel, &StreamEffect, &StreamDone, user)) {
        delete user;
        return -1;
    }
    if (S().mix->PlayChannel(channel, &carrier, -1) < 0) {
        S().mix->UnregisterAllEffects(channel); // frees the stream through StreamDone
        return -1;
    }
    return Started(s, channel, volume, ticket);
}

bool AudioDevice::Owns(int channel, unsigned long ticket) {
    State& s = S();
    return s.open && channel >= 0 && channel < static_cast<int>(s.tickets.size()) &&
           s.tickets[static_cast<size_t>(channel)] == ticket && S().mix->Playing(channel);
}

void AudioDevice::Halt(int channel, unsigned long ticket) {
    if (!Owns(channel, ticket)) return;
    S().mix->HaltChannel(channel);
    S().tickets[static_cast<size_t>(channel)] = 0;
}

void AudioDevice::Pause(int channel, unsigned long ticket) {
    if (Owns(channel, ticket)) S().mix->Pause(channel);
}

void AudioDevice::Resume(int channel, unsigned long ticket) {
    if (Owns(channel, ticket)) S().mix->Resume(channel);
}

void AudioDevice::SetVolume(int channel, unsigned long ticket, float volume) {
    if (Owns(channel, ticket)) S().mix->Volume(channel, Loudness(volume));
}

void AudioDevice::SetMasterVolume(float volume) {
    S().master = std::clamp(volume, 0.0f, 1.0f);
    if (S().open) S().mix->MasterVolume(S().suspended ? 0 : Loudness(S().master));
}

void AudioDevice::SetSuspended(bool suspended) {
    S().suspended = suspended;
    if (S().open) S().mix->MasterVolume(suspended ? 0 : Loudness(S().master));
}

bool AudioDevice::isSuspended() { return S().suspended; }

float AudioDevice::masterVolume() { return S().master; }

} // namespace engine
