#pragma once
// Stored preferences: string and integer values by key, kept in a JSON file in the data directory.
#include <string>

namespace engine {

/// Every change is written at once (atomically), so a crash never loses or corrupts a preference.
/// Values live in "prefs.json" of the current data directory; changing the data directory
/// (tests, --data-dir) makes the next access read that directory's file.
class Prefs {
public:
    static constexpr const char* fileName = "prefs.json";

    static bool HasKey(const std::string& key);
    /// The integer stored under key, or defaultValue when there is none (or the value is not an integer).
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    /// The string stored under key, or defaultValue when there is none (or the value is not a string).
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// Writes the values now; false (and the error logged) when the file cannot be written.
    static bool Save();
    /// Forgets the values in memory; the next access reads the file again (a restart, in tests).
    static void Reload();
};

} // namespace engine
