#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

template <typename Fn>
bool Bind(void* library, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(dlsym(library, name));
    return fn != nullptr;
}

std::string LastError() {
    const char* e = dlerror();
    return e ? e : "unknown reason";
}

struct Loader {
    std::mutex mutex;
    std::string file = MixerLibrary::defaultFile;
    bool tried = false;
    std::atomic<const MixerLibrary*> opened{nullptr};
};

// Never freed: clips cached until static destruction free their chunks through the library.
Loader& L() {
    static auto* loader = new Loader();
    return *loader;
}

} // namespace

// An Android package carries the library under its link name (see docs/android.md).
#ifdef __ANDROID__
const char* const MixerLibrary::defaultFile = "libSDL2_mixer.so";
#else
const char* const MixerLibrary::defaultFile = "libSDL2_mixer-2.0.so.0";
#endif

std::optional<MixerLibrary> MixerLibrary::Open(const std::string& file, std::string* error) {
    void* lib = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        if (error) *error = "cannot open SDL_mixer (" + file + "): " + LastError();
        return std::nullopt;
    }
    MixerLibrary m{};
    const bool ok = Bind(lib, "Mix_OpenAudio", m.OpenAudio) && Bind(lib, "Mix_CloseAudio", m.CloseAudio) &&
                    Bind(lib, "Mix_QuerySpec", m.QuerySpec) &&
                    Bind(lib, "Mix_AllocateChannels", m.AllocateChannels) &&
                    Bind(lib, "Mix_MasterVolume", m.MasterVolume) && Bind(lib, "Mix_Volume", m.Volume) &&
                    Bind(lib, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
                    Bind(lib, "Mix_Playing", m.Playing) && Bind(lib, "Mix_Paused", m.Paused) &&
                    Bind(lib, "Mix_HaltChannel", m.HaltChannel) && Bind(lib, "Mix_Pause", m.Pause) &&
                    Bind(lib, "Mix_Resume", m.Resume) && Bind(lib, "Mix_RegisterEffect", m.RegisterEffect) &&
                    Bind(lib, "Mix_UnregisterAllEffects", m.UnregisterAllEffects) &&
                    Bind(lib, "Mix_LoadWAV_RW", m.LoadWAV_RW) && Bind(lib, "Mix_FreeChunk", m.FreeChunk);
    if (!ok) {
        if (error) *error = "SDL_mixer (" + file + ") lacks a function the game needs: " + LastError();
        dlclose(lib);
        return std::nullopt;
    }
    return m;
}

const MixerLibrary* MixerLibrary::Get() {
    Loader& l = L();
    if (const MixerLibrary* m = l.opened.load(std::memory_order_acquire)) return m;
    std::lock_guard lock(l.mutex);
    if (l.tried) return l.opened.load(std::memory_order_relaxed);
    l.tried = true;
    std::string why;
    std::optional<MixerLibrary> m = Open(l.file, &why);
    if (!m) {
        Log::Error(why);
        return nullptr;
    }
    const MixerLibrary* kept = new MixerLibrary(*m);
    l.opened.store(kept, std::memory_order_release);
    return kept;
}

const MixerLibrary* MixerLibrary::IfOpen() { return L().opened.load(std::memory_order_acquire); }

void MixerLibrary::SetFile(std::string file) {
    Loader& l = L();
    std::lock_guard lock(l.mutex);
    if (l.opened.load(std::memory_order_relaxed)) return;
    l.file = std::move(file);
    l.tried = false;
}

} // namespace engine
