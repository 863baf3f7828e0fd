/*
 * Animates the pointing hand as one endless routine that is steered by the isActive flag.
 * Set_Active replaces any running routine with a fresh one; clearing the flag lets the routine run
 * out of its loops and hide the hand itself.
 */
#include "ui/game/PopRateTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tarnwick::UI::Game {
namespace {
engine::Vec3 Towards(engine::Vec3 from, engine::Vec3 to, float step) {
    return {engine::Mathf::MoveTowards(from.x, to.x, step), engine::Mathf::MoveTowards(from.y, to.y, step),
            engine::Mathf::MoveTowards(from.z, to.z, step)};
}
} // namespace

ENGINE_REGISTER_COMPONENT(PopRateTutorial, engine::Component);
void PopRateTutorial::Reflect(engine::TypeBuilder<PopRateTutorial>& t) {
    t.Field("rectHand", &PopRateTutorial::rectHand).Field("imgHandClick", &PopRateTutorial::imgHandClick);
}

bool PopRateTutorial::IsHandShown() const { return rectHand && rectHand->gameObject()->activeSelf(); }

void PopRateTutorial::ShowHand(bool show) {
    if (rectHand) rectHand->gameObject()->SetActive(show);
    if (imgHandClick) imgHandClick->gameObject()->SetActive(show);
}

void PopRateTutorial::Set_Active(float delay) {
    isActive = true;
    // Two routines at once would both move the same hand and ripple, so the old one is stopped
    // first.
    StopAllRoutines();
    StartRoutine(HandAnimation(delay));
}

engine::Routine PopRateTutorial::HandAnimation(float delay) {
    // The prompt may open over a frozen clock, so the hand counts real time.
    auto dt = [] { return engine::Time::unscaledDeltaTime(); };
    for (float t = delay; t > 0.0f && isActive; t -= dt()) co_await engine::NextFrame();
    if (isActive) ShowHand(true);
    // One round is a slide of 100 units at 400 per second (0.25 s), a ripple growing to 3 at 13
    // per second (about 0.23 s) and a rest of 0.5 s. Every inner loop also tests isActive, so a
    // stop takes effect within a frame.
    while (isActive) {
        if (rectHand) rectHand->SetAnchoredPosition({0.0f, -100.0f});
        engine::Transform* ripple = imgHandClick ? imgHandClick->transform() : nullptr;
        if (ripple) ripple->SetLocalScale({0.0f, 0.0f, 1.0f});
        while (isActive && rectHand && rectHand->anchoredPosition() != engine::Vec2{0.0f, 0.0f}) {
            rectHand->SetAnchoredPosition(
                engine::Vec2::MoveTowards(rectHand->anchoredPosition(), {0.0f, 0.0f}, 400.0f * dt()));
            co_await engine::NextFrame();
        }
        const engine::Vec3 big{3.0f, 3.0f, 1.0f};
        while (isActive && ripple && ripple->localScale() != big) {
            ripple->SetLocalScale(Towards(ripple->localScale(), big, 13.0f * dt()));
            co_await engine::NextFrame();
        }
        if (ripple) ripple->SetLocalScale({0.0f, 0.0f, 1.0f});
        // This rest also guarantees a wait in each active round: with both the hand and the ripple
        // unset, the loops above are skipped, and without it the routine would never yield.
        for (float t = 0.5f; t > 0.0f && isActive; t -= dt()) co_await engine::NextFrame();
    }
    ShowHand(false);
}

} // namespace Tarnwick::UI::Game
