/*
 * Adds a minimum of one second to the shared challenge rules, applied on load because
 * LevelChallenge::Awake calls Validate virtually.
 */
#include "game/LevelHurryUp.h"

#include "engine/core/Log.h"

namespace Tarnwick::Game {

ENGINE_REGISTER_COMPONENT(LevelHurryUp, LevelChallenge);
void LevelHurryUp::Reflect(engine::TypeBuilder<LevelHurryUp>& t) {
    t.Field("limitTime", &LevelHurryUp::limitTime);
}

std::vector<std::string> LevelHurryUp::Validate() {
    // Base changes come first in the list; a limit of 0.4 then becomes 1.
    std::vector<std::string> changes = LevelChallenge::Validate();
    if (limitTime < 1.0f) {
        changes.push_back(engine::Str("limitTime raised from ", limitTime, " to 1"));
        limitTime = 1.0f;
    }
    return changes;
}

} // namespace Tarnwick::Game
