#pragma once
// One story level: its name and the player's best stars, time and rope length.
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Json.h"

namespace Tarnwick::Data {

class GameNormalLevel {
public:
    static constexpr const char* _key_name = "Name";
    static constexpr const char* _key_star = "Star";
    static constexpr const char* _key_time = "Time";
    static constexpr const char* _key_rope_distance = "RopeDistance";

    const std::string& Name() const { return name; }
    /// The name for display: underscores as spaces, upper case, the word LEVEL in the current language.
    std::string LevelName() const;

    int Star() const { return star; }
    /// Clamped to 0..3.
    void SetStar(int value);
    float Time() const { return time; }
    /// Stores max(0, value).
    void SetTime(float value);
    float RopeDistance() const { return ropeDistance; }
    void SetRopeDistance(float value);

    /// Reads "Name", "Star", "Time" and "RopeDistance"; none (null) is ignored.
    void SetDefaultData(const engine::Json* dic);
    /// Reads the player's "Star", "Time" and "RopeDistance" (not "Name"); none is ignored.
    void SetUserData(const engine::Json* dic);
    engine::Json ToDictionary() const;

    /// Levels compare by name.
    bool operator==(const GameNormalLevel& other) const { return name == other.name; }

private:
    std::string name;
    int star = 0;
    float time = std::numeric_limits<float>::max();
    float ropeDistance = std::numeric_limits<float>::max();
};

} // namespace Tarnwick::Data

template <>
struct std::hash<Tarnwick::Data::GameNormalLevel> {
    size_t operator()(const Tarnwick::Data::GameNormalLevel& l) const {
        return std::hash<std::string>()(l.Name());
    }
};
