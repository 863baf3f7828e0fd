/*
 * Adds a minimum rope length of one unit to the shared challenge rules, applied on load because
 * LevelChallenge::Awake calls Validate virtually.
 */
#include "game/LevelLimit.h"

#include "engine/core/Log.h"

namespace Tarnwick::Game {

ENGINE_REGISTER_COMPONENT(LevelLimit, LevelChallenge);
void LevelLimit::Reflect(engine::TypeBuilder<LevelLimit>& t) {
    t.Field("limitDistance", &LevelLimit::limitDistance);
}

std::vector<std::string> LevelLimit::Validate() {
    // Keeps the base corrections in the list; a limit of 0.5 then becomes 1.
    std::vector<std::string> changes = LevelChallenge::Validate();
    if (limitDistance < 1.0f) {
        changes.push_back(engine::Str("limitDistance raised from ", limitDistance, " to 1"));
        limitDistance = 1.0f;
    }
    return changes;
}

} // namespace Tarnwick::Game
