/*
 * Builds the telemetry messages and turns them into JSON. Constructing a message stamps it with
 * the local clock, and the three play messages also copy the client facts then; the caller fills
 * the remaining fields and calls Send. NetManager calls ToJson during that Send, so later changes
 * to the fields do not reach the queued body.
 */
#include "net/CSMessage.h"

#include <chrono>
#include <ctime>

#include "net/NetManager.h"

namespace VantorNetWork {

std::int64_t LocalClockMilliseconds() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::int64_t utcMs = duration_cast<milliseconds>(now.time_since_epoch()).count();
    std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    // tm_gmtoff is the offset from UTC in seconds, summer time included. At UTC+2 it is 7200, so
    // 7,200,000 ms are added and 12:00 UTC is reported as 14:00.
    return utcMs + static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

CSMessage::CSMessage() : clientTime(LocalClockMilliseconds()) {}

void CSMessage::Send(bool) const { NetManager::Instance().Send(*this); }

void CSMessage::Send(const std::string& url, bool isRequiredHeader) const {
    NetManager::Instance().Send(url, isRequiredHeader, *this);
}

engine::Json CSMessage::Base() const {
    engine::Json j = engine::Json::object();
    j["clientTime"] = clientTime;
    return j;
}

ClientFacts::ClientFacts() {
    // NetManager::Start sets these values, so a play message built before it carries what the
    // manager held until then.
    const NetManager& m = NetManager::Instance();
    country = m.country;
    version = m.version;
    platform = m.platform;
}

void ClientFacts::AppendTo(engine::Json& j) const {
    j["country"] = country;
    j["version"] = version;
    j["platform"] = platform;
}

engine::Json CSLevelLog::ToJson() const {
    engine::Json j = Base();
    j["level"] = level;
    j["difficulty"] = difficulty;
    j["duration"] = duration;
    j["status"] = status;
    j["where"] = where;
    facts.AppendTo(j);
    return j;
}

engine::Json CSResourceLog::ToJson() const {
    engine::Json j = Base();
    j["flowType"] = flowType;
    j["itemType"] = itemType;
    j["itemId"] = itemId;
    j["currency"] = currency;
    j["amount"] = amount;
    j["level"] = level;
    facts.AppendTo(j);
    return j;
}

engine::Json CSAdLog::ToJson() const {
    engine::Json j = Base();
    j["sessionId"] = sessionId;
    j["type"] = type;
    j["adId"] = adId;
    j["adSource"] = adSource;
    j["adName"] = adName;
    j["adWhere"] = adWhere;
    j["level"] = level;
    facts.AppendTo(j);
    return j;
}

// This message has no ClientFacts: the sender fills version, platform and country itself, and a
// field left unset goes out as an empty string.
engine::Json CSNotifyUser::ToJson() const {
    engine::Json j = Base();
    j["request_id"] = request_id;
    j["player_id"] = player_id;
    j["player_name"] = player_name;
    j["version"] = version;
    j["platform"] = platform;
    j["country"] = country;
    j["timezone"] = timezone;
    return j;
}

} // namespace VantorNetWork
