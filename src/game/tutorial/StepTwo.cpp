/*
 * Plays a looping tap gesture beside a pulsing text while the rope stands complete. Update hands
 * the rope's state to FollowRope, which calls Show or Hide, and the gesture polls isShow and ends
 * by itself once that is false. Init has to run before Show, since it stores the resting place the
 * gesture starts from. The shared instance is what the general guide looks at before it starts.
 */
#include "game/tutorial/StepTwo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/rope/RopeControl.h"
#include "game/tutorial/PulsingText.h"
#include "game/tutorial/TutorialMotion.h"

namespace Tarnwick::Game::Tutorial {

ENGINE_REGISTER_COMPONENT(StepTwo, engine::Component);
void StepTwo::Reflect(engine::TypeBuilder<StepTwo>& t) {
    t.Field("imgHand", &StepTwo::imgHand)
        .Field("imgHandClick", &StepTwo::imgHandClick)
        .Field("txtTutorial_2", &StepTwo::txtTutorial_2);
}

StepTwo::~StepTwo() {
    // Only the holder clears the pointer: a newer hint's Awake may have replaced it, and the end
    // of the old one must not drop that.
    if (instance.get() == this) instance = nullptr;
}

void StepTwo::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void StepTwo::Start() { Init(); }

void StepTwo::Init() {
    if (isInit) return;
    isInit = true;
    isShow = false;
    SwitchOn(txtTutorial_2, false);
    SwitchOn(imgHand, false);
    SwitchOn(imgHandClick, false);
    ropeControl = LevelRope();
    // Taken once: a gesture cut short by a quick hide and show must not move the hand's home.
    if (imgHand) handStart = imgHand->transform()->localPosition();
}

void StepTwo::Update() { UpdateTutorial(); }

void StepTwo::UpdateTutorial() {
    FollowRope(
        WatchRope(ropeControl.get()), true, isShow, [this] { Show(); }, [this] { Hide(); });
}

void StepTwo::Show() {
    isShow = true;
    SwitchOn(txtTutorial_2, true);
    SwitchOn(imgHand, true);
    SwitchOn(imgHandClick, true);
    // After a quick hide and show, an old routine that never saw isShow false would carry on
    // beside the new one and move the same object.
    StopRoutine(textAnimation);
    StopRoutine(handAnimation);
    if (txtTutorial_2)
        textAnimation = StartRoutine(Anim_Text(txtTutorial_2->transform(), [this] { return isShow; }));
    handAnimation = StartRoutine(Anim_Hand());
}

void StepTwo::Hide() {
    isShow = false;
    SwitchOn(txtTutorial_2, false);
    SwitchOn(imgHand, false);
    SwitchOn(imgHandClick, false);
}

engine::Routine StepTwo::Anim_Hand() {
    if (!imgHand || !imgHandClick) co_return;
    engine::Transform* hand = imgHand->transform();
    engine::Transform* ring = imgHandClick->transform();
    const engine::Vec3 start = handStart;
    const engine::Vec3 up = start + engine::Vec3{0, _hand_rise, 0};
    const engine::Vec3 open{2, 2, 1};
    // One round takes about 0.78 s: 0.3 units up at 1 per second, 2.83 units of ring scale at 10
    // per second, then the 0.2 s pause.
    while (true) {
        // When isShow turns false the inner loops fall through to here, so a hand caught halfway
        // is put back before the routine ends.
        hand->SetLocalPosition(start);
        if (!isShow) co_return;
        ring->SetLocalScale({0, 0, 1});
        // The hand comes up to the screen, the ring pops where the finger touches, and again.
        while (isShow) {
            hand->SetLocalPosition(
                MoveTowards(hand->localPosition(), up, _hand_speed * engine::Time::deltaTime()));
            if (Same(hand->localPosition(), up)) break;
            co_await engine::NextFrame();
        }
        while (isShow && !Same(ring->localScale(), open)) {
            ring->SetLocalScale(
                MoveTowards(ring->localScale(), open, _ring_speed * engine::Time::deltaTime()));
            co_await engine::NextFrame();
        }
        float pause = _wait_tapped;
        while (isShow && pause > 0) {
            pause -= engine::Time::deltaTime();
            co_await engine::NextFrame();
        }
    }
}

} // namespace Tarnwick::Game::Tutorial
