/*
 * Keeps story progress as two indexes that count levels across all chapters in one sequence, and
 * turns such an index into a chapter and a place inside it. The default data must come first: it
 * creates the chapters and levels, and the player's data only overlays values on those found by
 * name. SelectLevel, PrevLevel and NextLevel then move the selection up to the furthest level, and
 * CompleteLevel records a result and unlocks the next level. Changes made in play raise isChange,
 * which tells the owner that there is something to save.
 */
#include "data/GameNormal.h"

#include <cmath>

#include "data/DataValue.h"
#include "engine/core/Prefab.h"
#include "tool/Format.h"

namespace Tarnwick::Data {
namespace {

// Lower bound first, then the upper: with no levels at all (hi = -1) an index settles on -1 rather
// than on an inverted range.
int Clamp(int value, int lo, int hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}

} // namespace

// The ranges are half open and follow one another: with chapters of 10 and 5 levels they cover 0
// to 9 and 10 to 14, so index 10 falls in the second and 15 gives -1. A chapter without levels
// never matches.
int GameNormal::ChapterIndexOf(int levelIndex) const {
    for (size_t i = 0; i < chapters.size(); ++i) {
        const GameNormalChapter& c = chapters[i];
        if (c.LevelMinIndex() <= levelIndex && levelIndex < c.LevelMinIndex() + c.Count())
            return static_cast<int>(i);
    }
    return -1;
}

int GameNormal::ChapterSelect() const { return ChapterIndexOf(levelSelect); }

int GameNormal::ChapterCurrent() const { return ChapterIndexOf(levelCurrent); }

int GameNormal::TotalLevel() const {
    int total = 0;
    for (const GameNormalChapter& c : chapters) total += c.Count();
    return total;
}

// A level with 0 stars ends the whole count, not just that of its chapter: 3, 2, 0, 3 gives 5.
int GameNormal::TotalStar() const {
    int total = 0;
    for (const GameNormalChapter& c : chapters)
        for (int i = 0; i < c.Count(); ++i) {
            int star = c[i]->Star();
            if (star == 0) return total;
            total += star;
        }
    return total;
}

// levelCurrent stops at the last index, so the star there tells whether the last level is done:
// with 15 levels and levelCurrent 14, a star gives 15 and no star gives 14.
int GameNormal::TotalLevelComplete() const {
    int index = ChapterIndexOf(levelCurrent);
    if (index < 0) return levelCurrent;
    const GameNormalChapter& c = chapters[static_cast<size_t>(index)];
    const GameNormalLevel* level = c[levelCurrent - c.LevelMinIndex()];
    return levelCurrent + (level && level->Star() >= 1 ? 1 : 0);
}

GameNormalChapter* GameNormal::operator[](int index) {
    return index >= 0 && index < Count() ? &chapters[static_cast<size_t>(index)] : nullptr;
}

const GameNormalChapter* GameNormal::operator[](int index) const {
    return index >= 0 && index < Count() ? &chapters[static_cast<size_t>(index)] : nullptr;
}

void GameNormal::ClampIndexes() {
    levelSelect = Clamp(levelSelect, 0, TotalLevel() - 1);
    levelCurrent = Clamp(levelCurrent, 0, TotalLevel() - 1);
}

void GameNormal::SetDefaultData(const engine::Json* dic) {
    if (!dic || !dic->is_object()) return;
    isChange = true;
    DataValue::ReadInt(*dic, _key_level_select, levelSelect);
    DataValue::ReadInt(*dic, _key_level_current, levelCurrent);
    auto it = dic->find(_key_chapters);
    if (it != dic->end() && it->is_array()) {
        // running is the story index of the next chapter's first level: chapters of 10 and 5
        // levels start at 0 and 10. A chapter's start is fixed at construction, so its level count
        // must not change afterwards.
        int running = 0;
        for (const engine::Json& element : *it) {
            if (!element.is_object()) continue;
            GameNormalChapter chapter(running);
            chapter.SetDefaultData(&element);
            running += chapter.Count();
            chapters.push_back(std::move(chapter));
        }
    }
    ClampIndexes();
}

void GameNormal::SetUserData(const engine::Json* dic) {
    if (!dic || !dic->is_object()) return;
    isChange = false;
    DataValue::ReadInt(*dic, _key_level_select, levelSelect);
    DataValue::ReadInt(*dic, _key_level_current, levelCurrent);
    // The limits come from the chapters that the default data built, so SetDefaultData must have
    // run before.
    ClampIndexes();
    auto it = dic->find(_key_chapters);
    if (it == dic->end() || !it->is_array()) return;
    for (const engine::Json& element : *it) {
        if (!element.is_object() || !element.contains(GameNormalChapter::_key_name)) continue;
        std::string chapterName;
        if (!DataValue::ReadString(element, GameNormalChapter::_key_name, chapterName)) continue;
        if (GameNormalChapter* chapter = GetDataChapter(chapterName)) chapter->SetUserData(&element);
    }
}

engine::Json GameNormal::ToDictionary() const {
    engine::Json dic = engine::Json::object();
    dic[_key_level_select] = levelSelect;
    dic[_key_level_current] = levelCurrent;
    engine::Json list = engine::Json::array();
    for (const GameNormalChapter& c : chapters) list.push_back(c.ToDictionary());
    dic[_key_chapters] = std::move(list);
    return dic;
}

void GameNormal::SelectLevel(int level) {
    levelSelect = Clamp(level, 0, levelCurrent);
    isChange = true;
}

void GameNormal::PrevLevel() {
    if (levelSelect > 0) {
        --levelSelect;
        isChange = true;
    }
}

void GameNormal::NextLevel() {
    if (levelSelect < levelCurrent) {
        ++levelSelect;
        isChange = true;
    }
}

// 0.125 becomes 12.5, then 12, and gives 0.12, while 0.375 becomes 37.5, then 38, and gives 0.38.
float GameNormal::RoundTwoDecimals(float value) {
    // nearbyint in the default rounding mode sends halfway cases to the even digit.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

// Stars, time and rope length are compared one by one, so the three bests may come from different
// plays. levelSelect stays where it is: with both indexes at 4 of 10 levels, levelCurrent becomes
// 5 while the result still goes to level 4.
void GameNormal::CompleteLevel(int star, float playTime, float ropeDistance, int& oldStar) {
    if (levelSelect == levelCurrent && levelSelect < TotalLevel() - 1) {
        ++levelCurrent;
        isChange = true;
    }
    // Rounding comes before the comparison, so a play is judged at the stored precision: 12.344
    // against a stored 12.34 is no new best.
    const float time = RoundTwoDecimals(playTime);
    const float rope = RoundTwoDecimals(ropeDistance);
    GameNormalLevel* level = GetDataLevel(levelSelect);
    if (!level) {
        oldStar = 0;
        return;
    }
    oldStar = level->Star();
    if (level->Star() < star) {
        level->SetStar(star);
        isChange = true;
    }
    if (time < level->Time()) {
        level->SetTime(time);
        isChange = true;
    }
    if (rope < level->RopeDistance()) {
        level->SetRopeDistance(rope);
        isChange = true;
    }
}

void GameNormal::Hack_OpenLevel(int level) {
    level = Clamp(level, 0, TotalLevel() - 1);
    levelSelect = level;
    levelCurrent = level;
    isChange = true;
}

GameNormalLevel* GameNormal::GetDataLevel(int levelIndex) {
    int inChapter = -1;
    GameNormalChapter* chapter = GetDataChapter(levelIndex, inChapter);
    return chapter ? (*chapter)[inChapter] : nullptr;
}

// The first match wins, so names must differ between chapters. The pointer refers into the vector
// and may be invalid once SetDefaultData adds chapters.
GameNormalChapter* GameNormal::GetDataChapter(const std::string& nameChapter) {
    for (GameNormalChapter& c : chapters)
        if (c.Name() == nameChapter) return &c;
    return nullptr;
}

GameNormalChapter* GameNormal::GetDataChapter(int levelIndex, int& levelIndexOfChpter) {
    int index = ChapterIndexOf(levelIndex);
    if (index < 0) {
        levelIndexOfChpter = -1;
        return nullptr;
    }
    GameNormalChapter& c = chapters[static_cast<size_t>(index)];
    levelIndexOfChpter = levelIndex - c.LevelMinIndex();
    return &c;
}

GameNormalChapter* GameNormal::GetDataChapter(int levelIndex) {
    int ignored = -1;
    return GetDataChapter(levelIndex, ignored);
}

std::string GameNormal::LevelPrefabPath(int levelIndex) {
    int inChapter = -1;
    GameNormalChapter* chapter = GetDataChapter(levelIndex, inChapter);
    const GameNormalLevel* level = chapter ? (*chapter)[inChapter] : nullptr;
    if (!chapter || !level) return "";
    // The path is built from the stored names, not from the translated display names.
    return KTool::Format(_format_level_prefab_path, {_resource_folder, chapter->Name(), level->Name()});
}

std::shared_ptr<engine::ResourceRequest> GameNormal::GetLevelPrefab() {
    const std::string path = LevelPrefabPath(levelSelect);
    if (path.empty()) return nullptr;
    return engine::Resources::LoadAsync<engine::Prefab>(path);
}

} // namespace Tarnwick::Data
