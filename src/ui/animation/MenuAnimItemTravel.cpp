#include "ui/animation/MenuAnimItemTravel.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Tarnwick::UI::Animation {
ENGINE_REGISTER_COMPONENT(MenuAnimItemTravel, MenuAnimItem);
void MenuAnimItemTravel::Reflect(engine::TypeBuilder<MenuAnimItemTravel>& t) {
    t.Field("hideTime", &MenuAnimItemTravel::hideTime)
        .Field("hideDelayTime", &MenuAnimItemTravel::hideDelayTime)
        .Field("showTime", &MenuAnimItemTravel::showTime)
        .Field("showDelayTime", &MenuAnimItemTravel::showDelayTime);
}

namespace {
constexpr float _equal_distance = 0.00001f;
}

void MenuAnimItemTravel::Awake() { ClampTimes(); }

void MenuAnimItemTravel::ClampTimes() {
    hideTime = std::max(0.0f, hideTime);
    hideDelayTime = std::max(0.0f, hideDelayTime);
    showTime = std::max(0.0f, showTime);
    showDelayTime = std::max(0.0f, showDelayTime);
}

bool MenuAnimItemTravel::IsRunComplete() const {
    // A hidden item is complete only once its object is off too: one still at its hidden value (a show cut
    // short before it moved) would otherwise stay on, and a transparent backdrop would keep taking taps.
    return engine::Vec2::Distance(Current(), Taget()) < _equal_distance &&
           (isShow || !gameObject()->activeSelf());
}

void MenuAnimItemTravel::SetState(bool s) {
    isShow = s;
    runVelocity = 0.0f;
    runDelay = 0.0f;
    Apply(Taget());
    gameObject()->SetActive(s);
}

void MenuAnimItemTravel::Run(bool s) {
    ClampTimes();
    isShow = s;
    runDelay = s ? showDelayTime : hideDelayTime;
    const float t = s ? showTime : hideTime;
    // Always the full hide-to-show distance over the duration: a travel begun halfway arrives in half the
    // time. A duration of 0 counts as one second's worth of speed rather than a division by zero.
    runVelocity = engine::Vec2::Distance(HideValue(), ShowValue()) / (t > 0.0f ? t : 1.0f);
    if (s) gameObject()->SetActive(true);
}

void MenuAnimItemTravel::RunUpdate(float deltaTime) {
    if (runDelay > 0.0f) {
        runDelay -= deltaTime;
        return;
    }
    Apply(engine::Vec2::MoveTowards(Current(), Taget(), runVelocity * deltaTime));
    if (!isShow && engine::Vec2::Distance(Current(), Taget()) < _equal_distance)
        gameObject()->SetActive(false);
}
} // namespace Tarnwick::UI::Animation
