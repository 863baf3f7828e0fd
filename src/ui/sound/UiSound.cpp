/*
 * Hands the clip chosen for an interface event to the sound manager, with the clips themselves set
 * through the reflected fields.
 */
#include "ui/sound/UiSound.h"

#include "engine/audio/AudioClip.h"
#include "tool/sound/SoundManager.h"

namespace Tarnwick::UI::Sound {
ENGINE_REGISTER_COMPONENT(UiSound, engine::Component);
void UiSound::Reflect(engine::TypeBuilder<UiSound>& t) {
    t.Field("button", &UiSound::button)
        .Field("popError", &UiSound::popError)
        .Field("popWarning", &UiSound::popWarning)
        .Field("popMessage", &UiSound::popMessage);
}

void UiSound::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    // A clip field left unset makes its event silent.
    if (!clip) return;
    if (auto* sound = KTool::Sound::SoundManager::Instance()) sound->PlaySound(clip, 1.0f);
}
} // namespace Tarnwick::UI::Sound
