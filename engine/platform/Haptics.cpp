/*
 * Plays short rumbles on the first SDL haptic device that supports them. Vibrate counts the
 * request, lets Open search on the first call, and returns false when no device was found or the
 * play failed.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
SDL_Haptic* device = nullptr;
bool looked = false;
bool told = false;
int requests = 0;

SDL_Haptic* Open() {
    if (looked) return device;
    // Set before the search, so that a failed search is not repeated on later calls.
    looked = true;
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics() && !device; ++i) {
        SDL_Haptic* candidate = SDL_HapticOpen(i);
        if (candidate && SDL_HapticRumbleInit(candidate) == 0)
            device = candidate;
        else if (candidate)
            SDL_HapticClose(candidate);
    }
    return device;
}
} // namespace

bool Haptics::Vibrate(float strength, unsigned milliseconds) {
    ++requests;
    if (SDL_Haptic* haptic = Open(); haptic && SDL_HapticRumblePlay(haptic, strength, milliseconds) == 0)
        return true;
    if (!told) {
        told = true;
        Log::Info("Vibration: this device has no vibration motor; vibrations are skipped");
    }
    return false;
}

int Haptics::RequestCount() { return requests; }

} // namespace engine
