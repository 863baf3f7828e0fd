/*
 * Runs a looping hand animation that is switched on and off by the state of the rope. Update
 * passes that state to FollowRope along with Show and Hide as callbacks. Show starts the routine,
 * while Hide only clears isShow; the routine checks that flag as it goes and ends itself. Init
 * must come before the rest, since it finds the rope and hides both sprites.
 */
#include "game/tutorial/StepOne.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/house/RopeNeo.h"
#include "game/rope/RopeControl.h"
#include "game/tutorial/TutorialMotion.h"

namespace Tarnwick::Game::Tutorial {

ENGINE_REGISTER_COMPONENT(StepOne, engine::Component);
void StepOne::Reflect(engine::TypeBuilder<StepOne>& t) {
    t.Field("neoEnd", &StepOne::neoEnd)
        .Field("wayPoints", &StepOne::wayPoints)
        .Field("imgHand", &StepOne::imgHand)
        .Field("imgHandClick", &StepOne::imgHandClick);
}

namespace {
/// The hand keeps its own depth wherever it is put.
void PlaceAt(engine::Transform* hand, engine::Vec2 at) {
    hand->SetPosition({at.x, at.y, hand->position().z});
}
} // namespace

void StepOne::Start() { Init(); }

void StepOne::Init() {
    // Init may be called ahead of Start; the second call must not hide a hand that is already
    // showing.
    if (isInit) return;
    isInit = true;
    isShow = false;
    SwitchOn(imgHand, false);
    SwitchOn(imgHandClick, false);
    ropeControl = LevelRope();
    if (ropeControl && imgHand) PlaceAt(imgHand->transform(), ropeControl->RopeNutPosition());
}

void StepOne::Update() { UpdateTutorial(); }

void StepOne::UpdateTutorial() {
    FollowRope(
        WatchRope(ropeControl.get()), false, isShow, [this] { Show(); }, [this] { Hide(); });
}

void StepOne::Show() {
    isShow = true;
    SwitchOn(imgHand, true);
    SwitchOn(imgHandClick, true);
    // A hide and show within one frame must not leave two hands racing.
    StopRoutine(handAnimation);
    handAnimation = StartRoutine(Anim_Hand());
}

void StepOne::Hide() {
    isShow = false;
    SwitchOn(imgHand, false);
    SwitchOn(imgHandClick, false);
}

// With neither an anchor nor a rope, the target is the origin.
engine::Vec3 StepOne::Target() const {
    if (neoEnd) return neoEnd->Position();
    return ropeControl ? engine::Vec3(ropeControl->EndPoint()) : engine::Vec3();
}

engine::Routine StepOne::Anim_Hand() {
    if (!imgHand || !imgHandClick) co_return;
    const engine::Vec3 pressed{2, 2, 1};
    while (true) {
        // Each round starts with the ring closed, since the last one left it fully open.
        imgHandClick->transform()->SetLocalScale({0, 0, 1});
        // The finger presses the handle: the ring pops open under it.
        while (isShow && !Same(imgHandClick->transform()->localScale(), pressed)) {
            engine::Transform* ring = imgHandClick->transform();
            ring->SetLocalScale(
                MoveTowards(ring->localScale(), pressed, _ring_speed * engine::Time::deltaTime()));
            // Repeated every frame so the hand stays on the nut if it moves; from the second round
            // on, this also brings the hand back from the target.
            if (ropeControl) PlaceAt(imgHand->transform(), ropeControl->RopeNutPosition());
            co_await engine::NextFrame();
        }
        // This wait does not look at isShow, so after a Hide the routine may linger for up to 0.2
        // seconds. Show therefore stops the old one before starting another.
        co_await engine::Seconds(_wait_pressed);
        // ...then draws the rope over to the target, around what stands between.
        engine::Transform* hand = imgHand->transform();
        // Collected anew each round, so a moved way point or target counts from the next round on.
        // Empty entries are skipped.
        std::vector<engine::Vec3> stops;
        for (const auto& way : wayPoints)
            if (way) stops.push_back(way->transform()->position());
        stops.push_back(Target());
        for (const engine::Vec3 stop : stops) {
            // Taking the hand's own depth keeps it from drifting in z, and lets the comparison
            // below succeed whatever depth the stop has.
            const engine::Vec3 target{stop.x, stop.y, hand->position().z};
            while (isShow && !Same(hand->position(), target)) {
                hand->SetPosition(
                    MoveTowards(hand->position(), target, _hand_speed * engine::Time::deltaTime()));
                co_await engine::NextFrame();
            }
        }
        // Counted down by hand instead of in one wait, so that Hide cuts the pause short.
        float pause = _wait_arrived;
        while (isShow && pause > 0) {
            pause -= engine::Time::deltaTime();
            co_await engine::NextFrame();
        }
        // Once isShow is false, the loops above fall through to this point, the routine's way out
        // after a Hide.
        if (!isShow) co_return;
    }
}

} // namespace Tarnwick::Game::Tutorial
