/*
 * Turns the object on or off once a delay has run out: Run stores the target and loads its delay,
 * RunUpdate counts that down and then applies the target.
 */
#include "ui/animation/MenuAnimItemActive.h"

#include "engine/core/GameObject.h"

namespace Tarnwick::UI::Animation {
ENGINE_REGISTER_COMPONENT(MenuAnimItemActive, MenuAnimItem);
void MenuAnimItemActive::Reflect(engine::TypeBuilder<MenuAnimItemActive>& t) {
    t.Field("hideDelayTime", &MenuAnimItemActive::hideDelayTime)
        .Field("showDelayTime", &MenuAnimItemActive::showDelayTime);
}

bool MenuAnimItemActive::IsRunComplete() const { return gameObject()->activeSelf() == isShow; }

void MenuAnimItemActive::SetState(bool s) {
    isShow = s;
    runDelay = 0.0f;
    gameObject()->SetActive(s);
}

void MenuAnimItemActive::Run(bool s) {
    isShow = s;
    runDelay = s ? showDelayTime : hideDelayTime;
}

void MenuAnimItemActive::RunUpdate(float deltaTime) {
    // The frame that uses up the delay still returns, so switching waits for the next one.
    if (runDelay > 0.0f) {
        runDelay -= deltaTime;
        return;
    }
    gameObject()->SetActive(isShow);
}
} // namespace Tarnwick::UI::Animation
