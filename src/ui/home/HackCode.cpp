/*
 * Recognises a two-phase tap sequence against a timer and then reveals the button that opens the
 * panel. Taps arrive through OnTap, Update lets the time run out, and both end in SetHack_Fail
 * when the sequence breaks. Success is kept in a static flag, so a newly started scene shows the
 * button again without the gesture.
 */
#include "ui/home/HackCode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "ui/animation/MenuBase.h"

namespace Tarnwick::UI::Home {

ENGINE_REGISTER_COMPONENT(HackCode, engine::Component);
void HackCode::Reflect(engine::TypeBuilder<HackCode>& t) {
    t.Field("homeMenu", &HackCode::homeMenu)
        .Field("hackMenu", &HackCode::hackMenu)
        .Field("btnHackPanel", &HackCode::btnHackPanel)
        .Field("clickCount", &HackCode::clickCount)
        .Field("clickTime", &HackCode::clickTime)
        .Method("OnClick_HackA", &HackCode::OnClick_HackA)
        .Method("OnClick_HackB", &HackCode::OnClick_HackB)
        .Method("OnClick_OpenHackPanel", &HackCode::OnClick_OpenHackPanel);
}

void HackCode::Start() {
    if (btnHackPanel) btnHackPanel->SetActive(isHackComplete);
}

void HackCode::Update() {
    // A timer at 0 means that no gesture is under way, so an idle component never reports a
    // failure.
    if (timeHack <= 0.0f) return;
    timeHack -= engine::Time::deltaTime();
    if (timeHack <= 0.0f) SetHack_Fail();
}

void HackCode::OnTap(Tap tap) {
    if (isHackComplete) return;
    if (!isHacking) {
        if (tap == Tap::B) return SetHack_Fail();
        // The clock starts with the first tap on A and is not renewed by later ones: by default
        // all five must fall within 3 seconds.
        if (clickA == 0) timeHack = clickTime;
        if (++clickA < clickCount) return;
        // First phase done: a fresh window for the pattern.
        isHacking = true;
        clickA = clickB = 0;
        timeHack = clickTime;
        return;
    }
    // The taps so far give the position in the pattern. After B and A the sum is 2, so the next
    // tap must be B; a wrong one sends the player back to the first phase.
    const size_t step = static_cast<size_t>(clickA + clickB);
    if (step >= _second_phase.size() || _second_phase[step] != tap) return SetHack_Fail();
    ++(tap == Tap::A ? clickA : clickB);
    if (step + 1 == _second_phase.size()) SetHack_Success();
}

void HackCode::SetHack_Success() {
    isHackComplete = true;
    timeHack = 0.0f;
    isHacking = false;
    clickA = clickB = 0;
    if (btnHackPanel) btnHackPanel->SetActive(true);
}

void HackCode::SetHack_Fail() {
    clickA = clickB = 0;
    isHacking = false;
    timeHack = 0.0f;
}

void HackCode::OnClick_OpenHackPanel() {
    if (!isHackComplete) return;
    if (hackMenu) hackMenu->Show(0.5f);
    if (homeMenu) homeMenu->Hide();
}

} // namespace Tarnwick::UI::Home
