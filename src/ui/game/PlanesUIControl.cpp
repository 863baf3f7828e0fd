/*
 * Flies the crew's plane in and out with two routines that exclude each other: Show starts FlyIn
 * and Hide starts FlyOut, and both stop whatever is running first. Authored places go through
 * OnScreen, which flips them by the mirrored flag. Show alone sets that flag, so the flight out
 * keeps the direction of the flight in. Arrival starts the greeting, and the end of the flight out
 * switches the object off.
 */
#include "ui/game/PlanesUIControl.h"

#include <cmath>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tool/ui/RightToLeftMirror.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(PlanesUIControl, engine::Component);
void PlanesUIControl::Reflect(engine::TypeBuilder<PlanesUIControl>& t) {
    t.Field("animFly", &PlanesUIControl::animFly)
        .Field("animCharAppeared", &PlanesUIControl::animCharAppeared)
        .Field("animCharTallk", &PlanesUIControl::animCharTallk)
        .Field("inPos", &PlanesUIControl::inPos)
        .Field("helloPos", &PlanesUIControl::helloPos)
        .Field("outPos", &PlanesUIControl::outPos)
        .Field("inTime", &PlanesUIControl::inTime)
        .Field("outTime", &PlanesUIControl::outTime)
        .Field("inTimeDelay", &PlanesUIControl::inTimeDelay)
        .Field("outTimeDelay", &PlanesUIControl::outTimeDelay);
}

namespace {
// A distance of 600 in 2 s gives 300 a second. A time of zero or less is taken as one second, so
// the division stays valid.
float Speed(engine::Vec2 from, engine::Vec2 to, float time) {
    return engine::Vec2::Distance(from, to) / (time <= 0.0f ? 1.0f : time);
}
} // namespace

engine::ui::RectTransform* PlanesUIControl::Rect() {
    if (!rectTransform) rectTransform = GetComponent<engine::ui::RectTransform>();
    return rectTransform.get();
}

engine::Vec2 PlanesUIControl::Position() {
    auto* rect = Rect();
    return rect ? rect->anchoredPosition() : engine::Vec2{};
}

void PlanesUIControl::SetPosition(engine::Vec2 position) {
    if (auto* rect = Rect()) rect->SetAnchoredPosition(position);
}

// Mirrors about x = 0 and leaves the height alone: (-500, 80) becomes (500, 80) in a right-to-left
// language.
engine::Vec2 PlanesUIControl::OnScreen(engine::Vec2 authored) const {
    return mirrored ? engine::Vec2{-authored.x, authored.y} : authored;
}

void PlanesUIControl::FaceReadingDirection() {
    const engine::Vec3 s = transform()->localScale();
    // Taking the size without its sign makes repeated calls harmless: a scale of 2 becomes -2 when
    // mirrored and returns to 2 when not, however often the plane is shown.
    const float x = std::abs(s.x);
    transform()->SetLocalScale({mirrored ? -x : x, s.y, s.z});
}

void PlanesUIControl::Init() {
    if (isInit) return;
    isInit = true;
    skelGrap = GetComponent<engine::anim::SkeletonGraphic>();
}

std::string PlanesUIControl::CurrentAnimation() {
    if (!skelGrap || !skelGrap->animationState()) return {};
    auto entry = skelGrap->animationState()->GetCurrent(0);
    return entry && entry->animation() ? entry->animation()->name : std::string();
}

void PlanesUIControl::Show() {
    Init();
    isShow = true;
    arrived = false;
    // Settled before the routine starts, since FlyIn works out both its start and its goal from
    // this flag.
    mirrored = KTool::UI::RightToLeftMirror::IsRightToLeft();
    FaceReadingDirection();
    gameObject()->SetActive(true);
    StopAllRoutines();
    StartRoutine(FlyIn());
}

void PlanesUIControl::Hide() {
    Init();
    isShow = false;
    arrived = false;
    // An object already switched off has nothing to fly out.
    if (!gameObject()->activeInHierarchy()) return;
    // Stops a flight in that is still under way, which would otherwise pull the plane towards
    // helloPos while FlyOut moves it away.
    StopAllRoutines();
    StartRoutine(FlyOut());
}

engine::Routine PlanesUIControl::FlyIn() {
    const engine::Vec2 from = OnScreen(inPos), to = OnScreen(helloPos);
    SetPosition(from);
    if (skelGrap && animFly) skelGrap->animationState()->SetAnimation(0, animFly, true);
    const float speed = Speed(from, to, inTime);
    for (float wait = inTimeDelay; wait > 0.0f && isShow; wait -= engine::Time::deltaTime())
        co_await engine::NextFrame();
    // The exact comparison ends the loop because MoveTowards returns the target itself once a step
    // would reach it.
    while (isShow && Position() != to) {
        SetPosition(engine::Vec2::MoveTowards(Position(), to, speed * engine::Time::deltaTime()));
        co_await engine::NextFrame();
    }
    if (!isShow) co_return;
    arrived = true;
    if (skelGrap) {
        auto* state = skelGrap->animationState();
        if (animCharAppeared) state->SetAnimation(0, animCharAppeared, false);
        // Queued behind the appearance instead of set, so that the looping talk doesn't replace it
        // at once.
        if (animCharTallk) state->AddAnimation(0, animCharTallk, true, 0.5f);
    }
}

engine::Routine PlanesUIControl::FlyOut() {
    if (skelGrap && animFly) skelGrap->animationState()->SetAnimation(0, animFly, true);
    const engine::Vec2 to = OnScreen(outPos);
    // Measured from the resting place, not from where the plane is now. Hidden halfway through its
    // flight in, it leaves at the usual speed, and only the duration differs.
    const float speed = Speed(OnScreen(helloPos), to, outTime);
    for (float wait = outTimeDelay; wait > 0.0f; wait -= engine::Time::deltaTime())
        co_await engine::NextFrame();
    while (Position() != to) {
        SetPosition(engine::Vec2::MoveTowards(Position(), to, speed * engine::Time::deltaTime()));
        co_await engine::NextFrame();
    }
    // Comes last so that the plane stays visible all the way out. A later Hide then finds the
    // object inactive and starts no second flight.
    gameObject()->SetActive(false);
}

} // namespace Tarnwick::UI::Game
