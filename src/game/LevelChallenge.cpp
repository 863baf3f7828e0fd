/*
 * Holds the setup and rules that time-limit and rope-limit levels share. Awake runs the virtual
 * Validate, so a derived level's own checks are applied and logged too; Startup then hands the
 * corrected counts to the houses and blocks.
 */
#include "game/LevelChallenge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/block/BlockObject.h"
#include "game/house/HouseControl.h"

namespace Tarnwick::Game {

ENGINE_REGISTER_COMPONENT(LevelChallenge, engine::Component);
void LevelChallenge::Reflect(engine::TypeBuilder<LevelChallenge>& t) {
    t.Field("houseFire", &LevelChallenge::houseFire)
        .Field("houseSafe", &LevelChallenge::houseSafe)
        .Field("blocks", &LevelChallenge::blocks)
        .Field("humanInHouseFire", &LevelChallenge::humanInHouseFire)
        .Field("humanNeedHelp", &LevelChallenge::humanNeedHelp);
}

void LevelChallenge::Awake() {
    // Level files are checked when they load, not only when someone edits them.
    for (const std::string& change : Validate()) engine::Log::Warning("level " + name() + ": " + change);
}

void LevelChallenge::SetHouses(House::HouseControl* fire, House::HouseControl* safe) {
    houseFire = fire;
    houseSafe = safe;
}

int LevelChallenge::HumanInBlock() const {
    int onBlocks = 0;
    for (const auto& block : blocks)
        if (block) onBlocks += block->HumanCount();
    return onBlocks;
}

// Missing houses and empty block entries are skipped, so a partly assembled level still starts.
void LevelChallenge::Startup() {
    if (houseFire) houseFire->StartupDanger(humanInHouseFire);
    if (houseSafe) houseSafe->StartupSafe(humanNeedHelp);
    for (auto& block : blocks)
        if (block) block->Startup();
}

std::vector<std::string> LevelChallenge::Validate() {
    std::vector<std::string> changes;
    auto raise = [&](int& value, int bound, const char* what) {
        if (value >= bound) return;
        changes.push_back(engine::Str(what, " raised from ", value, " to ", bound));
        value = bound;
    };
    // Raised first, because the next bound is derived from it. A need of 10 with 3 people on
    // blocks requires 7 in the house; with 10 or more on blocks, the bound is 0 or less.
    raise(humanNeedHelp, 1, "humanNeedHelp");
    raise(humanInHouseFire, humanNeedHelp - HumanInBlock(), "humanInHouseFire");
    return changes;
}

} // namespace Tarnwick::Game
