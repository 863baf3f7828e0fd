#pragma once
// Plays a clip on a mixer channel: play, stop, pause, volume, loop and mute. Its play state follows
// the game's unscaled clock, so it is the same with a real device, the dummy driver or none at all.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    ENGINE_REFLECT(AudioSource);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Changing the clip stops the current one.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    /// Clamped into 0 to 1.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    /// Plays the clip from its start (nothing without a clip).
    void Play();
    void Stop();
    /// Holds the clip where it is; UnPause carries on from there.
    void Pause();
    void UnPause();
    /// Plays a clip once beside the main one, at volume × volumeScale; Stop ends these too.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    /// Playing and not paused; false once a non-looping clip's length has elapsed.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    /// Seconds into the clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };
    /// Moves the clock on by the frame's unscaled time.
    void Advance(float seconds);
    void StartChannel();
    void HaltChannel();
    float Loudness() const { return mute_ ? 0.0f : volume_; }
    void Attach();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;

    State state_ = State::Stopped;
    float elapsed_ = 0;
    int channel_ = -1;
    unsigned long ticket_ = 0;
    bool channelLoops_ = false;
    // The stream a long clip plays from, while it plays.
    std::shared_ptr<AudioStream> stream_;
    // Asked to play while the device was still opening: the channel starts once it is open.
    bool waitingForDevice_ = false;
    struct Shot {
        int channel;
        unsigned long ticket;
    };
    std::vector<Shot> shots_;
    AudioSystem* system_ = nullptr;
};

} // namespace engine
