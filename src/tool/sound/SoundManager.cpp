/*
 * Runs background music and sound effects side by side. Music uses one audio source and two flags:
 * isBackgroundPlay says a track is wanted, isBackgroundPause that it is held. Update polls the
 * source and picks a new random track when the wanted one falls silent. Effects are passed to the
 * pool, whose items look after their own ending, so the two mutes are independent.
 */
#include "tool/sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tool/sound/SoundItem.h"
#include "tool/sound/SoundItemPooling.h"

namespace KTool::Sound {

ENGINE_REGISTER_COMPONENT(SoundManager, engine::Component);
void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& t) {
    t.Field("soundItemPooling", &SoundManager::soundItemPooling)
        .Field("clipBackgrounds", &SoundManager::clipBackgrounds)
        .Field("autoPlay", &SoundManager::autoPlay);
}

SoundManager::~SoundManager() {
    if (instance.get() == this) instance = nullptr;
}

void SoundManager::Awake() {
    // The first manager to wake stays registered; a later one destroys its whole game object, not
    // just this component.
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        engine::Destroy(gameObject());
    }
}

void SoundManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void SoundManager::Start() {
    if (autoPlay) Background_Play();
}

void SoundManager::Update() {
    // A track that has ended is followed by another random one.
    if (!isBackgroundPlay || isBackgroundPause) return;
    // Paused music has already been ruled out above, so a silent source here means the track is
    // over.
    engine::AudioSource* source = BackgroundAudio();
    if (source && !source->isPlaying()) Background_Play();
}

engine::AudioSource* SoundManager::BackgroundAudio() {
    if (!backgroundAudio) backgroundAudio = GetComponent<engine::AudioSource>();
    return backgroundAudio.get();
}

SoundItem* SoundManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                   std::function<void()> onComplete) {
    SoundItem* item = soundItemPooling ? soundItemPooling->CreateItem() : nullptr;
    if (!item) {
        // Nothing can play it; a caller waiting for the end goes on at once.
        if (onComplete) onComplete();
        return nullptr;
    }
    // A null clip still gets an item, which ends in its next Update and runs the callback then.
    item->Init(clip, volume, std::move(onComplete));
    return item;
}

// Expects an index within clipBackgrounds and does not check it; both callers rule out an empty
// list first. With an empty slot or no source it returns before changing anything, so the flags
// and a running track stay as they were.
void SoundManager::PlayTrack(int index) {
    const std::shared_ptr<engine::AudioClip>& clip = clipBackgrounds[static_cast<size_t>(index)];
    if (!clip) return;
    engine::AudioSource* source = BackgroundAudio();
    if (!source) return;
    source->SetClip(clip);
    source->Play();
    isBackgroundPlay = true;
    isBackgroundPause = false;
}

void SoundManager::Background_Play() {
    if (clipBackgrounds.empty()) return;
    // The number goes to PlayTrack unchecked, so this relies on Range leaving out its upper bound.
    PlayTrack(engine::Random::Range(0, static_cast<int>(clipBackgrounds.size())));
}

void SoundManager::Background_Play(int index) {
    if (clipBackgrounds.empty()) return;
    const int count = static_cast<int>(clipBackgrounds.size());
    // The remainder of a negative number is negative in C++, hence the added count. With 3 tracks,
    // index -1 gives -1, then 2, then 2; index 4 gives 1, then 4, then 1.
    PlayTrack(((index % count) + count) % count);
}

void SoundManager::Background_Stop() {
    if (!isBackgroundPlay) return;
    if (engine::AudioSource* source = BackgroundAudio()) source->Stop();
    // Clearing the flag keeps Update from answering the silence with a new track.
    isBackgroundPlay = false;
    isBackgroundPause = false;
}

void SoundManager::Background_Pause() {
    // Needs a wanted track that is not yet held; Background_Unpause accepts just the opposite
    // state, so repeated calls of either do nothing.
    if (!isBackgroundPlay || isBackgroundPause) return;
    if (engine::AudioSource* source = BackgroundAudio()) source->Pause();
    isBackgroundPause = true;
}

void SoundManager::Background_Unpause() {
    if (!isBackgroundPlay || !isBackgroundPause) return;
    if (engine::AudioSource* source = BackgroundAudio()) source->UnPause();
    isBackgroundPause = false;
}

std::shared_ptr<engine::AudioClip> SoundManager::ClipBackground() {
    engine::AudioSource* source = BackgroundAudio();
    return source ? source->clip() : nullptr;
}

void SoundManager::SetClipBackground(std::shared_ptr<engine::AudioClip> clip) {
    // Only swaps the clip on the source; it neither calls Play nor touches the flags.
    if (engine::AudioSource* source = BackgroundAudio()) source->SetClip(std::move(clip));
}

bool SoundManager::IsMute() {
    engine::AudioSource* source = BackgroundAudio();
    return source && source->mute();
}

void SoundManager::SetIsMute(bool mute) {
    if (engine::AudioSource* source = BackgroundAudio()) source->SetMute(mute);
}

float SoundManager::Volume() {
    engine::AudioSource* source = BackgroundAudio();
    return source ? source->volume() : 0.0f;
}

void SoundManager::SetVolume(float volume) {
    if (engine::AudioSource* source = BackgroundAudio()) source->SetVolume(volume);
}

bool SoundManager::IsSoundMute() { return soundItemPooling ? soundItemPooling->IsMute() : false; }

void SoundManager::SetIsSoundMute(bool mute) {
    // Without a pool the setting is not stored, and IsSoundMute goes on answering false.
    if (soundItemPooling) soundItemPooling->SetIsMute(mute);
}

} // namespace KTool::Sound
