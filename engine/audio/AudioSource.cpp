#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource, engine::Component);
void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume_)
        .Field("loop", &AudioSource::loop_)
        .Field("mute", &AudioSource::mute_)
        .Field("playOnAwake", &AudioSource::playOnAwake_);
}

AudioSource::~AudioSource() {
    HaltChannel();
    for (auto& s : shots_) AudioDevice::Halt(s.channel, s.ticket);
    if (system_) system_->Remove(this);
}

void AudioSource::Attach() {
    if (system_) return;
    system_ = &World::Current().Subsystem<AudioSystem>();
    system_->Add(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice::SetVolume(channel_, ticket_, Loudness());
}

void AudioSource::SetLoop(bool loop) {
    // Leaving a loop: count the rest of the current round only.
    if (loop_ && !loop && clip_ && clip_->length() > 0) elapsed_ = std::fmod(elapsed_, clip_->length());
    loop_ = loop;
    if (stream_) stream_->SetLoop(loop);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    AudioDevice::SetVolume(channel_, ticket_, Loudness());
    for (auto& s : shots_) AudioDevice::SetVolume(s.channel, s.ticket, Loudness());
}

void AudioSource::StartChannel() {
    HaltChannel();
    if (!clip_) return;
    // The device is still opening: the play starts with it (Advance) rather than holding up the frame.
    if (AudioDevice::isOpening()) {
        waitingForDevice_ = true;
        return;
    }
    // Music is streamed: decoding it whole would cost the start milliseconds and megabytes.
    if (clip_->streams()) {
        if (std::shared_ptr<AudioStream> stream = clip_->OpenStream(loop_)) {
            channel_ = AudioDevice::PlayStream(stream, Loudness(), &ticket_);
            if (channel_ >= 0) {
                stream_ = std::move(stream);
                // The carrier loops whatever the stream does; a single play is halted at its end.
                channelLoops_ = true;
                return;
            }
        }
    }
    if (!clip_->chunk()) return;
    channel_ = AudioDevice::Play(clip_->chunk(), loop_, Loudness(), &ticket_);
    channelLoops_ = loop_;
}

void AudioSource::HaltChannel() {
    if (channel_ >= 0) AudioDevice::Halt(channel_, ticket_);
    channel_ = -1;
    ticket_ = 0;
    stream_.reset();
    waitingForDevice_ = false;
}

void AudioSource::Play() {
    if (!clip_) return;
    Attach();
    state_ = State::Playing;
    elapsed_ = 0;
    StartChannel();
}

void AudioSource::Stop() {
    HaltChannel();
    for (auto& s : shots_) AudioDevice::Halt(s.channel, s.ticket);
    shots_.clear();
    state_ = State::Stopped;
    elapsed_ = 0;
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    AudioDevice::Pause(channel_, ticket_);
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    AudioDevice::Resume(channel_, ticket_);
    state_ = State::Playing;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    // A short sound asked for while the device is still opening would come late: it is left out.
    if (!clip || AudioDevice::isOpening() || !clip->chunk()) return;
    std::erase_if(shots_, [](const Shot& s) { return !AudioDevice::Owns(s.channel, s.ticket); });
    Shot shot{-1, 0};
    shot.channel = AudioDevice::Play(clip->chunk(), false, Loudness() * std::clamp(volumeScale, 0.0f, 1.0f),
                                     &shot.ticket);
    if (shot.channel >= 0) shots_.push_back(shot);
}

float AudioSource::time() const {
    if (!clip_ || clip_->length() <= 0) return 0;
    return loop_ ? std::fmod(elapsed_, clip_->length()) : std::min(elapsed_, clip_->length());
}

void AudioSource::Advance(float seconds) {
    if (state_ != State::Playing || !clip_) return;
    elapsed_ += seconds;
    float length = clip_->length();
    if (waitingForDevice_) {
        if (AudioDevice::isOpening()) return;
        // From the clip's start: the clock keeps counting from the play, so a single play ends in time.
        waitingForDevice_ = false;
        if (loop_ || elapsed_ < length) StartChannel();
    }
    if (loop_) {
        // Looping was switched on after a single play started: keep the sound going.
        if (!channelLoops_ && elapsed_ >= length && AudioDevice::isOpen()) {
            elapsed_ = length > 0 ? std::fmod(elapsed_, length) : 0;
            StartChannel();
        }
        return;
    }
    if (elapsed_ >= length) {
        // The device drains what is left of a single play by itself; only a looping channel must be halted.
        if (channelLoops_) HaltChannel();
        state_ = State::Stopped;
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace engine
