#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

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
    std::vector<unsigned long> tickets;
};

// Never freed: cached clips and template sources may be freed during static destruction.
State& S() {
    static auto* state = new State();
    return *state;
}

int Loudness(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

bool OpenWith(const char* driver, std::string* error) {
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = std::string("cannot open the mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

} // namespace

bool AudioDevice::Open(bool dummy, std::string* error) {
    State& s = S();
    if (s.open) return true;
    std::string why;
    bool ok = !dummy && OpenWith(nullptr, &why);
    if (!ok) {
        if (!dummy) Log::Warning(why + "; sounds play silently");
        dummy = true;
        ok = OpenWith("dummy", &why);
    }
    if (!ok) {
        if (error) *error = why;
        return false;
    }
    s.open = true;
    s.dummy = dummy;
    Mix_QuerySpec(&s.frequency, &s.format, &s.channels);
    Mix_AllocateChannels(firstChannels);
    s.tickets.assign(firstChannels, 0);
    Mix_MasterVolume(s.suspended ? 0 : Loudness(s.master));
    return true;
}

bool AudioDevice::EnsureOpen() { return S().open || Open(true); }

void AudioDevice::Close() {
    State& s = S();
    if (!s.open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
    s.tickets.clear();
}

bool AudioDevice::isOpen() { return S().open; }
bool AudioDevice::isDummy() { return S().dummy; }
int AudioDevice::frequency() { return S().frequency; }
int AudioDevice::outputChannels() { return S().channels; }
int AudioDevice::bytesPerSample() { return SDL_AUDIO_BITSIZE(S().format) / 8; }
int AudioDevice::channelCount() { return static_cast<int>(S().tickets.size()); }

int AudioDevice::Play(Mix_Chunk* chunk, bool loop, float volume, unsigned long* ticket) {
    State& s = S();
    if (!s.open || !chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    while (channel < 0 && static_cast<int>(s.tickets.size()) < mostChannels) {
        int more = static_cast<int>(s.tickets.size()) * 2;
        Mix_AllocateChannels(more);
        s.tickets.resize(static_cast<size_t>(more), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        Log::Warning("every audio channel is busy; a sound was dropped");
        return -1;
    }
    Mix_Volume(channel, Loudness(volume));
    s.tickets[static_cast<size_t>(channel)] = s.nextTicket;
    if (ticket) *ticket = s.nextTicket;
    ++s.nextTicket;
    return channel;
}

bool AudioDevice::Owns(int channel, unsigned long ticket) {
    State& s = S();
    return s.open && channel >= 0 && channel < static_cast<int>(s.tickets.size()) &&
           s.tickets[static_cast<size_t>(channel)] == ticket && Mix_Playing(channel);
}

void AudioDevice::Halt(int channel, unsigned long ticket) {
    if (!Owns(channel, ticket)) return;
    Mix_HaltChannel(channel);
    S().tickets[static_cast<size_t>(channel)] = 0;
}

void AudioDevice::Pause(int channel, unsigned long ticket) {
    if (Owns(channel, ticket)) Mix_Pause(channel);
}

void AudioDevice::Resume(int channel, unsigned long ticket) {
    if (Owns(channel, ticket)) Mix_Resume(channel);
}

void AudioDevice::SetVolume(int channel, unsigned long ticket, float volume) {
    if (Owns(channel, ticket)) Mix_Volume(channel, Loudness(volume));
}

void AudioDevice::SetMasterVolume(float volume) {
    S().master = std::clamp(volume, 0.0f, 1.0f);
    if (S().open) Mix_MasterVolume(S().suspended ? 0 : Loudness(S().master));
}

void AudioDevice::SetSuspended(bool suspended) {
    S().suspended = suspended;
    if (S().open) Mix_MasterVolume(suspended ? 0 : Loudness(S().master));
}

bool AudioDevice::isSuspended() { return S().suspended; }

float AudioDevice::masterVolume() { return S().master; }

} // namespace engine
