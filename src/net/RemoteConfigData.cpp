/*
 * Converts the remote configuration to and from JSON text. Parse checks the outer object, then the
 * optional data block member by member through Str and Int, and fills a local value that reaches
 * the caller only if everything passed. ToJson writes the same member names, so stored text can be
 * read back by Parse.
 */
#include "net/RemoteConfigData.h"

namespace VantorNetWork {
namespace {

// True means "nothing wrong", not "found": a missing or null member leaves out as it was, which is
// how defaults survive.
bool Str(const engine::Json& j, const char* key, std::string& out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) {
        if (error) *error = std::string("\"") + key + "\" is not a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool Int(const engine::Json& j, const char* key, int lo, int hi, int& out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    // The range is checked as long long before narrowing to int, so 5000000000 is refused instead
    // of being cut to some other number. Fractions and quoted numbers fail the first test.
    if (!it->is_number_integer() || it->get<long long>() < lo || it->get<long long>() > hi) {
        if (error)
            *error = std::string("\"") + key + "\" is not a whole number in [" + std::to_string(lo) + ", " +
                     std::to_string(hi) + "]";
        return false;
    }
    out = it->get<int>();
    return true;
}

} // namespace

engine::Json RemoteConfigData::ToJson() const {
    engine::Json j = engine::Json::object();
    j["code"] = code;
    j["msg"] = msg;
    if (data) {
        engine::Json d = engine::Json::object();
        d["adr_NameGamePush"] = data->adr_NameGamePush;
        d["adr_urlLinkGamePush"] = data->adr_urlLinkGamePush;
        d["adr_urlLinkIconGamePush"] = data->adr_urlLinkIconGamePush;
        d["coinAddPush"] = data->coinAddPush;
        d["adr_LevelRateGame"] = data->adr_LevelRateGame;
        d["adr_StepLevelRateGame"] = data->adr_StepLevelRateGame;
        j["data"] = std::move(d);
    } else {
        // Written as an explicit null, which Parse reads back as no data block.
        j["data"] = nullptr;
    }
    return j;
}

bool RemoteConfigData::Parse(const std::string& text, RemoteConfigData& out, std::string* error) {
    engine::Json j = engine::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    RemoteConfigData r;
    // The || stops at the first bad member, so error describes that one.
    if (!Str(j, "code", r.code, error) || !Str(j, "msg", r.msg, error)) return false;
    if (auto it = j.find("data"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) {
            if (error) *error = "\"data\" is not an object";
            return false;
        }
        // Starts from the struct's defaults: a block holding only coinAddPush 50 still gives 3 for
        // both rating values.
        DataRemote d;
        // Coin rewards and rating paces far outside these would be a server fault, not a setting.
        if (!Str(*it, "adr_NameGamePush", d.adr_NameGamePush, error) ||
            !Str(*it, "adr_urlLinkGamePush", d.adr_urlLinkGamePush, error) ||
            !Str(*it, "adr_urlLinkIconGamePush", d.adr_urlLinkIconGamePush, error) ||
            !Int(*it, "coinAddPush", 0, 1000000, d.coinAddPush, error) ||
            !Int(*it, "adr_LevelRateGame", -1000, 1000, d.adr_LevelRateGame, error) ||
            !Int(*it, "adr_StepLevelRateGame", -1000, 1000, d.adr_StepLevelRateGame, error))
            return false;
        r.data = d;
    }
    // The only write to out, so each earlier return leaves the caller's value untouched.
    out = std::move(r);
    return true;
}

} // namespace VantorNetWork
