/*
 * Puts stranded people on the flagged sides of a block at level start. Startup has the level's
 * HumanManager create them, stands each on the surface the subclass returns from Ground, then
 * frightens them. With no controller or no manager it places nobody.
 */
#include "game/block/BlockObject.h"

#include "game/GameControl.h"
#include "game/human/HumanControl.h"
#include "game/human/HumanManager.h"

namespace Tarnwick::Game::Block {

ENGINE_REGISTER_COMPONENT(BlockObject, engine::Component);
void BlockObject::Reflect(engine::TypeBuilder<BlockObject>& t) {
    t.Field("humanTop", &BlockObject::humanTop)
        .Field("humanLeft", &BlockObject::humanLeft)
        .Field("humanRight", &BlockObject::humanRight)
        .Field("humanBot", &BlockObject::humanBot);
}

int BlockObject::HumanCount() const {
    // Each flag converts to 0 or 1, so top and left alone give 2. It counts flags, not people
    // actually created.
    return static_cast<int>(humanTop) + static_cast<int>(humanLeft) + static_cast<int>(humanRight) +
           static_cast<int>(humanBot);
}

void BlockObject::Startup() {
    GameControl* control = GameControl::Instance();
    Human::HumanManager* people = control ? control->GetHumanManager() : nullptr;
    if (!people) return;
    using Place = void (Human::HumanControl::*)(Game::Ground*, bool);
    const struct {
        bool wanted;
        Place place;
    } sides[] = {{humanTop, &Human::HumanControl::SetGroundTop},
                 {humanLeft, &Human::HumanControl::SetGroundLeft},
                 {humanRight, &Human::HumanControl::SetGroundRight},
                 {humanBot, &Human::HumanControl::SetGroundBot}};
    for (const auto& side : sides) {
        if (!side.wanted) continue;
        Human::HumanControl* human = people->CreateHuman(true);
        // A failed creation costs only this side; the loop goes on to the others.
        if (!human) continue;
        (human->*side.place)(Ground(), false);
        human->SetState(Human::HumanState::Frighten);
    }
}

} // namespace Tarnwick::Game::Block
