/*
 * Holds one chapter's levels in play order: the default data creates them, and the player's data
 * then overwrites the results of levels that already exist, so the level count stays as the
 * defaults set it.
 */
#include "data/GameNormalChapter.h"

#include "data/DataValue.h"
#include "data/DisplayName.h"

namespace Tarnwick::Data {

std::string GameNormalChapter::ChapterName() const { return DisplayName::Of(name, "Chapter"); }

// Stars of 3, 1, 0, 2 give 4, because the loop stops at the first level without a star.
int GameNormalChapter::TotalStar() const {
    int total = 0;
    for (const GameNormalLevel& level : levels) {
        if (level.Star() == 0) break;
        total += level.Star();
    }
    return total;
}

GameNormalLevel* GameNormalChapter::operator[](int index) {
    return index >= 0 && index < Count() ? &levels[static_cast<size_t>(index)] : nullptr;
}

const GameNormalLevel* GameNormalChapter::operator[](int index) const {
    return index >= 0 && index < Count() ? &levels[static_cast<size_t>(index)] : nullptr;
}

void GameNormalChapter::SetDefaultData(const engine::Json* dic) {
    if (!dic || !dic->is_object()) return;
    // The name is read before the level list is checked, so a chapter without levels still gets
    // its name and has a Count of 0.
    DataValue::ReadString(*dic, _key_name, name);
    auto it = dic->find(_key_levels);
    if (it == dic->end() || !it->is_array()) return;
    for (const engine::Json& element : *it) {
        if (!element.is_object()) continue;
        GameNormalLevel level;
        level.SetDefaultData(&element);
        levels.push_back(std::move(level));
    }
}

// Matching by name rather than position lets the default data reorder or insert levels without
// moving results to another level. An entry with an unknown name is skipped.
void GameNormalChapter::SetUserData(const engine::Json* dic) {
    if (!dic || !dic->is_object()) return;
    auto it = dic->find(_key_levels);
    if (it == dic->end() || !it->is_array()) return;
    for (const engine::Json& element : *it) {
        if (!element.is_object() || !element.contains(GameNormalLevel::_key_name)) continue;
        std::string levelName;
        if (!DataValue::ReadString(element, GameNormalLevel::_key_name, levelName)) continue;
        if (GameNormalLevel* level = Levels_GetLevel(levelName)) level->SetUserData(&element);
    }
}

engine::Json GameNormalChapter::ToDictionary() const {
    engine::Json dic = engine::Json::object();
    dic[_key_name] = name;
    engine::Json list = engine::Json::array();
    for (const GameNormalLevel& level : levels) list.push_back(level.ToDictionary());
    dic[_key_levels] = std::move(list);
    return dic;
}

// The pointer refers into levels, so it may be invalid once SetDefaultData adds more.
GameNormalLevel* GameNormalChapter::Levels_GetLevel(const std::string& levelName) {
    for (GameNormalLevel& level : levels)
        if (level.Name() == levelName) return &level;
    return nullptr;
}

} // namespace Tarnwick::Data
