/*
 * Grows and shrinks the x and y scale by frame time until keepGoing returns false or the text is
 * gone.
 */
#include "game/tutorial/PulsingText.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tarnwick::Game::Tutorial {

engine::Routine Anim_Text(engine::Ref<engine::Transform> text, std::function<bool()> keepGoing) {
    float v = _pulse_speed;
    while (text && (!keepGoing || keepGoing())) {
        const float dt = engine::Time::deltaTime();
        const engine::Vec3 scale = text->localScale();
        const float x = engine::Mathf::Clamp(scale.x + v * dt, _pulse_min, _pulse_max);
        const float y = engine::Mathf::Clamp(scale.y + v * dt, _pulse_min, _pulse_max);
        text->SetLocalScale({x, y, scale.z});
        // Clamp returns the bound itself, so the exact comparison works. Only x turns the
        // direction; one sweep takes 0.2 / 0.3, about 0.67 seconds.
        if (x == _pulse_min || x == _pulse_max) v = -v;
        co_await engine::NextFrame();
    }
}

} // namespace Tarnwick::Game::Tutorial
