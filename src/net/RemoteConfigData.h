#pragma once
// The remote configuration as the remote API server answers it.
#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace VantorNetWork {

struct DataRemote {
    std::string adr_NameGamePush;
    std::string adr_urlLinkGamePush;
    std::string adr_urlLinkIconGamePush;
    int coinAddPush = 0;
    int adr_LevelRateGame = 3;
    int adr_StepLevelRateGame = 3;
};

struct RemoteConfigData {
    std::string code;
    std::string msg;
    std::optional<DataRemote> data;

    engine::Json ToJson() const;
    /// Reads an answer; members missing from it keep their defaults. False (and why) when the text is
    /// not a JSON object, or a member has the wrong type or an out-of-range value: such an answer
    /// changes nothing.
    static bool Parse(const std::string& text, RemoteConfigData& out, std::string* error);
};

} // namespace VantorNetWork
