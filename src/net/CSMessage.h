#pragma once
// Messages of the telemetry client and their JSON bodies (members in a fixed order, base field first).
#include <cstdint>
#include <string>

#include "engine/core/Json.h"

namespace VantorNetWork {

/// Milliseconds from 1970-01-01 00:00 to the device's local date and time now (the local clock, not UTC).
std::int64_t LocalClockMilliseconds();

class CSMessage {
public:
    CSMessage();
    virtual ~CSMessage() = default;
    /// The event name; empty for messages that are not play events.
    virtual std::string GetEvent() const = 0;
    virtual engine::Json ToJson() const = 0;
    /// The type's name, for the log.
    virtual std::string TypeName() const = 0;

    /// Posts to the telemetry server (the flag has no effect; every message is queued alike).
    void Send(bool isImportant = false) const;
    /// Posts to url, with the access key when isRequiredHeader.
    void Send(const std::string& url, bool isRequiredHeader) const;

    std::int64_t clientTime = 0;

protected:
    engine::Json Base() const;
};

/// Shared tail of the three play messages, copied from the net manager when they are built.
struct ClientFacts {
    std::string country, version, platform;
    ClientFacts();
    void AppendTo(engine::Json& j) const;
};

class CSLevelLog : public CSMessage {
public:
    std::string GetEvent() const override { return "cs_level_log"; }
    std::string TypeName() const override { return "CSLevelLog"; }
    engine::Json ToJson() const override;
    int level = 0;
    std::string difficulty, status, where;
    int duration = 0;
    ClientFacts facts;
};

class CSResourceLog : public CSMessage {
public:
    std::string GetEvent() const override { return "cs_resource_log"; }
    std::string TypeName() const override { return "CSResourceLog"; }
    engine::Json ToJson() const override;
    std::string flowType, itemType, itemId, currency;
    int amount = 0;
    int level = 0;
    ClientFacts facts;
};

class CSAdLog : public CSMessage {
public:
    std::string GetEvent() const override { return "cs_ad_log"; }
    std::string TypeName() const override { return "CSAdLog"; }
    engine::Json ToJson() const override;
    std::string sessionId, type, adId, adSource, adName, adWhere;
    int level = 0;
    ClientFacts facts;
};

/// Registration of the player with the remote API server.
class CSNotifyUser : public CSMessage {
public:
    std::string GetEvent() const override { return ""; }
    std::string TypeName() const override { return "CSNotifyUser"; }
    engine::Json ToJson() const override;
    std::string request_id, player_id, player_name, version, platform, country, timezone;
};

} // namespace VantorNetWork
