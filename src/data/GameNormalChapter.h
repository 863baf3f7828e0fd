#pragma once
// One story chapter: its name, the story index of its first level, and its levels in play order.
#include <functional>
#include <string>
#include <vector>

#include "data/GameNormalLevel.h"
#include "engine/core/Json.h"

namespace Tarnwick::Data {

class GameNormalChapter {
public:
    static constexpr const char* _key_name = "Name";
    static constexpr const char* _key_levels = "Levels";

    explicit GameNormalChapter(int levelMinIndex) : levelMinIndex(levelMinIndex) {}

    const std::string& Name() const { return name; }
    /// The name for display: underscores as spaces, upper case, the word CHAPTER in the current language.
    std::string ChapterName() const;
    int LevelMinIndex() const { return levelMinIndex; }
    /// Stars of the unbroken run of completed levels from the chapter's first level.
    int TotalStar() const;
    int Count() const { return static_cast<int>(levels.size()); }
    /// The level at index, or null outside 0..Count-1.
    GameNormalLevel* operator[](int index);
    const GameNormalLevel* operator[](int index) const;
    GameNormalLevel* Item(int index) { return (*this)[index]; }
    const GameNormalLevel* Item(int index) const { return (*this)[index]; }

    /// Reads "Name" and builds the levels from "Levels"; none is ignored.
    void SetDefaultData(const engine::Json* dic);
    /// Overlays the player's values on the levels matched by name; none is ignored.
    void SetUserData(const engine::Json* dic);
    engine::Json ToDictionary() const;
    /// The first level with that name, or null.
    GameNormalLevel* Levels_GetLevel(const std::string& name);

    /// Chapters compare by name.
    bool operator==(const GameNormalChapter& other) const { return name == other.name; }

private:
    std::string name;
    int levelMinIndex;
    std::vector<GameNormalLevel> levels;
};

} // namespace Tarnwick::Data

template <>
struct std::hash<Tarnwick::Data::GameNormalChapter> {
    size_t operator()(const Tarnwick::Data::GameNormalChapter& c) const {
        return std::hash<std::string>()(c.Name());
    }
};
