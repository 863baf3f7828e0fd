#pragma once
// One star of the complete popup: grows, lights with its sound and sparkle, settles, then pulses gently.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class ParticleSystem;
class Sprite;
namespace ui {
class Image;
}
} // namespace engine

namespace Tarnwick::UI::Game {

class StarControl : public engine::Component {
public:
    ENGINE_REFLECT(StarControl);
    void SetActive(int soundIndex);
    void SetDeactive();
    void PlaySound(int soundIndex) const;
    bool IsActive() const { return isActive; }
    engine::ui::Image* ThisImage();

    engine::Ref<engine::ParticleSystem> particleStar;
    std::shared_ptr<engine::AudioClip> clipStar1, clipStar2, clipStar3;
    std::shared_ptr<engine::Sprite> spriteStarActive, spriteStarDeactive;

private:
    engine::Routine ActiveAnimation(int soundIndex);
    bool isActive = false;
    engine::RoutineHandle running;
    engine::Ref<engine::ui::Image> thisImage;
};

} // namespace Tarnwick::UI::Game
