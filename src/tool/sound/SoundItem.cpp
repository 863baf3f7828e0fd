/*
 * Follows one sound from Init to its return to the pool. Update polls the audio source and, once
 * it has fallen silent, hands the item back and then runs the callback; Stop takes the same way
 * back without the callback. isInit blocks a second Init until ToDefault, isPlay tells Update to
 * watch the source, and isComplete marks the sound as over.
 */
#include "tool/sound/SoundItem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tool/sound/SoundItemPooling.h"

namespace KTool::Sound {

ENGINE_REGISTER_COMPONENT(SoundItem, engine::Component);
void SoundItem::Reflect(engine::TypeBuilder<SoundItem>& t) {
    t.Field("soundItemPooling", &SoundItem::soundItemPooling);
}

void SoundItem::SetPooling(SoundItemPooling* pool) { soundItemPooling = pool; }

engine::AudioSource* SoundItem::AudioSource() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    return audioSource.get();
}

void SoundItem::Init(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                     std::function<void()> complete) {
    if (isInit) return;
    onComplete = std::move(complete);
    isInit = true;
    isPlay = true;
    engine::AudioSource* source = AudioSource();
    if (!clip || !source) {
        // isPlay stays true, so the next Update goes straight to the ending and still runs the
        // callback, after Init has returned to its caller.
        isComplete = true;
        return;
    }
    isComplete = false;
    source->SetVolume(volume);
    source->SetClip(clip);
    source->Play();
}

void SoundItem::Update() {
    if (!isPlay) return;
    engine::AudioSource* source = AudioSource();
    if (!isComplete && source && source->isPlaying()) return;
    isPlay = false;
    isComplete = true;
    // The pool resets the item, which drops the callback: keep it for the call.
    std::function<void()> complete = std::move(onComplete);
    onComplete = nullptr;
    // The item goes back before the callback runs, so a callback that starts another sound can
    // already get this same item. Touch no members after this line.
    ReturnToPool();
    if (complete) complete();
}

void SoundItem::Stop() {
    if (isComplete) return;
    if (engine::AudioSource* source = AudioSource()) source->Stop();
    isPlay = false;
    isComplete = true;
    ReturnToPool();
}

void SoundItem::Pause(bool isPause) {
    if (isComplete) return;
    engine::AudioSource* source = AudioSource();
    if (isPause) {
        // With isPlay off, Update does not take the silence of a held source for the end of the
        // sound.
        isPlay = false;
        if (source) source->Pause();
    } else {
        isPlay = true;
        if (source) source->UnPause();
    }
}

void SoundItem::ToDefault() {
    isInit = false;
    isPlay = false;
    isComplete = false;
    onComplete = nullptr;
    if (engine::AudioSource* source = AudioSource()) {
        // A recycled item must not inherit the loop of its last sound. Mute is left alone, since
        // the pool sets it on all its items alike.
        source->SetLoop(false);
        source->Stop();
        source->SetClip(nullptr);
    }
}

bool SoundItem::IsLoop() {
    engine::AudioSource* source = AudioSource();
    return source && source->loop();
}

void SoundItem::SetIsLoop(bool loop) {
    if (engine::AudioSource* source = AudioSource()) source->SetLoop(loop);
}

bool SoundItem::IsMute() {
    engine::AudioSource* source = AudioSource();
    return source && source->mute();
}

void SoundItem::SetIsMute(bool mute) {
    if (engine::AudioSource* source = AudioSource()) source->SetMute(mute);
}

void SoundItem::ReturnToPool() {
    // Without a pool the item simply stays where it is.
    if (SoundItemPooling* pool = soundItemPooling.get()) pool->DestroyItem(this);
}

} // namespace KTool::Sound
