#pragma once
// The one entry point for play events. Until the telemetry client exists, events go to a sink
// (the engine log by default; tests install their own).
#include <functional>
#include <string>

#include "net/PlayEventTypes.h"

namespace VantorNetWork {

struct LevelEvent {
    int level = 0;
    LevelDifficulty difficulty = LevelDifficulty::Normal;
    int duration = 0;
    PassLevelStatus status = PassLevelStatus::None;
    std::string where;
};

class LogManager {
public:
    static void LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                         const std::string& where);
    using LevelSink = std::function<void(const LevelEvent&)>;
    /// Replaces where level events go; an empty sink restores the default.
    static void SetLevelSink(LevelSink sink);
};

} // namespace VantorNetWork
