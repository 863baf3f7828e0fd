/*
 * Judges a level against a clock. Each frame GameUpdate turns playTime into the time left for the
 * bar, then looks at the people: while some wait or are on the rope, the clock or too many deaths
 * can lose the level, and once none are, the number saved decides. SetupHud shows the full limit
 * before the first frame is judged.
 */
#include "game/GameControlHurryUp.h"

#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/LevelHurryUp.h"
#include "game/house/HouseControl.h"
#include "game/human/HumanManager.h"
#include "tool/Format.h"

namespace Tarnwick::Game {

ENGINE_REGISTER_COMPONENT(GameControlHurryUp, GameControlChallenge);
void GameControlHurryUp::Reflect(engine::TypeBuilder<GameControlHurryUp>& t) {
    t.Field("level", &GameControlHurryUp::level);
}

// Null without the game data; DataRootExists and the shared name and index code rely on that.
Data::GameChallenge* GameControlHurryUp::Progress() const {
    Data::GameData* data = Data::GameData::Instance();
    return data ? &data->GameHurryUp() : nullptr;
}

std::string GameControlHurryUp::LevelObjectName() const { return level ? level->gameObject()->name() : ""; }
House::HouseControl* GameControlHurryUp::HouseFire() const { return level ? level->HouseFire() : nullptr; }
House::HouseControl* GameControlHurryUp::HouseSafe() const { return level ? level->HouseSafe() : nullptr; }

// A prefab without the component leaves level null, so HasLevel agrees with the false returned
// here.
bool GameControlHurryUp::TakeLevel(engine::GameObject* instance) {
    level = instance->GetComponent<LevelHurryUp>();
    return static_cast<bool>(level);
}

void GameControlHurryUp::DestroyLevel() {
    if (level) engine::Destroy(level->gameObject());
    level = nullptr;
}

void GameControlHurryUp::StartupLevel() {
    if (level) level->Startup();
}

// Shows the limit as authored, such as "14.5 s", while GameUpdate shows whole seconds.
void GameControlHurryUp::SetupHud() {
    SetProccess(1.0f, KTool::Format(_format_time_proccess, DecimalText(level ? level->LimitTime() : 0.0f)));
}

void GameControlHurryUp::GameUpdate() {
    if (!level) return;
    Human::HumanManager* people = GetHumanManager();
    if (!people) return;
    const float limit = level->LimitTime();
    const int need = level->HumanNeedHelp();
    // The bar and the seconds never show less than nothing.
    const float left = limit - playTime;
    // Rounding up keeps "1 s" on show until the limit is reached. With a limit of 15 and 3.2
    // played, 11.8 are left: the bar stands near 0.79 and the text reads "12 s".
    SetProccess(
        std::clamp(left / limit, 0.0f, 1.0f),
        KTool::Format(_format_time_proccess, std::to_string(std::max(0, static_cast<int>(std::ceil(left))))));

    House::HouseControl* fire = HouseFire();
    const int waiting = fire ? fire->HumanCount() : 0;
    if (waiting > 0 || people->HumanInRope() > 0) {
        // The clock only matters while people are still to be sent or on their way.
        const int alive = people->HumanCount() - people->HumanDie();
        if (playTime >= limit || alive < need) GameLose();
        return;
    }
    // The clock is not asked here, so a last person who lands in the very frame the limit passes
    // still counts.
    if (people->HumanSafe() >= need) {
        House::HouseControl* safeHouse = HouseSafe();
        GameComplete(playTime, people->HumanSafe(), need,
                     safeHouse ? safeHouse->GetHumans() : std::vector<std::string>{});
    } else {
        GameLose();
    }
}

int GameControlHurryUp::HumanNeedHelp() const { return level ? level->HumanNeedHelp() : -1; }

void GameControlHurryUp::GameSkip() {
    if (!level) return;
    GameComplete(playTime, level->HumanNeedHelp(), level->HumanNeedHelp(), {});
}

} // namespace Tarnwick::Game
