#pragma once
// The scene's sound manager: the background music on its own audio source, and sound effects played
// on pooled items.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace KTool::Sound {

class SoundItem;
class SoundItemPooling;

class SoundManager : public engine::Component {
public:
    ENGINE_REFLECT(SoundManager);
    ~SoundManager() override;
    static SoundManager* Instance() { return instance; }

    /// Plays a clip on a pooled item; onComplete runs when it ends by itself. Keep the item only to
    /// loop or stop it. Null (and onComplete at once) when the scene has no pool.
    virtual SoundItem* PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                 std::function<void()> onComplete = {});

    /// A random track from the start.
    virtual void Background_Play();
    /// The track at index modulo the track count.
    virtual void Background_Play(int index);
    virtual void Background_Stop();
    virtual void Background_Pause();
    virtual void Background_Unpause();

    bool IsBackgroundPlay() const { return isBackgroundPlay; }
    bool IsPlay() const { return isBackgroundPlay; }
    bool IsBackgroundPaused() const { return isBackgroundPause; }

    engine::AudioSource* BackgroundAudio();
    std::shared_ptr<engine::AudioClip> ClipBackground();
    void SetClipBackground(std::shared_ptr<engine::AudioClip> clip);
    /// Music mute.
    bool IsMute();
    void SetIsMute(bool mute);
    float Volume();
    /// Clamped into 0 to 1.
    void SetVolume(float volume);
    /// Effects mute, kept by the pool.
    bool IsSoundMute();
    void SetIsSoundMute(bool mute);

    SoundItemPooling* Pooling() const { return soundItemPooling.get(); }
    std::vector<std::shared_ptr<engine::AudioClip>>& ClipBackgrounds() { return clipBackgrounds; }
    bool AutoPlay() const { return autoPlay; }
    void SetAutoPlay(bool play) { autoPlay = play; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    engine::Ref<SoundItemPooling> soundItemPooling;
    std::vector<std::shared_ptr<engine::AudioClip>> clipBackgrounds;
    bool autoPlay = true;
    bool isBackgroundPlay = false;
    bool isBackgroundPause = false;
    engine::Ref<engine::AudioSource> backgroundAudio;

private:
    void PlayTrack(int index);
    static inline engine::Ref<SoundManager> instance;
};

} // namespace KTool::Sound
