/*
 * Takes a snapshot of the level in play and turns it into JSON. Read finds the mode by trying
 * casts on the single GameControl instance; with no instance, no matching mode or no level, it
 * returns the defaults, loaded still false. ReadCommon fills what the modes share, and
 * ReadChallenge builds on it for the three challenge modes before Read adds each one's own limit
 * or part numbers. ToJson works from the stored fields, so it can run after the level has gone.
 */
#include "game/LevelReport.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "game/GameControlHardest.h"
#include "game/GameControlHurryUp.h"
#include "game/GameControlLimit.h"
#include "game/GameControlNormal.h"
#include "game/LevelHardest.h"
#include "game/LevelHurryUp.h"
#include "game/LevelLimit.h"
#include "game/LevelNormal.h"
#include "game/human/HumanManager.h"
#include "game/rope/RopeControl.h"

namespace Tarnwick::Game {

namespace {

// What every mode reports alike: the end, the people, the clock and the rope.
void ReadCommon(const GameControl& control, LevelReport& r) {
    r.loaded = true;
    r.mode = control.GameMode();
    // An End state seen while a level is still loading does not count, so ended, and won with it,
    // stay false until loading is over.
    r.ended = control.State() == GameState::End && !control.IsLoadingLevel();
    const auto status = control.GetPassLevelStatus();
    r.won = r.ended && (status == VantorNetWork::PassLevelStatus::Pass ||
                        status == VantorNetWork::PassLevelStatus::Repass);
    // Without a people manager the three counts keep their default of 0.
    if (Human::HumanManager* people = control.GetHumanManager()) {
        r.saved = people->HumanSafe();
        r.dead = people->HumanDie();
        r.people = people->HumanCount();
    }
    r.time = control.PlayTime();
    if (DrawRope::RopeControl* rope = control.GetRopeControl()) r.rope = rope->RopeDistance();
}

// A challenge is won with three stars once enough people are saved.
template <typename Level>
void ReadChallenge(const GameControl& control, Level* level, LevelReport& r) {
    ReadCommon(control, r);
    r.level = level->gameObject()->name();
    // A challenge has a single goal, so a goal of 4 is reported as 4, 4, 4 and the JSON array
    // keeps its three entries.
    r.needed1 = r.needed2 = r.needed3 = level->HumanNeedHelp();
    r.stars = r.won ? 3 : 0;
}

} // namespace

LevelReport LevelReport::Read() {
    LevelReport r;
    GameControl* any = GameControl::Instance();
    if (auto* control = dynamic_cast<GameControlNormal*>(any)) {
        LevelNormal* level = control->Level();
        if (!level) return r;
        // Must come before the stars: they depend on won and saved, which ReadCommon fills in.
        ReadCommon(*control, r);
        r.level = level->gameObject()->name();
        r.stars = r.won ? level->GetStar(r.saved) : 0;
        r.needed1 = level->HumanNeedHelp_1();
        r.needed2 = level->HumanNeedHelp_2();
        r.needed3 = level->HumanNeedHelp_3();
    } else if (auto* hurry = dynamic_cast<GameControlHurryUp*>(any)) {
        if (!hurry->Level()) return r;
        ReadChallenge(*hurry, hurry->Level(), r);
        r.limitTime = hurry->Level()->LimitTime();
    } else if (auto* limit = dynamic_cast<GameControlLimit*>(any)) {
        if (!limit->Level()) return r;
        ReadChallenge(*limit, limit->Level(), r);
        r.limitRope = limit->Level()->LimitDistance();
    } else if (auto* hardest = dynamic_cast<GameControlHardest*>(any)) {
        if (!hardest->Level()) return r;
        ReadChallenge(*hardest, hardest->Level(), r);
        r.part = hardest->Level()->PartIndex();
        r.parts = hardest->Level()->PartCount();
    }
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
    // Adding 0.5 before the cast cuts off the fraction rounds to the nearest hundredth: 3.456
    // becomes 346.1, then 346, then 3.46.
    j["rope"] = static_cast<double>(static_cast<long long>(rope * 100.0f + 0.5f)) / 100.0;
    // The normal mode goes unnamed, as does the empty mode of a report that found no level.
    if (!mode.empty() && mode != GameControlNormal::_game_mode) j["mode"] = mode;
    auto hundredths = [](float v) {
        return static_cast<double>(static_cast<long long>(v * 100.0f + 0.5f)) / 100.0;
    };
    // The default of -1 means no limit, so the key is left out; a limit of 0 is left out too.
    if (limitTime > 0.0f) j["limit_time"] = hundredths(limitTime);
    if (limitRope > 0.0f) j["limit_rope"] = hundredths(limitRope);
    // The comma joins both assignments under the one condition, so the two keys appear together or
    // not at all.
    if (parts > 1) j["parts"] = parts, j["part"] = part;
    return j.dump();
}

} // namespace Tarnwick::Game
