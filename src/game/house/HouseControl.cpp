#include "game/house/HouseControl.h"

#include "game/GameControl.h"
#include "game/house/HouseSkin.h"
#include "game/house/RopeNeo.h"
#include "game/rope/RopeControl.h"

namespace Tarnwick::Game::House {

ENGINE_REGISTER_COMPONENT(Land, engine::Component);
void Land::Reflect(engine::TypeBuilder<Land>& t) { t.Field("ropeNeo", &Land::ropeNeo); }

ENGINE_REGISTER_COMPONENT(HouseControl, Land);
void HouseControl::Reflect(engine::TypeBuilder<HouseControl>& t) {
    t.Field("houseSkin", &HouseControl::houseSkin).Field("state", &HouseControl::state);
}

void HouseControl::ChangeState() {
    RopeNeo* neo = GetRopeNeo();
    if (state == LandState::Safe) {
        if (neo) neo->SetNeoSafe();
        if (houseSkin) houseSkin->SetHouseSafe();
    } else {
        if (neo) neo->SetNeoDanger();
        if (houseSkin) houseSkin->SetHouseDange();
    }
}

void HouseControl::StartupDanger(int) {
    state = LandState::Danger;
    ChangeState();
    if (GameControl* gc = GameControl::Instance()) ropeControl = gc->GetRopeControl();
}

void HouseControl::StartupSafe(int humanNeedHelp_) {
    state = LandState::Safe;
    ChangeState();
    humanNeedHelp = humanNeedHelp_;
    if (GameControl* gc = GameControl::Instance()) ropeControl = gc->GetRopeControl();
}

// People arrive with the people manager; until then a house holds nobody.
void HouseControl::Humans_Add(Human::HumanControl*) {}

} // namespace Tarnwick::Game::House
