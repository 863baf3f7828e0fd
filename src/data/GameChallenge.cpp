/*
 * Tracks progress through an ordered level list with two indexes. SetDefaultData has to run first,
 * because it builds the list that SetUserData then clamps the player's stored indexes against. The
 * methods that move an index raise isChange, which tells the owner there is something to save, and
 * ToDictionary produces what is saved.
 */
#include "data/GameChallenge.h"

#include <algorithm>

#include "data/DataValue.h"
#include "data/DisplayName.h"
#include "engine/core/Prefab.h"
#include "tool/Format.h"

namespace Tarnwick::Data {

void GameChallenge::SetNewUnlock(bool value) {
    newUnlock = value;
    isChange = true;
}

std::string GameChallenge::operator[](int index) const {
    return index >= 0 && index < Count() ? levels[static_cast<size_t>(index)] : std::string();
}

void GameChallenge::ReadValues(const engine::Json& dic) {
    DataValue::ReadBool(dic, _key_new_unlock, newUnlock);
    DataValue::ReadInt(dic, _key_level_current, levelCurrent);
    DataValue::ReadInt(dic, _key_level_select, levelSelect);
}

void GameChallenge::ClampIndexes() {
    // Lower bound first, so an empty challenge settles on a selection of -1.
    levelCurrent = std::min(std::max(levelCurrent, 0), Count());
    // The two limits differ: with five levels, a stored 9 in both gives a current of 5, meaning
    // all finished, and a selection of 4, the last level.
    levelSelect = std::min(std::max(levelSelect, 0), Count() - 1);
}

void GameChallenge::SetDefaultData(const engine::Json* dic) {
    if (!dic || !dic->is_object()) {
        // Without default data the challenge has no levels, but its indexes still settle on them.
        ClampIndexes();
        return;
    }
    // Defaults count as unsaved. If no player values follow, the flag stays up and the next save
    // writes them out.
    isChange = true;
    ReadValues(*dic);
    auto list = dic->find(_key_levels);
    if (list != dic->end() && list->is_array())
        for (const engine::Json& element : *list) {
            // Objects and lists are skipped too, as they have no text; a number 7 becomes the name
            // "7". Names are appended without clearing the list, so a second call would double it.
            if (element.is_null()) continue;
            if (std::optional<std::string> text = DataValue::TextOf(element)) levels.push_back(*text);
        }
    ClampIndexes();
}

void GameChallenge::SetUserData(const engine::Json* dic) {
    if (!dic || !dic->is_object()) return;
    // The values now come from the file, so there is nothing to save yet.
    isChange = false;
    ReadValues(*dic);
    ClampIndexes();
    for (auto member = dic->begin(); member != dic->end(); ++member) {
        const std::string& key = member.key();
        if (key == _key_new_unlock || key == _key_level_current || key == _key_level_select ||
            key == _key_levels)
            continue;
        // Known keys were filtered out above, so ToDictionary can add these last without
        // overwriting a current value.
        unknownMembers[key] = member.value();
    }
}

engine::Json GameChallenge::ToDictionary() const {
    engine::Json dic = engine::Json::object();
    dic[_key_new_unlock] = newUnlock;
    dic[_key_level_current] = levelCurrent;
    dic[_key_level_select] = levelSelect;
    dic[_key_levels] = engine::Json(levels);
    for (auto member = unknownMembers.begin(); member != unknownMembers.end(); ++member)
        dic[member.key()] = member.value();
    return dic;
}

std::string GameChallenge::Get_LevelName(int index) const {
    if (index < 0 || index >= Count()) return {};
    return DisplayName::Of(levels[static_cast<size_t>(index)], "Level");
}

void GameChallenge::ResetLevel() {
    levelCurrent = 0;
    levelSelect = 0;
    isChange = true;
}

void GameChallenge::PrevLevel() {
    if (levelSelect <= 0) return;
    --levelSelect;
    isChange = true;
}

void GameChallenge::NextLevel() {
    if (levelSelect >= Count() - 1) return;
    ++levelSelect;
    isChange = true;
}

void GameChallenge::CompleteLevel() {
    // Replaying a finished level changes nothing: selection 1 with current 3 returns here, while
    // selection 3 moves current to 4. The selection itself only moves through NextLevel.
    if (levelSelect < levelCurrent) return;
    levelCurrent = std::min(levelCurrent + 1, Count());
    isChange = true;
}

void GameChallenge::Hack_OpenLevel(int level) {
    // A mode without levels has no level to open (the clamp below would give -1).
    if (Count() == 0) return;
    level = std::min(std::max(level, 0), Count() - 1);
    levelCurrent = level;
    levelSelect = level;
    isChange = true;
}

std::shared_ptr<engine::ResourceRequest> GameChallenge::GetLevelPrefab() const {
    // Covers the selection of -1 that an empty level list leaves.
    if (levelSelect < 0 || levelSelect >= Count()) return nullptr;
    return engine::Resources::LoadAsync<engine::Prefab>(KTool::Format(
        _format_level_prefab_path, {ResourceFolder(), levels[static_cast<size_t>(levelSelect)]}));
}

} // namespace Tarnwick::Data
