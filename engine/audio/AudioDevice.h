#pragma once
// The process's audio output: SDL_mixer on the system's device or on SDL's silent dummy driver, and
// the channels sounds play on, each play identified by a ticket so a reused channel is never mistaken.
#include <functional>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioStream;

class AudioDevice {
public:
    /// Opens the mixer at 44.1 kHz stereo; dummy picks SDL's silent driver (headless runs, tests).
    /// Falls back to the dummy driver when the system has no usable device.
    static bool Open(bool dummy, std::string* error = nullptr);
    /// Opens the system's device (or the dummy one) on a thread of its own, so the window and the first
    /// frames need not wait for it (failing to open can take a tenth of a second): sources asked to play
    /// meanwhile start once it is open (AudioSource), whatever else needs the device waits for it. dummy
    /// opens the dummy driver; first runs on the opening thread before anything is opened (tests hold the
    /// opening there).
    static void OpenInBackground(bool dummy = false, std::function<void()> first = {});
    /// Whether a device is still opening in the background; never waits for it.
    static bool isOpening();
    /// Opens the dummy device when nothing is open yet (a clip loaded outside an application).
    static bool EnsureOpen();
    static void Close();
    static bool isOpen();
    static bool isDummy();
    static int frequency();
    static int outputChannels();
    /// Bytes of one sample of one output channel.
    static int bytesPerSample();

    /// Plays a chunk on a free channel (more are allocated when all are busy); -1 when it cannot.
    static int Play(Mix_Chunk* chunk, bool loop, float volume, unsigned long* ticket);
    /// Plays a stream on a channel of its own (looping or not as the stream says; halt it at its end), so
    /// volume, pause, halt and tickets work as for a chunk. -1 when it cannot play.
    static int PlayStream(std::shared_ptr<AudioStream> stream, float volume, unsigned long* ticket);
    /// Whether the channel still plays what the ticket started.
    static bool Owns(int channel, unsigned long ticket);
    static void Halt(int channel, unsigned long ticket);
    static void Pause(int channel, unsigned long ticket);
    static void Resume(int channel, unsigned long ticket);
    static void SetVolume(int channel, unsigned long ticket, float volume);
    /// Every channel's loudness, 0 to 1.
    static void SetMasterVolume(float volume);
    static float masterVolume();
    /// Silences everything while the application is in the background, keeping the master volume.
    static void SetSuspended(bool suspended);
    static bool isSuspended();
    static int channelCount();
};

} // namespace engine
