#include "net/LogManager.h"

#include "engine/core/Log.h"

namespace VantorNetWork {
namespace {
LogManager::LevelSink& Sink() {
    static LogManager::LevelSink sink;
    return sink;
}
} // namespace

void LogManager::LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                          const std::string& where) {
    LevelEvent e{level, difficulty, duration, status, where};
    if (Sink()) {
        Sink()(e);
        return;
    }
    engine::Log::Info(engine::Str("play event: level ", level, " ", engine::EnumName(difficulty), " ", duration, "s ",
                                  engine::EnumName(status), " ", where));
}

void LogManager::SetLevelSink(LevelSink sink) { Sink() = std::move(sink); }

} // namespace VantorNetWork
