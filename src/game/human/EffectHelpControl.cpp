#include "game/human/EffectHelpControl.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarnwick::Game::Human {

ENGINE_REGISTER_COMPONENT(EffectHelpControl, engine::Component);
void EffectHelpControl::Reflect(engine::TypeBuilder<EffectHelpControl>& t) {
    t.Field("txtHelp", &EffectHelpControl::txtHelp)
        .Field("startPoint", &EffectHelpControl::startPoint)
        .Field("velocity", &EffectHelpControl::velocity)
        .Field("timeMove", &EffectHelpControl::timeMove)
        .Field("timeDelay", &EffectHelpControl::timeDelay)
        .Field("timeHide", &EffectHelpControl::timeHide);
}

void EffectHelpControl::SetShow() {
    isShow = true;
    // Two cycles on one bubble would fight over its position, so a new one replaces the old.
    if (cycle.IsRunning()) StopRoutine(cycle);
    if (isActiveAndEnabled()) cycle = StartRoutine(ShowAnimation());
}

void EffectHelpControl::SetHide() {
    isShow = false;
    if (cycle.IsRunning()) StopRoutine(cycle);
    ShowBubble(false);
}

void EffectHelpControl::OnDisable() {
    // The cycle dies with the object; a pooled person must not come back with its bubble up.
    isShow = false;
    ShowBubble(false);
}

void EffectHelpControl::ShowBubble(bool show) {
    if (txtHelp) txtHelp->SetEnabled(show);
}

engine::Routine EffectHelpControl::ShowAnimation() {
    while (isShow) {
        float delay = engine::Random::Range(timeHide.x, timeHide.y);
        while (delay > 0.0f) {
            delay -= engine::Time::deltaTime();
            co_await engine::EndOfFrame();
            if (!isShow) co_return;
        }
        if (txtHelp) {
            engine::Transform* bubble = txtHelp->transform();
            bubble->SetLocalPosition({startPoint.x, startPoint.y, bubble->localPosition().z});
        }
        ShowBubble(true);
        for (float left = timeMove; left > 0.0f;) {
            const float dt = engine::Time::deltaTime();
            if (txtHelp) {
                engine::Transform* bubble = txtHelp->transform();
                bubble->SetLocalPosition(bubble->localPosition() + engine::Vec3{0.0f, velocity * dt, 0.0f});
            }
            left -= dt;
            co_await engine::EndOfFrame();
            if (!isShow) co_return;
        }
        if (timeDelay > 0.0f) co_await engine::Seconds(timeDelay);
        if (!isShow) co_return;
        ShowBubble(false);
    }
}

} // namespace Tarnwick::Game::Human
