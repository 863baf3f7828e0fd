/*
 * Plays a rescue level without a player, from laying the rope to reporting the result.
 * StartupLevel lays a straight rope and gives both houses the same head count; GameUpdate later
 * presses the screen, waits until nobody is frightened or on the rope, then ends in Complete or
 * GameLose. The rope answers distance and position queries from two stored points, which the line
 * renderer also reads. The saw swings on its own clock, independent of playTime.
 */
#include "game/human/PeopleDemo.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderContext.h"
#include "game/house/HouseControl.h"
#include "game/house/HouseSafe.h"
#include "game/house/HouseSkin.h"
#include "game/human/HumanManager.h"

namespace Tarnwick::Game::Human {

ENGINE_REGISTER_COMPONENT(PeopleDemoRope, DrawRope::RopeControl);
void PeopleDemoRope::Reflect(engine::TypeBuilder<PeopleDemoRope>& t) {
    t.Field("start", &PeopleDemoRope::start).Field("end", &PeopleDemoRope::end);
}

// The ends are copied once, so a marker moved afterwards does not move the rope until the next
// call. A missing marker leaves its end at the earlier value.
void PeopleDemoRope::Lay() {
    if (start) from = start->transform()->position();
    if (end) to = end->transform()->position();
    laid = true;
}

void PeopleDemoRope::ToDefault() {
    DrawRope::RopeControl::ToDefault();
    // from and to keep their old values; clearing the flag is what makes RopeDistance return zero
    // and stops the line being drawn.
    laid = false;
}

float PeopleDemoRope::RopeDistance() const { return laid ? engine::Vec2::Distance(from, to) : 0.0f; }

engine::Vec2 PeopleDemoRope::Item_PointOfRope(float distance) const {
    const float length = RopeDistance();
    if (length <= 0.0f) return from;
    // On a rope from (0, 0) to (4, 0), distance 1 gives (1, 0), and distance 9 is clamped to 4 and
    // gives (4, 0). The check above keeps a zero length out of the division.
    return from + (to - from) * (engine::Mathf::Clamp(distance, 0.0f, length) / length);
}

ENGINE_REGISTER_COMPONENT(PeopleDemoRopeLine, engine::Renderer2D);
void PeopleDemoRopeLine::Reflect(engine::TypeBuilder<PeopleDemoRopeLine>& t) {
    t.Field("rope", &PeopleDemoRopeLine::rope)
        .Field("width", &PeopleDemoRopeLine::width)
        .Field("color", &PeopleDemoRopeLine::color);
}

void PeopleDemoRopeLine::Draw(engine::RenderContext& context) {
    if (!rope || !rope->IsLaid()) return;
    context.DrawLine(rope->From(), rope->To(), width, color);
}

ENGINE_REGISTER_COMPONENT(PeopleDemoSaw, Danger::DangerObject);
void PeopleDemoSaw::Reflect(engine::TypeBuilder<PeopleDemoSaw>& t) {
    t.Field("direction", &PeopleDemoSaw::direction)
        .Field("amplitude", &PeopleDemoSaw::amplitude)
        .Field("period", &PeopleDemoSaw::period)
        .Field("phase", &PeopleDemoSaw::phase)
        .Field("spin", &PeopleDemoSaw::spin);
}

void PeopleDemoSaw::Start() { origin = transform()->position(); }

void PeopleDemoSaw::Update() {
    clock += engine::Time::deltaTime();
    // phase counts in whole turns. With period 3, amplitude 0.8 and phase 0, a clock of 0.75 is a
    // quarter turn, so the saw stands 0.8 along direction.
    const float angle = (clock / period + phase) * 2.0f * engine::Mathf::PI;
    const engine::Vec2 offset = direction * (amplitude * std::sin(angle));
    // Placed from origin rather than from last frame's position, so rounding cannot build up into
    // a drift. Start must have stored origin first.
    transform()->SetPosition({origin.x + offset.x, origin.y + offset.y, origin.z});
    transform()->SetLocalRotation(transform()->localRotation() + spin * engine::Time::deltaTime());
}

ENGINE_REGISTER_COMPONENT(PeopleDemo, GameControl);
void PeopleDemo::Reflect(engine::TypeBuilder<PeopleDemo>& t) {
    t.Field("fireHouse", &PeopleDemo::fireHouse)
        .Field("safeHouse", &PeopleDemo::safeHouse)
        .Field("humanInHouseFire", &PeopleDemo::humanInHouseFire)
        .Field("holdAt", &PeopleDemo::holdAt);
}

void PeopleDemo::StartupLevel() {
    if (auto* rope = dynamic_cast<PeopleDemoRope*>(GetRopeControl())) rope->Lay();
    fireHouse->StartupDanger(humanInHouseFire);
    safeHouse->StartupSafe(humanInHouseFire);
}

void PeopleDemo::GameUpdate() {
    HumanManager* people = GetHumanManager();
    if (!people) return;
    const engine::Vec2 finger{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    if (!holding && playTime >= holdAt) {
        // The player's finger: down in the middle of the screen and held.
        holding = true;
        engine::Input::PointerDown(finger);
        fireHouse->BtnRescuing_Down();
    }
    // Judged only once the finger is down: the counters are a frame behind the start-up.
    if (!holding || people->HumanFrighten() > 0 || people->HumanInRope() > 0) return;
    if (holding) engine::Input::PointerUp(finger);
    holding = false;
    // One saved person is enough: 1 safe and 5 dead out of 6 completes the level. With nobody
    // counted, neither ending is called.
    if (people->HumanSafe() > 0)
        Complete();
    else if (people->HumanCount() > 0)
        GameLose();
}

// GameSkip calls this too, possibly with people still on the way; humanSave is then what the safe
// house holds at that moment, while humanNeedHelp stays the full starting number.
void PeopleDemo::Complete() {
    BeginComplete();
    UI::Game::PopCompleteShowData data;
    data.levelName = LevelName();
    data.star = 3;
    data.humanSave = safeHouse ? safeHouse->HumanCount() : 0;
    data.humanNeedHelp = humanInHouseFire;
    if (safeHouse && safeHouse->GetHouseSkin()) data.houseSafe = safeHouse->GetHouseSkin()->GetHouseSafe();
    if (safeHouse) data.humans = safeHouse->GetHumans();
    FinishComplete(LevelIndex(), data);
}

} // namespace Tarnwick::Game::Human
