/*
 * Reads and holds the addresses, keys and limits of the online services. The first call to Current
 * loads the settings file, lets Parse check it, lays the environment variables over the result and
 * keeps it until SetCurrent or Reset. A missing or refused file leaves the built-in defaults, in
 * which the server addresses are empty.
 */
#include "net/NetConfig.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace VantorNetWork {
namespace {

// An empty optional means that the settings have not been read yet; Reset returns to that state.
std::optional<NetConfig>& Held() {
    static std::optional<NetConfig> config;
    return config;
}

// A missing or null member counts as success and leaves out as it was; a value of another type
// fails and names the key in error.
bool ReadString(const engine::Json& j, const char* key, std::string& out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) {
        if (error) *error = std::string("\"") + key + "\" is not a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

void FromEnv(const char* name, std::string& out) {
    // A variable set to an empty text counts as unset, so it cannot blank out a setting from the
    // file.
    if (const char* v = std::getenv(name); v && *v) out = v;
}

} // namespace

std::string NetConfig::TelemetryUri() const {
    auto it = gameUris.find(packageId);
    return it == gameUris.end() ? std::string() : it->second;
}

bool NetConfig::Parse(const std::string& text, NetConfig& out, std::string* error) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    engine::Json j = engine::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    // Work goes on in a copy of out. Members absent from the text keep the values out had, and a
    // failure halfway leaves out untouched.
    NetConfig c = out;
    if (!ReadString(j, "packageId", c.packageId, error) || !ReadString(j, "apiServer", c.apiServer, error) ||
        !ReadString(j, "accessKey", c.accessKey, error) ||
        !ReadString(j, "environment", c.environment, error) ||
        !ReadString(j, "storeDetailsUrl", c.storeDetailsUrl, error) ||
        !ReadString(j, "groupAppLink", c.groupAppLink, error) ||
        !ReadString(j, "groupWebUrl", c.groupWebUrl, error) ||
        !ReadString(j, "moreGamesServer", c.moreGamesServer, error))
        return false;
    if (auto it = j.find("gameUris"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) {
            if (error) *error = "\"gameUris\" is not an object";
            return false;
        }
        for (auto& [k, v] : it->items()) {
            if (!v.is_string()) {
                if (error) *error = "\"gameUris/" + k + "\" is not a string";
                return false;
            }
            // Entries are merged by package: one already in the table is overwritten and the
            // others stay.
            c.gameUris[k] = v.get<std::string>();
        }
    }
    if (auto it = j.find("requestTimeoutSeconds"); it != j.end()) {
        // Null is refused here and for queueLimit, unlike for the string members. 0 fails and 120
        // passes.
        if (!it->is_number() || it->get<double>() <= 0.0 || it->get<double>() > 120.0) {
            if (error) *error = "\"requestTimeoutSeconds\" is not a number of seconds in (0, 120]";
            return false;
        }
        c.requestTimeoutSeconds = it->get<float>();
    }
    if (auto it = j.find("queueLimit"); it != j.end()) {
        // The range is tested as long long before the value is narrowed to int. A number written
        // as 200.0 is not an integer to the parser and is refused.
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 100000) {
            if (error) *error = "\"queueLimit\" is not a whole number in [0, 100000]";
            return false;
        }
        c.queueLimit = it->get<int>();
    }
    if (c.environment != "RELEASED" && c.environment != "DEV") {
        if (error) *error = "\"environment\" is neither RELEASED nor DEV";
        return false;
    }
    out = std::move(c);
    return true;
}

void NetConfig::ApplyEnvironment() {
    FromEnv("LIFELINE_API_SERVER", apiServer);
    FromEnv("LIFELINE_ACCESS_KEY", accessKey);
    FromEnv("LIFELINE_ENVIRONMENT", environment);
    FromEnv("LIFELINE_STORE_URL", storeDetailsUrl);
    FromEnv("LIFELINE_MORE_GAMES_SERVER", moreGamesServer);
    std::string telemetry;
    FromEnv("LIFELINE_TELEMETRY_URI", telemetry);
    // Stored under the current packageId, because TelemetryUri looks it up by that key; addresses
    // of other packages stay.
    if (!telemetry.empty()) gameUris[packageId] = telemetry;
}

const NetConfig& NetConfig::Current() {
    if (!Held()) {
        NetConfig c;
        std::string error;
        auto text = engine::Resources::Load<engine::TextAsset>("data/online", &error);
        if (!text) {
            engine::Log::Warning("online settings: " + error + "; staying offline");
        } else if (!Parse(text->text(), c, &error)) {
            engine::Log::Error("online settings data/online.json: " + error + "; staying offline");
            c = NetConfig{};
        }
        // Runs after the file has been read or given up, so the variables win over it and can
        // supply addresses even when there is no usable file.
        c.ApplyEnvironment();
        Held() = std::move(c);
    }
    return *Held();
}

void NetConfig::SetCurrent(const NetConfig& config) { Held() = config; }
// References returned by Current() point into the held value and do not survive this call.
void NetConfig::Reset() { Held().reset(); }

std::string RedactUrl(const std::string& url) {
    auto q = url.find('?');
    if (q == std::string::npos) return url;
    std::string out = url.substr(0, q + 1);
    size_t i = q + 1;
    // Walks the query one parameter at a time: "?id=7&key=a=b" becomes "?id=***&key=***", since
    // the cut is at the first '='. A part without '=' is copied as it is. The bound includes
    // url.size() so that an empty part after a final '&' still ends the loop normally.
    while (i <= url.size()) {
        size_t amp = url.find('&', i);
        if (amp == std::string::npos) amp = url.size();
        std::string pair = url.substr(i, amp - i);
        size_t eq = pair.find('=');
        out += (eq == std::string::npos) ? pair : pair.substr(0, eq + 1) + "***";
        if (amp < url.size()) out += '&';
        i = amp + 1;
    }
    return out;
}

} // namespace VantorNetWork
