/*
 * Holds the configuration in force in a process-wide cache backed by one stored preference. Config
 * fills the cache on demand, from the preference or else with an empty value, and OnData replaces
 * both once an answer has parsed.
 */
#include "net/RemoteConfigManager.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

namespace VantorNetWork {
namespace {

std::optional<RemoteConfigData>& Cached() {
    static std::optional<RemoteConfigData> cached;
    return cached;
}

// Applies only when there is no data block at all; a block that lacks the member gives the
// struct's default of 3 instead of 5.
constexpr int fallbackRatePace = 5;

} // namespace

const RemoteConfigData& RemoteConfigManager::Config() {
    if (Cached()) return *Cached();
    if (engine::Prefs::HasKey(REMOTE_CONFIG_KEY)) {
        RemoteConfigData stored;
        std::string error;
        if (RemoteConfigData::Parse(engine::Prefs::GetString(REMOTE_CONFIG_KEY), stored, &error)) {
            Cached() = std::move(stored);
            return *Cached();
        }
        engine::Log::Warning(std::string("stored remote configuration: ") + error + "; using an empty one");
    }
    // Also stores the empty value, replacing text that could not be read, so the warning is not
    // repeated on the next start.
    SetConfig(RemoteConfigData{});
    return *Cached();
}

void RemoteConfigManager::SetConfig(const RemoteConfigData& value) {
    Cached() = value;
    engine::Prefs::SetString(REMOTE_CONFIG_KEY, value.ToJson().dump());
}

// Ends the life of the object that Config() returned, so references to it must not be kept across
// this call.
void RemoteConfigManager::ForgetCache() { Cached().reset(); }

int RemoteConfigManager::LevelRateGame() {
    const auto& c = Config();
    return c.data ? c.data->adr_LevelRateGame : fallbackRatePace;
}

int RemoteConfigManager::StepLevelRateGame() {
    const auto& c = Config();
    return c.data ? c.data->adr_StepLevelRateGame : fallbackRatePace;
}

bool CSRemoteConfig::OnData(const std::string& json) {
    std::string error;
    RemoteConfigData parsed;
    if (!RemoteConfigData::Parse(json, parsed, &error)) {
        engine::Log::Warning("remote configuration answer refused: " + error +
                             "; the last one stays in force");
        return false;
    }
    remoteConfigData = parsed;
    RemoteConfigManager::SetConfig(remoteConfigData);
    return true;
}

} // namespace VantorNetWork
