#pragma once
// Progress through one challenge: an ordered list of levels played one after another, how many of them
// the current pass has finished, the level chosen to play, and whether the challenge has just opened.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Resources.h"

namespace Tarnwick::Data {

class GameChallenge {
public:
    static constexpr const char* _format_level_prefab_path = "{0}/{1}";
    static constexpr const char* _key_new_unlock = "NewUnlock";
    static constexpr const char* _key_level_current = "Levelcurrent";
    static constexpr const char* _key_level_select = "LevelSelect";
    static constexpr const char* _key_levels = "Levels";

    virtual ~GameChallenge() = default;

    /// The folder of the challenge's level assets ("Game/HurryUp").
    virtual const char* ResourceFolder() const = 0;
    /// The title the challenge is shown under ("TIME LIMIT").
    virtual const char* ChallengeName() const = 0;
    /// The story's furthest level at which the challenge opens.
    virtual int UnlockAtLevel() const = 0;

    bool IsChange() const { return isChange; }
    void SetIsChange(bool value) { isChange = value; }
    bool NewUnlock() const { return newUnlock; }
    void SetNewUnlock(bool value);
    /// Levels finished in the current pass, which is also the next level to play; Count when done.
    int LevelCurrent() const { return levelCurrent; }
    int LevelSelect() const { return levelSelect; }
    int Count() const { return static_cast<int>(levels.size()); }
    /// The level name at index, or the empty string outside 0..Count-1.
    std::string operator[](int index) const;
    std::string Item(int index) const { return (*this)[index]; }

    /// Builds the level list and the starting values; none leaves it without levels.
    void SetDefaultData(const engine::Json* dic);
    /// Takes back the player's values (never the level list); none is ignored.
    void SetUserData(const engine::Json* dic);
    engine::Json ToDictionary() const;

    /// Display name of the level at index, or the empty string when out of range.
    std::string Get_LevelName(int index) const;
    /// Starts a new pass from the first level.
    void ResetLevel();
    void PrevLevel();
    void NextLevel();
    /// Counts the selected level as finished when it is the next one to play.
    void CompleteLevel();
    /// Developer panel: jumps both indexes to level.
    void Hack_OpenLevel(int level);
    /// Starts loading the selected level's asset "<folder>/<level>"; null when nothing is selected.
    std::shared_ptr<engine::ResourceRequest> GetLevelPrefab() const;

private:
    void ReadValues(const engine::Json& dic);
    void ClampIndexes();

    bool isChange = true;
    bool newUnlock = false;
    int levelCurrent = -1;
    int levelSelect = -1;
    std::vector<std::string> levels;
    /// Members of the stored object this version does not know, written back as they came.
    engine::Json unknownMembers = engine::Json::object();
};

/// The time-limit challenge.
class GameHurryUp : public GameChallenge {
public:
    static constexpr const char* _resource_folder = "Game/HurryUp";
    static constexpr const char* _challenge_name = "TIME LIMIT";
    static constexpr int _unlock_at_level = 40;
    const char* ResourceFolder() const override { return _resource_folder; }
    const char* ChallengeName() const override { return _challenge_name; }
    int UnlockAtLevel() const override { return _unlock_at_level; }
};

/// The multi-part challenge.
class GameHardest : public GameChallenge {
public:
    static constexpr const char* _resource_folder = "Game/Hardest";
    static constexpr const char* _challenge_name = "THE HELL";
    static constexpr int _unlock_at_level = 60;
    const char* ResourceFolder() const override { return _resource_folder; }
    const char* ChallengeName() const override { return _challenge_name; }
    int UnlockAtLevel() const override { return _unlock_at_level; }
};

/// The rope-limit challenge.
class GameLimit : public GameChallenge {
public:
    static constexpr const char* _resource_folder = "Game/Limit";
    static constexpr const char* _challenge_name = "ROPE LIMIT";
    static constexpr int _unlock_at_level = 70;
    const char* ResourceFolder() const override { return _resource_folder; }
    const char* ChallengeName() const override { return _challenge_name; }
    int UnlockAtLevel() const override { return _unlock_at_level; }
};

} // namespace Tarnwick::Data
