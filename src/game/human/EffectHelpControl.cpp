/*
 * Runs a help bubble as a routine that repeats while isShow holds: wait hidden for a random time,
 * return to the start point, look for room, rise, stay and hide. SetShow and SetHide start and
 * stop it, and the routine also checks isShow after its waits. Enabled bubbles enter one shared
 * list, which RoomToShow searches to keep them from overlapping.
 */
#include "game/human/EffectHelpControl.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/house/RopeNeo.h"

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
    // An inactive object only gets the flag. OnEnable starts no cycle, so SetShow has to be called
    // while the object is active.
    if (isActiveAndEnabled()) cycle = StartRoutine(ShowAnimation());
}

void EffectHelpControl::SetHide() {
    isShow = false;
    if (cycle.IsRunning()) StopRoutine(cycle);
    ShowBubble(false);
}

std::vector<engine::Ref<EffectHelpControl>>& EffectHelpControl::Enabled() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static std::vector<engine::Ref<EffectHelpControl>> enabled;
    return enabled;
}

void EffectHelpControl::OnEnable() { Enabled().emplace_back(this); }

void EffectHelpControl::OnDisable() {
    // The cycle dies with the object; a pooled person must not come back with its bubble up.
    isShow = false;
    ShowBubble(false);
    // Entries whose object is gone are dropped along with this one, so the list does not fill up
    // with dead references.
    std::erase_if(Enabled(),
                  [this](const engine::Ref<EffectHelpControl>& r) { return !r || r.get() == this; });
}

bool EffectHelpControl::IsBubbleVisible() const {
    return txtHelp && txtHelp->enabled() && isActiveAndEnabled();
}

bool EffectHelpControl::RoomToShow() const {
    if (!txtHelp) return true;
    const engine::Vec3 at = txtHelp->transform()->position();
    const engine::Vec3 scale = txtHelp->transform()->lossyScale();
    // The bubble is 0.38 × 0.27 units at scale 1; a little air is left between two.
    const float w = 0.42f * std::fabs(scale.x), h = 0.3f * std::fabs(scale.y);
    for (const engine::Ref<EffectHelpControl>& ref : Enabled()) {
        const EffectHelpControl* other = ref.get();
        if (!other || other == this || !other->IsBubbleVisible()) continue;
        const engine::Vec3 o = other->txtHelp->transform()->position();
        // Both axes must be too close to block. At scale 1, offsets of 0.3 and 0.2 collide (below
        // 0.42 and 0.3), while 0.5 and 0 leave room.
        if (std::fabs(o.x - at.x) < w && std::fabs(o.y - at.y) < h) return false;
    }
    for (const House::RopeNeo* pulley : engine::World::Current().FindObjectsOfType<House::RopeNeo>()) {
        const engine::Vec2 p = pulley->Position();
        // A pulley needs 0.1 more height than a bubble does: 0.4 instead of 0.3 at scale 1.
        if (std::fabs(p.x - at.x) < w && std::fabs(p.y - at.y) < h + 0.1f) return false;
    }
    return true;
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
        // Must come before RoomToShow, which tests the bubble's present position; otherwise it
        // would test the spot where the last rise ended.
        if (txtHelp) {
            engine::Transform* bubble = txtHelp->transform();
            bubble->SetLocalPosition({startPoint.x, startPoint.y, bubble->localPosition().z});
        }
        // Crowded on a roof, the bubbles would pile up: this one waits for its next turn instead.
        if (!RoomToShow()) continue;
        ShowBubble(true);
        // Timed by the clock, not by frames: the default speed of 1 for 0.2 s lifts the bubble
        // about 0.2 units.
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
        // SetHide may have come during the stay, so the flag is read again before going on.
        if (!isShow) co_return;
        ShowBubble(false);
    }
}

} // namespace Tarnwick::Game::Human
