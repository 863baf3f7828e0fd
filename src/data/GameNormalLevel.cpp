/*
 * Keeps one level's results and moves them to and from JSON; the name comes from the default data
 * alone.
 */
#include "data/GameNormalLevel.h"

#include <algorithm>

#include "data/DataValue.h"
#include "data/DisplayName.h"

namespace Tarnwick::Data {

std::string GameNormalLevel::LevelName() const { return DisplayName::Of(name, "Level"); }

void GameNormalLevel::SetStar(int value) { star = std::clamp(value, 0, 3); }

// With 0.0f as the first argument, std::max also turns a NaN into 0, since a comparison with NaN
// is false.
void GameNormalLevel::SetTime(float value) { time = std::max(0.0f, value); }

void GameNormalLevel::SetRopeDistance(float value) { ropeDistance = std::max(0.0f, value); }

// Only null is checked here; the chapter passes nothing but JSON objects.
void GameNormalLevel::SetDefaultData(const engine::Json* dic) {
    if (!dic) return;
    DataValue::ReadString(*dic, _key_name, name);
    DataValue::ReadInt(*dic, _key_star, star);
    DataValue::ReadFloat(*dic, _key_time, time);
    DataValue::ReadFloat(*dic, _key_rope_distance, ropeDistance);
}

// The name is left out because the chapter has already used it to find this level.
void GameNormalLevel::SetUserData(const engine::Json* dic) {
    if (!dic) return;
    DataValue::ReadInt(*dic, _key_star, star);
    DataValue::ReadFloat(*dic, _key_time, time);
    DataValue::ReadFloat(*dic, _key_rope_distance, ropeDistance);
}

engine::Json GameNormalLevel::ToDictionary() const {
    engine::Json dic = engine::Json::object();
    dic[_key_name] = name;
    dic[_key_star] = star;
    dic[_key_time] = DataValue::FloatJson(time);
    dic[_key_rope_distance] = DataValue::FloatJson(ropeDistance);
    return dic;
}

} // namespace Tarnwick::Data
