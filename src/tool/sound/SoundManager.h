#pragma once
// The scene's sound manager: one-shot effects and the background music.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine {
class AudioClip;
}

namespace KTool::Sound {

class SoundItem;

class SoundManager : public engine::Component {
public:
    ENGINE_REFLECT(SoundManager);
    ~SoundManager() override;
    static SoundManager* Instance() { return instance; }

    /// Plays a clip once; onComplete runs when it ends. Returns the playing sound, or null.
    virtual SoundItem* PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                 std::function<void()> onComplete = {});
    virtual void Background_Play() { isBackgroundPlay = true; }
    virtual void Background_Pause() { backgroundPaused = true; }
    virtual void Background_Unpause() { backgroundPaused = false; }
    bool IsBackgroundPlay() const { return isBackgroundPlay; }
    bool IsBackgroundPaused() const { return backgroundPaused; }

    void Awake() override { instance = this; }
    void OnDestroy() override;

protected:
    bool isBackgroundPlay = false;
    bool backgroundPaused = false;

private:
    static inline SoundManager* instance = nullptr;
};

} // namespace KTool::Sound
