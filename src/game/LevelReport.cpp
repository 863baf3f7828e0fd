#include "game/LevelReport.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "game/GameControlNormal.h"
#include "game/LevelNormal.h"
#include "game/human/HumanManager.h"
#include "game/rope/RopeControl.h"

namespace Tarnwick::Game {

LevelReport LevelReport::Read() {
    LevelReport r;
    auto* control = dynamic_cast<GameControlNormal*>(GameControl::Instance());
    LevelNormal* level = control ? control->Level() : nullptr;
    if (!level) return r;
    r.loaded = true;
    r.level = level->gameObject()->name();
    r.ended = control->State() == GameState::End && !control->IsLoadingLevel();
    const auto status = control->GetPassLevelStatus();
    r.won = r.ended && (status == VantorNetWork::PassLevelStatus::Pass ||
                        status == VantorNetWork::PassLevelStatus::Repass);
    if (Human::HumanManager* people = control->GetHumanManager()) {
        r.saved = people->HumanSafe();
        r.dead = people->HumanDie();
        r.people = people->HumanCount();
    }
    r.stars = r.won ? level->GetStar(r.saved) : 0;
    r.needed1 = level->HumanNeedHelp_1();
    r.needed2 = level->HumanNeedHelp_2();
    r.needed3 = level->HumanNeedHelp_3();
    r.time = control->PlayTime();
    if (DrawRope::RopeControl* rope = control->GetRopeControl()) r.rope = rope->RopeDistance();
    return r;
}

std::string LevelReport::ToJson() const {
    engine::Json j = engine::Json::object();
    j["level"] = level;
    j["ended"] = ended;
    j["won"] = won;
    j["stars"] = stars;
    j["saved"] = saved;
    j["dead"] = dead;
    j["people"] = people;
    j["needed"] = {needed1, needed2, needed3};
    // Two decimals: enough to compare plays, short enough to read.
    j["time"] = static_cast<double>(static_cast<long long>(time * 100.0f + 0.5f)) / 100.0;
    j["rope"] = static_cast<double>(static_cast<long long>(rope * 100.0f + 0.5f)) / 100.0;
    return j.dump();
}

} // namespace Tarnwick::Game
