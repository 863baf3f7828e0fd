/*
 * Supplies what the hazards share: pause tests, a layer lookup, sound helpers and an explosion
 * player. IsRunning and IsNotPaused differ only when there is no GameControl, where the first says
 * no and the second yes. ExplosionAnimation is a routine its caller starts, with one callback to
 * allow each step and another for the end.
 */
#include "game/danger/DangerObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameControl.h"
#include "tool/sound/SoundManager.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(DangerObject, engine::Component);
void DangerObject::Reflect(engine::TypeBuilder<DangerObject>& t) {
    t.Field("isEnable", &DangerObject::isEnable);
}

bool DangerObject::IsRunning() {
    GameControl* control = GameControl::Instance();
    return control && control->State() != GameState::Pause;
}

bool DangerObject::IsNotPaused() {
    GameControl* control = GameControl::Instance();
    return !control || control->State() != GameState::Pause;
}

bool DangerObject::LayerIn(int layer, const std::vector<std::string>& layerNames) {
    for (const std::string& name : layerNames)
        if (engine::LayerMask::NameToLayer(name) == layer) return true;
    return false;
}

void DangerObject::PauseLoop(bool paused) {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    // Both branches check the source's state first, so callers can pass the same value every
    // frame.
    if (paused && source->isPlaying()) source->Pause();
    if (!paused && source->isPaused()) source->UnPause();
}

void DangerObject::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (!clip) return;
    if (auto* sound = KTool::Sound::SoundManager::Instance()) {
        sound->PlaySound(clip, volume);
    } else if (auto* source = GetComponent<engine::AudioSource>()) {
        source->PlayOneShot(clip, volume);
    }
}

// The arguments are taken by value so the routine keeps its own copies after the caller has
// returned.
engine::Routine DangerObject::ExplosionAnimation(engine::Ref<engine::SpriteRenderer> render,
                                                 std::vector<std::shared_ptr<engine::Sprite>> pictures,
                                                 float secondsPerPicture, std::function<bool()> mayAdvance,
                                                 std::function<void()> finish) {
    size_t index = 0;
    float timer = 0.0f;
    while (true) {
        co_await engine::EndOfFrame();
        // This comes before mayAdvance, so finish runs even in a pause once the last picture is
        // up. An empty list finishes at the first end of frame.
        if (index >= pictures.size()) {
            finish();
            co_return;
        }
        if (!mayAdvance()) continue;
        // At 0.1 seconds per picture and 0.04 second frames the timer goes 0.1, 0.06, 0.02, -0.02,
        // and the next picture appears on the fourth frame after the last.
        if (timer > 0.0f) {
            timer -= engine::Time::deltaTime();
        } else {
            timer = secondsPerPicture;
            if (render) render->SetSprite(pictures[index]);
            ++index;
        }
    }
}

} // namespace Tarnwick::Game::Danger
