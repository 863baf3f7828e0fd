/*
 * Keeps the preferences as one JSON object in memory, loaded from the file on first access and
 * written back whole after a change. Each public method takes the store's lock and goes through
 * Values, which reloads when the data directory's file is no longer the one in memory. Values and
 * WriteLocked take no lock themselves, as the mutex is not recursive.
 */
#include "engine/platform/Prefs.h"

#include <limits>
#include <mutex>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

struct Store {
    std::mutex mutex;
    Json values = Json::object();
    std::string loadedFrom; // the file the values belong to; empty when nothing is loaded
    bool keepFile = false;  // a damaged file that could not be moved aside: never written over
};

Store& S() {
    static Store store;
    return store;
}

// Caller holds the lock.
Json& Values() {
    Store& s = S();
    std::string file = Paths::DataFile(Prefs::fileName);
    if (s.loadedFrom == file) return s.values;
    // Set before reading, so a missing or damaged file is dealt with once and not again at each
    // access.
    s.loadedFrom = file;
    s.values = Json::object();
    s.keepFile = false;
    if (!Files::Exists(file)) return s.values;
    std::string text, error;
    // A file that holds something unusable is kept aside, so the next change does not overwrite it.
    auto keep = [&](const std::string& why, const char* tag) {
        std::string keptAs, moveError;
        if (Files::KeepAside(file, tag, &keptAs, &moveError))
            Log::Error("Prefs: " + file + " " + why + "; kept as " + keptAs +
                       ", starting with no preferences");
        else {
            Log::Error("Prefs: " + file + " " + why + " and cannot be kept aside (" + moveError +
                       "); changes are not saved in this run");
            s.keepFile = true;
        }
    };
    if (!Files::ReadText(file, text, &error)) {
        keep("cannot be read (" + error + ")", "unreadable");
        return s.values;
    }
    // A file of nothing but white space counts as no preferences, not as damage.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return s.values;
    std::optional<Json> parsed = ParseJson(text, &error);
    if (parsed && parsed->is_object())
        s.values = std::move(*parsed);
    else
        keep(parsed ? "holds no JSON object" : "is not JSON (" + error + ")", "damaged");
    return s.values;
}

// Caller holds the lock.
bool WriteLocked() {
    Values(); // loads, and learns whether the file must be kept
    // The change still holds in memory, so later reads see it until a reload.
    if (S().keepFile) return false;
    std::string error;
    // With the replace handler, invalid UTF-8 in a stored string becomes the replacement
    // character; the default handler would throw.
    if (!Files::WriteAtomic(Paths::DataFile(Prefs::fileName),
                            Values().dump(-1, ' ', false, Json::error_handler_t::replace), &error)) {
        Log::Error("Prefs: " + error);
        return false;
    }
    return true;
}

} // namespace

bool Prefs::HasKey(const std::string& key) {
    std::lock_guard lock(S().mutex);
    return Values().contains(key);
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(S().mutex);
    const Json& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_number_integer()) return defaultValue;
    long long n = it->get<long long>();
    // A stored 5000000000 gives the default instead of a truncated number.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(n);
}

void Prefs::SetInt(const std::string& key, int value) {
    std::lock_guard lock(S().mutex);
    Values()[key] = value;
    WriteLocked();
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(S().mutex);
    const Json& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(S().mutex);
    Values()[key] = value;
    WriteLocked();
}

void Prefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(S().mutex);
    // Deleting a key that is not there leaves the file untouched.
    if (Values().erase(key) > 0) WriteLocked();
}

void Prefs::DeleteAll() {
    std::lock_guard lock(S().mutex);
    // Values runs first, so an unusable file is still moved aside before the empty object is
    // written.
    Values() = Json::object();
    WriteLocked();
}

bool Prefs::Save() {
    std::lock_guard lock(S().mutex);
    return WriteLocked();
}

void Prefs::Reload() {
    std::lock_guard lock(S().mutex);
    // An empty name matches no file, so the next Values call reads again and also decides keepFile
    // afresh.
    S().loadedFrom.clear();
    S().values = Json::object();
}

} // namespace engine
