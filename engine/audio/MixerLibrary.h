#pragma once
// SDL_mixer's functions, opened (dlopen) when the first audio device opens: the mixer and the codec libraries
// it pulls in (synthesisers, trackers, JACK, GLib...) cost a start milliseconds to map, and a run without
// sound (--mute) never needs them.
#include <SDL_mixer.h>

#include <optional>
#include <string>

#include "engine/platform/LazyLibrary.h"

namespace engine {

struct MixerLibrary {
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_QuerySpec) QuerySpec;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_MasterVolume) MasterVolume;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_Paused) Paused;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Pause) Pause;
    decltype(&::Mix_Resume) Resume;
    decltype(&::Mix_RegisterEffect) RegisterEffect;
    decltype(&::Mix_UnregisterAllEffects) UnregisterAllEffects;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_FreeChunk) FreeChunk;

    int PlayChannel(int channel, Mix_Chunk* chunk, int loops) const {
        return PlayChannelTimed(channel, chunk, loops, -1);
    }

    static constexpr const char* what = "SDL_mixer";
    static void Bind(LibrarySymbols& s, MixerLibrary& t);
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
