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
    s.loadedFrom = file;
    s.values = Json::object();
    if (!Files::Exists(file)) return s.values;
    std::string text, error;
    if (!Files::ReadText(file, text, &error)) {
        Log::Warning("Prefs: " + error);
        return s.values;
    }
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_object())
        s.values = std::move(parsed);
    else
        Log::Warning("Prefs: " + file + " holds no JSON object; starting with no preferences");
    return s.values;
}

// Caller holds the lock.
bool WriteLocked() {
    std::string error;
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
    if (Values().erase(key) > 0) WriteLocked();
}

void Prefs::DeleteAll() {
    std::lock_guard lock(S().mutex);
    Values() = Json::object();
    WriteLocked();
}

bool Prefs::Save() {
    std::lock_guard lock(S().mutex);
    return WriteLocked();
}

void Prefs::Reload() {
    std::lock_guard lock(S().mutex);
    S().loadedFrom.clear();
    S().values = Json::object();
}

} // namespace engine
