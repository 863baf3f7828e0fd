/*
 * Holds a story level's houses, blocks and three star thresholds. Awake corrects the authored
 * numbers through Validate and logs each change, so Startup and GetStar work with rising
 * thresholds and enough people to reach the highest.
 */
#include "game/LevelNormal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/block/BlockObject.h"
#include "game/house/HouseControl.h"

namespace Tarnwick::Game {

ENGINE_REGISTER_COMPONENT(LevelNormal, engine::Component);
void LevelNormal::Reflect(engine::TypeBuilder<LevelNormal>& t) {
    t.Field("houseFire", &LevelNormal::houseFire)
        .Field("houseSafe", &LevelNormal::houseSafe)
        .Field("blocks", &LevelNormal::blocks)
        .Field("humanInHouseFire", &LevelNormal::humanInHouseFire)
        .Field("humanNeedHelp_1", &LevelNormal::humanNeedHelp_1)
        .Field("humanNeedHelp_2", &LevelNormal::humanNeedHelp_2)
        .Field("humanNeedHelp_3", &LevelNormal::humanNeedHelp_3);
}

void LevelNormal::Awake() {
    // Level files are checked when they load, not only when someone edits them.
    for (const std::string& change : Validate()) engine::Log::Warning("level " + name() + ": " + change);
}

void LevelNormal::SetHouses(House::HouseControl* fire, House::HouseControl* safe) {
    houseFire = fire;
    houseSafe = safe;
}

// The safe house is given the one-star need, the least that wins. Missing houses and blocks are
// skipped.
void LevelNormal::Startup() {
    if (houseFire) houseFire->StartupDanger(humanInHouseFire);
    if (houseSafe) houseSafe->StartupSafe(humanNeedHelp_1);
    for (auto& block : blocks)
        if (block) block->Startup();
}

// Depends on rising thresholds, as the highest is tested first.
int LevelNormal::GetStar(int humanSafe) const {
    if (humanSafe >= humanNeedHelp_3) return 3;
    if (humanSafe >= humanNeedHelp_2) return 2;
    if (humanSafe >= humanNeedHelp_1) return 1;
    return 0;
}

std::vector<std::string> LevelNormal::Validate() {
    std::vector<std::string> changes;
    auto raise = [&](int& value, int bound, const char* what) {
        if (value >= bound) return;
        changes.push_back(engine::Str(what, " raised from ", value, " to ", bound));
        value = bound;
    };
    // The order matters, as each bound builds on the value just corrected: 5, 5, 5 becomes 5, 7,
    // 9.
    raise(humanNeedHelp_1, 1, "humanNeedHelp_1");
    raise(humanNeedHelp_2, humanNeedHelp_1 + 2, "humanNeedHelp_2");
    raise(humanNeedHelp_3, humanNeedHelp_2 + 2, "humanNeedHelp_3");
    int onBlocks = 0;
    for (auto& block : blocks)
        if (block) onBlocks += block->HumanCount();
    // Three stars must be reachable: a need of 9 with 2 people on blocks requires at least 7 in
    // the house.
    raise(humanInHouseFire, humanNeedHelp_3 - onBlocks, "humanInHouseFire");
    return changes;
}

} // namespace Tarnwick::Game
