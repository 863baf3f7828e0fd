/*
 * Loops a press gesture once the rope has stayed complete, with no rescue under way, for the
 * length of the delay. Update places the guide, counts down and starts the routine once; to end
 * it, Update only clears isActiveTutorial, and the routine then hides the hand. ToDefault stops
 * the routine outright, so it has to hide the hand itself. It also forgets the house, so
 * SetHouseDanger must be called again before the guide can run.
 */
#include "game/tutorial/TapAndHold.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/house/HouseControl.h"
#include "game/rope/RopeControl.h"
#include "game/tutorial/StepTwo.h"
#include "game/tutorial/TutorialMotion.h"
#include "tool/resolution/CameraRect.h"

namespace Tarnwick::Game::Tutorial {

using KTool::FixResolution::CameraRect;

ENGINE_REGISTER_COMPONENT(TapAndHold, engine::Component);
void TapAndHold::Reflect(engine::TypeBuilder<TapAndHold>& t) {
    t.Field("ropeControl", &TapAndHold::ropeControl)
        .Field("HandRender", &TapAndHold::HandRender)
        .Field("HandClickRender", &TapAndHold::HandClickRender)
        .Field("timeDelay", &TapAndHold::timeDelay)
        .Field("followHouse", &TapAndHold::followHouse)
        .Field("houseOffset", &TapAndHold::houseOffset);
}

void TapAndHold::SetHouseDanger(House::HouseControl* house) { houseDanger = house; }

void TapAndHold::ToDefault() {
    houseDanger = nullptr;
    delay = 0.0f;
    isActiveTutorial = false;
    StopRoutine(handAnimation);
    HideHand();
}

void TapAndHold::HideHand() {
    if (HandRender) HandRender->SetEnabled(false);
    // The ring too: a gesture cut short must not leave it hanging open.
    if (HandClickRender) HandClickRender->transform()->SetLocalScale({0, 0, 0});
}

void TapAndHold::Start() {
    CameraRect* camera = CameraRect::Instance();
    // Place subtracts this offset from the camera to hold one spot on the screen. A camera at
    // (5,0) and a guide at (3,1) give (2,-1); when the camera reaches (10,0) the guide goes to
    // (8,1).
    deltaCamPos = camera ? camera->Position() - engine::Vec2(transform()->position()) : engine::Vec2();
    HideHand();
}

void TapAndHold::Place() {
    const float z = transform()->position().z;
    if (followHouse && houseDanger) {
        const engine::Vec2 at = engine::Vec2(houseDanger->transform()->position()) + houseOffset;
        transform()->SetPosition({at.x, at.y, z});
    } else if (CameraRect* camera = CameraRect::Instance()) {
        const engine::Vec2 at = camera->Position() - deltaCamPos;
        transform()->SetPosition({at.x, at.y, z});
    }
}

void TapAndHold::Update() {
    Place();
    // Scenes wire the rope; a guide placed without one uses the level's.
    if (!ropeControl) ropeControl = LevelRope();
    // A StepTwo in the scene holds this guide back whether it is showing or not. A break in these
    // conditions makes the whole delay start again.
    if (StepTwo::Instance() || !houseDanger || !ropeControl || !ropeControl->RopeComplete() ||
        houseDanger->IsRescuing()) {
        delay = 0.0f;
        isActiveTutorial = false;
        return;
    }
    if (isActiveTutorial) return;
    // Zero means the count has not begun. With the default 3 s and a frame of 0.02 s the first
    // pass leaves 2.98; a timeDelay of zero or less starts the gesture in the same frame.
    if (delay <= 0.0f) delay = timeDelay;
    if (delay > 0.0f) delay -= engine::Time::deltaTime();
    if (delay <= 0.0f) {
        isActiveTutorial = true;
        delay = 0.0f;
        StopRoutine(handAnimation);
        handAnimation = StartRoutine(TutorialAnimation());
    }
}

engine::Routine TapAndHold::TutorialAnimation() {
    if (!HandRender) co_return;
    HandRender->SetEnabled(true);
    if (HandClickRender) HandClickRender->transform()->SetLocalScale({0, 0, 0});
    const engine::Vec3 open{2, 2, 1};
    while (isActiveTutorial) {
        engine::Transform* hand = HandRender->transform();
        if (HandClickRender) HandClickRender->transform()->SetLocalScale({0, 0, 0});
        hand->SetLocalPosition(_hand_from);
        // The hand starts 0.3 units away, so this loop yields at least once a round. Without a
        // ring it is the only place that gives the frame back.
        while (isActiveTutorial && !Same(hand->localPosition(), _hand_to)) {
            hand->SetLocalPosition(
                MoveTowards(hand->localPosition(), _hand_to, _hand_speed * engine::Time::deltaTime()));
            co_await engine::NextFrame();
        }
        while (isActiveTutorial && HandClickRender &&
               !Same(HandClickRender->transform()->localScale(), open)) {
            engine::Transform* ring = HandClickRender->transform();
            ring->SetLocalScale(
                MoveTowards(ring->localScale(), open, _ring_speed * engine::Time::deltaTime()));
            co_await engine::NextFrame();
        }
    }
    HideHand();
}

} // namespace Tarnwick::Game::Tutorial
