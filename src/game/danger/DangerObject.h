#pragma once
// Base of every hazard: says whether it is deadly right now and hears when it has killed someone.
// The person detects the overlap and asks the touched object for its hazard.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace Tarnwick::Game::Danger {

class DangerObject : public engine::Component {
public:
    ENGINE_REFLECT(DangerObject);
    bool IsEnable() const { return isEnable; }
    void SetIsEnable(bool enable) { isEnable = enable; }
    /// Called after this hazard has killed a person.
    virtual void OnHit_Human() {}

    /// A level controller exists and is not paused: launchers, movers, saws and lances step.
    static bool IsRunning();
    /// No level controller, or one that is not paused: lasers and most explosions step.
    static bool IsNotPaused();
    /// Whether a layer is one of the named layers.
    static bool LayerIn(int layer, const std::vector<std::string>& layerNames);

protected:
    /// Holds this object's looping sound while the hazard itself holds still.
    void PauseLoop(bool paused);
    /// Plays a one-shot effect through the scene's sound manager, or this object's audio source.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1.0f);
    /// Shows the pictures in order, each for secondsPerPicture (the last for one frame), then calls finish.
    /// mayAdvance is asked each frame; the pictures hold while it says no.
    engine::Routine ExplosionAnimation(engine::Ref<engine::SpriteRenderer> render,
                                       std::vector<std::shared_ptr<engine::Sprite>> pictures,
                                       float secondsPerPicture, std::function<bool()> mayAdvance,
                                       std::function<void()> finish);

    bool isEnable = true;
};

} // namespace Tarnwick::Game::Danger
