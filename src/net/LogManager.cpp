/*
 * Turns play events into typed messages and sends them through NetManager, which decides whether
 * they are queued. Level events can be diverted to a sink instead. The two story helpers read the
 * current level from the game data for callers to pass in.
 */
#include "net/LogManager.h"

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "net/CSMessage.h"
#include <cctype>

namespace VantorNetWork {
namespace {
LogManager::LevelSink& Sink() {
    static LogManager::LevelSink sink;
    return sink;
}
// Member names are sent in lower case; they are plain ASCII.
std::string AsciiLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void LogManager::LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                          const std::string& where) {
    LevelEvent e{level, difficulty, duration, status, where};
    // With a sink set the event ends here, with its enums unconverted and without the collection
    // switch being asked.
    if (Sink()) {
        Sink()(e);
        return;
    }
    CSLevelLog m;
    m.level = level;
    m.difficulty = AsciiLower(engine::EnumName(difficulty));
    m.duration = duration;
    m.status = AsciiLower(engine::EnumName(status));
    m.where = where;
    m.Send();
}

void LogManager::LogResource(FlowType flowType, const std::string& itemType, const std::string& currency,
                             int amount, int level) {
    if (amount == 0) return;
    CSResourceLog m;
    // The enum name keeps its case here and in LogAds, unlike the difficulty and status in
    // LogLevel.
    m.flowType = engine::EnumName(flowType);
    m.itemType = AsciiLower(itemType);
    m.itemId = "";
    m.currency = currency;
    m.amount = amount;
    m.level = level;
    m.Send();
}

void LogManager::LogAds(AdsType type, const std::string& adWhere, int level) {
    CSAdLog m;
    m.type = engine::EnumName(type);
    m.adWhere = adWhere;
    m.level = level;
    m.Send();
}

int LogManager::StoryLevelSelect() {
    const Tarnwick::Data::GameData* data = Tarnwick::Data::GameData::Instance();
    // Without game data this gives 0, the same as the first level's index.
    return data ? data->GameNormal().LevelSelect() : 0;
}

int LogManager::StoryLevelNumber() {
    // Index 0 becomes 1, which leaves 0 free to mean that there is no game data.
    return Tarnwick::Data::GameData::Instance() ? StoryLevelSelect() + 1 : 0;
}

void LogManager::SetLevelSink(LevelSink sink) { Sink() = std::move(sink); }

} // namespace VantorNetWork
