#pragma once
// The progress store: builds the modes from the default data, overlays the progress file, and writes the
// file within a frame of any change.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "data/GameChallenge.h"
#include "data/GameNormal.h"
#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/platform/TaskPool.h"
#include "tool/PersistentSingleton.h"
#include "tool/iofile/DamagedFile.h"
#include "tool/iofile/ReadFile.h"
#include "tool/iofile/WriteFile.h"

namespace Tarnwick::Data {

class GameData : public KTool::PersistentSingleton<GameData> {
public:
    ENGINE_REFLECT(GameData);

    static constexpr const char* _key_game_normal = "GameNormal";
    static constexpr const char* _key_game_hurry_up = "GameHurryUp";
    static constexpr const char* _key_game_hardest = "GameHardest";
    static constexpr const char* _key_game_limit = "GameLimit";
    static constexpr const char* _error_read_file_fail = "LevelData read file fail: {0}";
    static constexpr const char* _error_write_file_fail = "LevelData write file fail: {0}";
    static constexpr const char* _log_init_complete = "GameData Init Complete";
    /// The progress file, when the object's reader and writer name none.
    static constexpr const char* _default_file_name = "GameData.json";

    /// JSON text of the default data (chapters and levels of every mode). When empty, the text resource
    /// at defaultDataPath is used: the content is too long to sit inside a scene.
    std::string defaultData;
    std::string defaultDataPath = "data/GameDefault";

    /// The live store, or null; never creates one.
    static GameData* Instance() { return Registered(); }

    void Awake() override;
    /// The per-frame save check.
    void Update() override { Saving(); }
    /// The application may be ended in the background: a pending change is written now.
    void OnApplicationPause(bool paused) override {
        if (paused) Saving();
    }

    /// Starts initialisation: the default data now, the progress file on a worker. Only the first
    /// call does anything.
    void Init();
    bool IsInit() const { return isInit; }

    Data::GameNormal& GameNormal() { return gameNormal; }
    const Data::GameNormal& GameNormal() const { return gameNormal; }
    Data::GameHurryUp& GameHurryUp() { return gameHurryUp; }
    const Data::GameHurryUp& GameHurryUp() const { return gameHurryUp; }
    Data::GameHardest& GameHardest() { return gameHardest; }
    const Data::GameHardest& GameHardest() const { return gameHardest; }
    Data::GameLimit& GameLimit() { return gameLimit; }
    const Data::GameLimit& GameLimit() const { return gameLimit; }

    /// True when any mode has an unsaved change; setting it sets or clears every mode's flag.
    bool IsChange() const;
    void SetIsChange(bool value);
    /// How far the player has got in all modes together.
    int AllGameTotalLevel() const;

    int LevelJoinYouCrew() const { return levelJoinYouCrew; }
    void SetLevelJoinYouCrew(int value);
    int LevelGivesGift() const { return levelGivesGift; }
    void SetLevelGivesGift(int value);
    int LevelRate() const { return levelRate; }
    void SetLevelRate(int value);

    // The store's own steps; public so the intro and tests can drive and watch them.
    void SetDefaultData(const engine::Json* dic);
    void SetUserData(const engine::Json* dic);
    /// The whole progress file; none before initialisation has finished.
    std::optional<engine::Json> ToDictionary() const;
    void Saving();
    void OnComplete_ReadFile(const KTool::IoFile::ResultReadFile& result);
    void OnComplete_WriteFile(const KTool::IoFile::ResultWriteFile& result);

    KTool::IoFile::ReadFile* Reader() const { return readFile.get(); }
    KTool::IoFile::WriteFile* Writer() const { return writeFile.get(); }
    /// The keeper of a progress file this store could not use.
    KTool::IoFile::DamagedFile& Damaged() { return damagedFile; }

private:
    template <typename Mode>
    struct KeyedChallenge {
        const char* key;
        Mode* mode;
    };
    /// The challenges with their keys, in the file's order.
    std::array<KeyedChallenge<GameChallenge>, 3> Challenges();
    std::array<KeyedChallenge<const GameChallenge>, 3> Challenges() const;
    void FindFileComponents();
    std::string LoadDefaultText() const;
    /// Why a progress file that is a JSON object still is not one of ours; empty when it is.
    static std::string Damage(const engine::Json& dic);

    bool isInit = false;
    bool isInting = false;
    int levelJoinYouCrew = 0;
    int levelGivesGift = 4;
    int levelRate = -1;
    engine::Ref<KTool::IoFile::ReadFile> readFile;
    engine::Ref<KTool::IoFile::WriteFile> writeFile;
    Data::GameNormal gameNormal;
    Data::GameHurryUp gameHurryUp;
    Data::GameHardest gameHardest;
    Data::GameLimit gameLimit;
    /// Members of the file this version does not know, written back as they came.
    engine::Json unknownMembers = engine::Json::object();
    KTool::IoFile::DamagedFile damagedFile{"GameData"};
};

} // namespace Tarnwick::Data
