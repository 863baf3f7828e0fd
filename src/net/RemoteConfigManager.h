#pragma once
// The remote configuration in force: the last one received, kept in the stored preferences so that it
// stays in force offline; an empty one until a first answer arrives.
#include <string>

#include "net/RemoteConfigData.h"

namespace VantorNetWork {

class RemoteConfigManager {
public:
    static constexpr const char* REMOTE_CONFIG_KEY = "sc_remote_config";

    /// The configuration in force; never none, though its data may be.
    static const RemoteConfigData& Config();
    /// Caches the value and stores its JSON text.
    static void SetConfig(const RemoteConfigData& value);
    /// Forgets the cached value; the next Config() reads the stored preference again (a restart).
    static void ForgetCache();

    /// Values as their readers use them: the data's when there is a data block, else the fallbacks.
    static int LevelRateGame();
    static int StepLevelRateGame();
};

/// Receives one answer of the remote API server.
class CSRemoteConfig {
public:
    /// Parses and puts the answer in force; false (nothing changes) when it does not read.
    bool OnData(const std::string& json);
    RemoteConfigData remoteConfigData;
};

} // namespace VantorNetWork
