#pragma once
// SDL_mixer's functions, opened (dlopen) when the first audio device opens: the mixer and the codec libraries
// it pulls in (synthesisers, trackers, JACK, GLib...) cost a start milliseconds to map, and a run without
// sound (--mute) never needs them.
#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace engine {

struct MixerLibrary {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    void (*CloseAudio)();
    int (*QuerySpec)(int* frequency, Uint16* format, int* channels);
    int (*AllocateChannels)(int channels);
    int (*MasterVolume)(int volume);
    int (*Volume)(int channel, int volume);
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
    int (*Playing)(int channel);
    int (*Paused)(int channel);
    int (*HaltChannel)(int channel);
    void (*Pause)(int channel);
    void (*Resume)(int channel);
    int (*RegisterEffect)(int channel, Mix_EffectFunc_t effect, Mix_EffectDone_t done, void* user);
    int (*UnregisterAllEffects)(int channel);
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource);
    void (*FreeChunk)(Mix_Chunk* chunk);

    int PlayChannel(int channel, Mix_Chunk* chunk, int loops) const {
        return PlayChannelTimed(channel, chunk, loops, -1);
    }

    /// SDL_mixer, opened at the first call (from any thread) and kept; null when it cannot be opened or lacks
    /// a function the game needs, logged once with the file and the reason (the game then plays silently).
    static const MixerLibrary* Get();
    /// The library when it has been opened, else null; never opens it.
    static const MixerLibrary* IfOpen();
    /// Opens file and binds the functions (for Get and tests); the library stays mapped once bound. Empty and
    /// the reason, which names the file, when it cannot.
    static std::optional<MixerLibrary> Open(const std::string& file, std::string* error);
    /// The file Get opens (SDL_mixer's shared library unless a test names another); a later Get tries a new
    /// file once. No effect once a library has been opened.
    static void SetFile(std::string file);
    static const char* const defaultFile;
};

} // namespace engine
