#include "tool/sound/SoundManager.h"

namespace KTool::Sound {

ENGINE_REGISTER_COMPONENT(SoundManager, engine::Component);
void SoundManager::Reflect(engine::TypeBuilder<SoundManager>&) {}

SoundManager::~SoundManager() {
    if (instance == this) instance = nullptr;
}

void SoundManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

SoundItem* SoundManager::PlaySound(const std::shared_ptr<engine::AudioClip>&, float, std::function<void()> onComplete) {
    if (onComplete) onComplete();
    return nullptr;
}

} // namespace KTool::Sound
