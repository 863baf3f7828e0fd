#pragma once
// Story progress: chapters of levels addressed by one index across all chapters, the furthest level
// reached, the level chosen to play, and the best result of every level.
#include <memory>
#include <string>
#include <vector>

#include "data/GameNormalChapter.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"

namespace Tarnwick::Data {

class GameNormal {
public:
    static constexpr const char* _resource_folder = "Game/Normal";
    static constexpr const char* _format_level_prefab_path = "{0}/{1}/{2}";
    static constexpr const char* _key_level_select = "LevelSelect";
    static constexpr const char* _key_level_current = "LevelCurrent";
    static constexpr const char* _key_chapters = "Chapters";

    bool IsChange() const { return isChange; }
    void SetIsChange(bool value) { isChange = value; }
    int LevelSelect() const { return levelSelect; }
    int LevelCurrent() const { return levelCurrent; }

    /// Index of the chapter holding the selected level, or -1.
    int ChapterSelect() const;
    /// Index of the chapter holding the furthest level reached, or -1.
    int ChapterCurrent() const;
    int TotalLevel() const;
    /// Stars of the unbroken run of completed levels from the very first one.
    int TotalStar() const;
    /// LevelCurrent, plus one when the level there has a star.
    int TotalLevelComplete() const;
    int Count() const { return static_cast<int>(chapters.size()); }
    /// The chapter at index, or null outside 0..Count-1.
    GameNormalChapter* operator[](int index);
    const GameNormalChapter* operator[](int index) const;
    GameNormalChapter* Item(int index) { return (*this)[index]; }
    const GameNormalChapter* Item(int index) const { return (*this)[index]; }

    /// Builds the chapters from the default data; none is ignored.
    void SetDefaultData(const engine::Json* dic);
    /// Overlays the player's progress, matching chapters and levels by name; none is ignored.
    void SetUserData(const engine::Json* dic);
    engine::Json ToDictionary() const;

    /// Selects a level up to the furthest reached.
    void SelectLevel(int level);
    void PrevLevel();
    void NextLevel();
    /// Records a completion of the selected level: advances the furthest level when this was it, keeps
    /// the best stars, time and rope length (the last two rounded to two decimals). oldStar receives the
    /// level's stars before, 0 on a first completion.
    void CompleteLevel(int star, float playTime, float ropeDistance, int& oldStar);
    /// Developer panel: jumps both indexes to level.
    void Hack_OpenLevel(int level);

    GameNormalLevel* GetDataLevel(int levelIndex);
    GameNormalChapter* GetDataChapter(const std::string& nameChapter);
    GameNormalChapter* GetDataChapter(int levelIndex, int& levelIndexOfChpter);
    GameNormalChapter* GetDataChapter(int levelIndex);
    /// Starts loading the selected level's asset "Game/Normal/<chapter>/<level>"; null when no level is
    /// selected.
    std::shared_ptr<engine::ResourceRequest> GetLevelPrefab();
    /// The asset path of a level by its index across all chapters, or empty outside the list.
    std::string LevelPrefabPath(int levelIndex);

    /// Rounds to two decimals in double precision, halfway cases to the even digit.
    static float RoundTwoDecimals(float value);

private:
    int ChapterIndexOf(int levelIndex) const;
    void ClampIndexes();

    bool isChange = true;
    int levelSelect = 0;
    int levelCurrent = 0;
    std::vector<GameNormalChapter> chapters;
};

} // namespace Tarnwick::Data
