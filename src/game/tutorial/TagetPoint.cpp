/*
 * Runs three looping animations while the rope is open: a text pulse, an arrow leaving the handle
 * and a marker near the target. FollowRope drives Show and Hide from the rope's state, and the
 * arrow and marker routines end once isShow is false. ArrowAt works out the arrow's pose from its
 * arguments alone, so its routine only has to advance m and set it back at the end.
 */
#include "game/tutorial/TagetPoint.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/house/RopeNeo.h"
#include "game/rope/RopeControl.h"
#include "game/tutorial/PulsingText.h"
#include "game/tutorial/TutorialMotion.h"

namespace Tarnwick::Game::Tutorial {

ENGINE_REGISTER_COMPONENT(TagetPoint, engine::Component);
void TagetPoint::Reflect(engine::TypeBuilder<TagetPoint>& t) {
    t.Field("neoEnd", &TagetPoint::neoEnd)
        .Field("ropeNeoStart", &TagetPoint::ropeNeoStart)
        .Field("ropeNeoEnd", &TagetPoint::ropeNeoEnd)
        .Field("txtTutorial_1", &TagetPoint::txtTutorial_1);
}

// Both ends of the stretch lie on the line from h to t and go no further than t. With h at (0,0)
// and t at (2,0) it runs from (0.4,0) to (0.8,0), so m = 0.1 gives (0.5,0) at angle 0, and m
// beyond 0.4 gives atEnd. A target closer than 0.4 puts both ends on t, which makes the angle 0
// and atEnd true at once.
TagetPoint::ArrowPose TagetPoint::ArrowAt(engine::Vec2 h, engine::Vec2 t, float m) {
    const engine::Vec2 a = engine::Vec2::MoveTowards(h, t, _arrow_from);
    const engine::Vec2 b = engine::Vec2::MoveTowards(h, t, _arrow_to);
    const engine::Vec2 d = b - a;
    ArrowPose pose;
    pose.angle = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
    pose.position = engine::Vec2::MoveTowards(a, b, m);
    pose.atEnd = Same(pose.position, b);
    return pose;
}

void TagetPoint::Start() { Init(); }

void TagetPoint::Init() {
    if (isInit) return;
    isInit = true;
    isShow = false;
    SwitchOn(txtTutorial_1, false);
    SwitchOn(ropeNeoStart, false);
    SwitchOn(ropeNeoEnd, false);
    ropeControl = LevelRope();
}

void TagetPoint::Update() { UpdateTutorial(); }

void TagetPoint::UpdateTutorial() {
    FollowRope(
        WatchRope(ropeControl.get()), false, isShow, [this] { Show(); }, [this] { Hide(); });
}

void TagetPoint::Show() {
    isShow = true;
    SwitchOn(txtTutorial_1, true);
    SwitchOn(ropeNeoStart, true);
    SwitchOn(ropeNeoEnd, true);
    StopRoutine(textAnimation);
    StopRoutine(startAnimation);
    StopRoutine(endAnimation);
    if (txtTutorial_1)
        textAnimation = StartRoutine(Anim_Text(txtTutorial_1->transform(), [this] { return isShow; }));
    startAnimation = StartRoutine(Anim_RopeNeoStart());
    endAnimation = StartRoutine(Anim_RopeNeoEnd());
}

void TagetPoint::Hide() {
    isShow = false;
    SwitchOn(txtTutorial_1, false);
    SwitchOn(ropeNeoStart, false);
    SwitchOn(ropeNeoEnd, false);
}

engine::Vec2 TagetPoint::Target() const {
    if (neoEnd) return neoEnd->Position();
    return ropeControl ? ropeControl->EndPoint() : engine::Vec2();
}

engine::Routine TagetPoint::Anim_RopeNeoStart() {
    if (!ropeNeoStart) co_return;
    float m = 0.0f;
    while (isShow) {
        engine::Transform* arrow = ropeNeoStart->transform();
        // The handle and the target are read anew each frame, so the arrow keeps up when either
        // moves.
        const engine::Vec2 h = ropeControl ? ropeControl->RopeNutPosition() : engine::Vec2();
        const ArrowPose pose = ArrowAt(h, Target(), m);
        arrow->SetRotation(pose.angle);
        arrow->SetPosition({pose.position.x, pose.position.y, arrow->position().z});
        m += _speed * engine::Time::deltaTime();
        // The pose at the end has already been set, so it is seen for a frame before the arrow
        // starts over.
        if (pose.atEnd) m = 0.0f;
        co_await engine::NextFrame();
    }
}

engine::Routine TagetPoint::Anim_RopeNeoEnd() {
    if (!ropeNeoEnd) co_return;
    engine::Transform* marker = ropeNeoEnd->transform();
    const float s = marker->localScale().x;
    // Taken once per Show, so a target that moves later is not followed. With the target at x = 5
    // and a scale of 1 the marker slides from 3.9 to 4.3 in 0.8 s; at a scale of 2 it slides from
    // 2.8 to 3.6 in 1.6 s.
    const engine::Vec2 t = Target();
    const engine::Vec3 start{t.x - _marker_from * s, t.y, marker->position().z};
    const engine::Vec3 end = start + engine::Vec3{_marker_travel * s, 0, 0};
    marker->SetPosition(start);
    while (isShow) {
        marker->SetPosition(MoveTowards(marker->position(), end, _speed * engine::Time::deltaTime()));
        if (Same(marker->position(), end)) marker->SetPosition(start);
        co_await engine::NextFrame();
    }
    marker->SetPosition(start);
}

} // namespace Tarnwick::Game::Tutorial
