#pragma once
// One playing sound effect on its own audio source; hands itself back to its pool when it ends.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace KTool::Sound {

class SoundItemPooling;

class SoundItem : public engine::Component {
public:
    ENGINE_REFLECT(SoundItem);

    /// Starts the clip once per reset; without a clip or a source the item ends in the next frame.
    void Init(const std::shared_ptr<engine::AudioClip>& clip, float volume, std::function<void()> onComplete);
    /// Holds or resumes the sound; a held item is not recycled.
    void Pause(bool isPause);
    /// Ends the sound now without calling onComplete.
    void Stop();
    /// Back to a blank, silent item.
    void ToDefault();

    bool IsLoop();
    void SetIsLoop(bool loop);
    bool IsMute();
    void SetIsMute(bool mute);
    bool IsPlay() const { return isPlay; }
    bool IsComplete() const { return isComplete; }
    bool IsInit() const { return isInit; }

    engine::AudioSource* AudioSource();
    SoundItemPooling* Pooling() const { return soundItemPooling.get(); }
    void SetPooling(SoundItemPooling* pool);

    void Update() override;

private:
    /// Leaves the pool's list of busy items (or is destroyed when the pool is full).
    void ReturnToPool();

    engine::Ref<SoundItemPooling> soundItemPooling;
    engine::Ref<engine::AudioSource> audioSource;
    bool isInit = false;
    bool isPlay = false;
    bool isComplete = false;
    std::function<void()> onComplete;
};

} // namespace KTool::Sound
