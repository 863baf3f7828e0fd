/*
 * Fills a table of SDL_mixer function pointers by symbol name and shares one lazily opened copy of
 * it through a single loader.
 */
#include "engine/audio/MixerLibrary.h"

namespace engine {
namespace {

// Never freed: clips cached until static destruction free their chunks through the library.
LazyLibrary<MixerLibrary>& Loader() {
    // A function-local static is built once, even when several threads make the first call
    // together.
    static auto* loader = new LazyLibrary<MixerLibrary>(MixerLibrary::defaultFile);
    return *loader;
}

} // namespace

// An Android package carries the library under its link name (see docs/android.md).
#ifdef __ANDROID__
const char* const MixerLibrary::defaultFile = "libSDL2_mixer.so";
#else
const char* const MixerLibrary::defaultFile = "libSDL2_mixer-2.0.so.0";
#endif

// Each string must name the function its field is declared from: the compiler cannot tell when two
// are swapped, and a call would then go through the wrong signature. A new field in the struct
// needs its line here too.
void MixerLibrary::Bind(LibrarySymbols& s, MixerLibrary& t) {
    s("Mix_OpenAudio", t.OpenAudio);
    s("Mix_CloseAudio", t.CloseAudio);
    s("Mix_QuerySpec", t.QuerySpec);
    s("Mix_AllocateChannels", t.AllocateChannels);
    s("Mix_MasterVolume", t.MasterVolume);
    s("Mix_Volume", t.Volume);
    s("Mix_PlayChannelTimed", t.PlayChannelTimed);
    s("Mix_Playing", t.Playing);
    s("Mix_Paused", t.Paused);
    s("Mix_HaltChannel", t.HaltChannel);
    s("Mix_Pause", t.Pause);
    s("Mix_Resume", t.Resume);
    s("Mix_RegisterEffect", t.RegisterEffect);
    s("Mix_UnregisterAllEffects", t.UnregisterAllEffects);
    s("Mix_LoadWAV_RW", t.LoadWAV_RW);
    s("Mix_FreeChunk", t.FreeChunk);
}

std::optional<MixerLibrary> MixerLibrary::Open(const std::string& file, std::string* error) {
    // Goes to the template's static Open rather than through Loader(), and hands the table to the
    // caller.
    return LazyLibrary<MixerLibrary>::Open(file, error);
}

const MixerLibrary* MixerLibrary::Get() { return Loader().Get(); }
const MixerLibrary* MixerLibrary::IfOpen() { return Loader().IfOpen(); }
void MixerLibrary::SetFile(std::string file) { Loader().SetFile(std::move(file)); }

} // namespace engine
