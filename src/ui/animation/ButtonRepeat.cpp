/*
 * Moves a rectangle from StartPoint to EndPoint at velocity units per second and puts it back when
 * it arrives. Start places it at StartPoint, and Repeat advances it once per frame.
 */
#include "ui/animation/ButtonRepeat.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Tarnwick::UI::Animation {
ENGINE_REGISTER_COMPONENT(ButtonRepeat, engine::Component);
void ButtonRepeat::Reflect(engine::TypeBuilder<ButtonRepeat>& t) {
    t.Field("StartPoint", &ButtonRepeat::StartPoint)
        .Field("EndPoint", &ButtonRepeat::EndPoint)
        .Field("velocity", &ButtonRepeat::velocity)
        .Field("unScaleTime", &ButtonRepeat::unScaleTime);
}

void ButtonRepeat::Start() {
    velocity = std::max(0.0f, velocity);
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition(StartPoint);
}

void ButtonRepeat::Repeat() {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    // Without a distance to cover or a positive speed, the position is left alone.
    if (!rect || engine::Vec2::Distance(StartPoint, EndPoint) < 0.00001f || velocity <= 0.0f) return;
    const float dt = unScaleTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    const engine::Vec2 at = engine::Vec2::MoveTowards(rect->anchoredPosition(), EndPoint, dt * velocity);
    // The frame that arrives writes StartPoint in place of EndPoint, so the jump back takes no
    // extra frame.
    rect->SetAnchoredPosition(engine::Vec2::Distance(at, EndPoint) < 0.00001f ? StartPoint : at);
}
} // namespace Tarnwick::UI::Animation
