#pragma once
// The hidden gesture on two invisible home buttons that unlocks the developer panel for the rest of the run.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace Tarnwick::UI::Animation {
class MenuBase;
}

namespace Tarnwick::UI::Home {

class HackCode : public engine::Component {
public:
    ENGINE_REFLECT(HackCode);

    enum class Tap { A, B };
    /// The second phase: alternating taps, ending on B.
    static constexpr std::array<Tap, 5> _second_phase = {Tap::B, Tap::A, Tap::B, Tap::A, Tap::B};

    /// True once the gesture has succeeded in this run; never saved.
    static inline bool isHackComplete = false;

    void Start() override;
    void Update() override;

    void OnClick_HackA() { OnTap(Tap::A); }
    void OnClick_HackB() { OnTap(Tap::B); }
    void OnClick_OpenHackPanel();
    void SetHack_Success();
    void SetHack_Fail();

    bool IsHacking() const { return isHacking; }
    float TimeHack() const { return timeHack; }

    engine::Ref<Animation::MenuBase> homeMenu;
    engine::Ref<Animation::MenuBase> hackMenu;
    engine::Ref<engine::GameObject> btnHackPanel;
    /// Taps on A in the first phase.
    int clickCount = 5;
    /// Seconds each phase may take.
    float clickTime = 3.0f;

private:
    void OnTap(Tap tap);

    float timeHack = 0.0f;
    bool isHacking = false;
    int clickA = 0;
    int clickB = 0;
};

} // namespace Tarnwick::UI::Home
