/*
 * Judges a level whose rope length is limited. RopeLimit hands the level's length to the base
 * class, while GameUpdate only measures what is left for the bar and never ends the level over it.
 * Win and loss depend on the people alone: too few alive loses early, and once the house and rope
 * are empty the number saved decides. Lengths are shown as ten times the game's units.
 */
#include "game/GameControlLimit.h"

#include <cmath>

#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/LevelLimit.h"
#include "game/house/HouseControl.h"
#include "game/human/HumanManager.h"
#include "game/rope/RopeControl.h"
#include "tool/Format.h"

namespace Tarnwick::Game {

ENGINE_REGISTER_COMPONENT(GameControlLimit, GameControlChallenge);
void GameControlLimit::Reflect(engine::TypeBuilder<GameControlLimit>& t) {
    t.Field("level", &GameControlLimit::level);
}

Data::GameChallenge* GameControlLimit::Progress() const {
    Data::GameData* data = Data::GameData::Instance();
    return data ? &data->GameLimit() : nullptr;
}

std::string GameControlLimit::LevelObjectName() const { return level ? level->gameObject()->name() : ""; }
House::HouseControl* GameControlLimit::HouseFire() const { return level ? level->HouseFire() : nullptr; }
House::HouseControl* GameControlLimit::HouseSafe() const { return level ? level->HouseSafe() : nullptr; }

bool GameControlLimit::TakeLevel(engine::GameObject* instance) {
    level = instance->GetComponent<LevelLimit>();
    return static_cast<bool>(level);
}

void GameControlLimit::DestroyLevel() {
    if (level) engine::Destroy(level->gameObject());
    level = nullptr;
}

void GameControlLimit::StartupLevel() {
    if (level) level->Startup();
}

// Returns -1 while no level is held, matching the base class's default.
float GameControlLimit::RopeLimit() const { return level ? level->LimitDistance() : -1.0f; }

// Scaling by ten, rounding and scaling back gives tenths: a limit of 15 and a rope of 2.94 leave
// 12.06, which becomes 12.1. The subtraction is done in double to add no float error before the
// rounding.
double GameControlLimit::RopeLeft(float limit, float ropeDistance) {
    return std::round((static_cast<double>(limit) - static_cast<double>(ropeDistance)) * 10.0) / 10.0;
}

// An authored 15.25 reads "152.5 m", since DecimalText keeps the fraction; a field of zero or less
// reads "-10 m".
void GameControlLimit::SetupHud() {
    const float authored = level ? level->LimitDistanceField() : 0.0f;
    SetProccess(
        1.0f, KTool::Format(_format_time_proccess, DecimalText(authored > 0.0f ? authored * 10.0f : -10.0f)));
}

void GameControlLimit::GameUpdate() {
    if (!level) return;
    Human::HumanManager* people = GetHumanManager();
    if (!people) return;
    const float limit = level->LimitDistance();
    const int need = level->HumanNeedHelp();
    DrawRope::RopeControl* rope = GetRopeControl();
    // A missing rope counts as length zero, so the whole limit is left. With 12.1 left of 15, the
    // bar stands near 0.81 and the text reads "121 m".
    const double left = RopeLeft(limit, rope ? rope->RopeDistance() : 0.0f);
    // left is on the tenth grid, so ten times it is a whole number of displayed metres.
    SetProccess(static_cast<float>(left / limit),
                KTool::Format(_format_time_proccess,
                              std::to_string(static_cast<long long>(std::llround(left * 10.0)))));

    House::HouseControl* fire = HouseFire();
    const int waiting = fire ? fire->HumanCount() : 0;
    const int alive = people->HumanCount() - people->HumanDie();
    if (waiting > 0 || people->HumanInRope() > 0) {
        // Running out of rope ends nothing; only the people left alive do.
        if (alive < need) GameLose();
        return;
    }
    // Reached only when no one waits or is on the rope, so the saved count can no longer grow.
    if (people->HumanSafe() >= need) {
        House::HouseControl* safeHouse = HouseSafe();
        GameComplete(playTime, people->HumanSafe(), need,
                     safeHouse ? safeHouse->GetHumans() : std::vector<std::string>{});
    } else {
        GameLose();
    }
}

int GameControlLimit::HumanNeedHelp() const { return level ? level->HumanNeedHelp() : -1; }

// Passes the needed number as the saved number too, so the win shows full marks, with no list of
// people.
void GameControlLimit::GameSkip() {
    if (!level) return;
    GameComplete(playTime, level->HumanNeedHelp(), level->HumanNeedHelp(), {});
}

} // namespace Tarnwick::Game
