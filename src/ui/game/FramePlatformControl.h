#pragma once
// The result scene of the complete popup: the vehicle that carried the people flies in over a platform,
// opens its door, and the saved people pop out one by one and stroll about.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace Tarnwick::UI::Game {

class HouseSafeControl;
class HumanPooling;

class FramePlatformControl : public engine::Component {
public:
    ENGINE_REFLECT(FramePlatformControl);
    /// Shows the prop of the vehicle named houseName and flies it in; returns the seconds to wait (1.5).
    float HouseSafe_Show(const std::string& houseName);
    /// Places n figures (the skins given, or humanNeedHelp random ones) evenly over time seconds.
    engine::Routine HumanAnimation(int humanNeedHelp, std::vector<std::string> humans, float time);
    void StartAnimation(int humanNeedHelp, std::vector<std::string> humans, float time);
    void EndAnimation();
    /// Plays the flight and the people this many times faster (1: as authored).
    void SetPace(float value);
    /// The prop flown in last, or null.
    HouseSafeControl* Shown() const { return shown.get(); }
    HumanPooling* Pooling() const { return humanPooling.get(); }

    engine::Ref<HumanPooling> humanPooling;
    std::vector<engine::Ref<HouseSafeControl>> houseSafeControls;

private:
    engine::Ref<HouseSafeControl> shown;
    float pace = 1.0f;
};

} // namespace Tarnwick::UI::Game
