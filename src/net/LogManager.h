#pragma once
// The one entry point for play events: each becomes a typed message posted to the telemetry server.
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
    /// Coins earned (source) or spent (sink); an amount of 0 sends nothing.
    static void LogResource(FlowType flowType, const std::string& itemType, const std::string& currency,
                            int amount, int level);
    static void LogAds(AdsType type, const std::string& adWhere, int level);

    /// The story's selected level index, the level most events report; 0 without progress.
    static int StoryLevelSelect();
    /// The selected story level counted from 1; 0 without progress.
    static int StoryLevelNumber();

    using LevelSink = std::function<void(const LevelEvent&)>;
    /// Sends level events here instead of the telemetry client (tests); an empty sink restores it.
    static void SetLevelSink(LevelSink sink);
};

} // namespace VantorNetWork
