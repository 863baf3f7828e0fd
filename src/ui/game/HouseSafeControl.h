#pragma once
// One vehicle prop of the result platform: flies in from its hidden place and opens its door.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class GameObject;
namespace ui {
class RectTransform;
}
} // namespace engine

namespace Tarnwick::UI::Game {

class HouseSafeControl : public engine::Component {
public:
    ENGINE_REFLECT(HouseSafeControl);
    const std::string& HouseName() const { return houseName; }
    engine::Vec2 HidePos() const { return hidePos; }
    engine::Vec2 ShowPos() const { return showPos; }
    float OpenDoorTime() const { return 0.5f; }
    engine::Vec2 Position();
    void SetPosition(engine::Vec2 p);
    bool IsDoorOpen() const { return isDoorOpen; }

    /// Flying, door shut, engine sound for 1.5 s.
    void SetIdle();
    void SetOpenDoor();
    /// Flies from the hidden to the shown place in t seconds, then opens the door.
    engine::Routine Fly(float t);
    /// Flies this many times faster (1: in the time asked).
    void SetPace(float value) { pace = value; }

    std::string houseName;
    engine::Vec2 hidePos{};
    engine::Vec2 showPos{};
    std::shared_ptr<engine::AudioClip> clipMove;
    /// Shown while the door is open (the doorway with its ramp).
    engine::Ref<engine::GameObject> doorOpen;
    engine::Ref<engine::GameObject> doorClosed;

private:
    engine::Routine StopSoundAfter(float seconds);
    engine::Ref<engine::ui::RectTransform> rectTransform;
    bool isDoorOpen = false;
    float pace = 1.0f;
};

} // namespace Tarnwick::UI::Game
