#pragma once
// The store of the player's switches: music, sound effects and vibration. Written within a frame of any
// change; the interface language is kept by the localization manager.
#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "tool/PersistentSingleton.h"
#include "tool/iofile/DamagedFile.h"
#include "tool/iofile/ReadFile.h"
#include "tool/iofile/WriteFile.h"

namespace Tarnwick::Data {

class GameSetting : public KTool::PersistentSingleton<GameSetting> {
public:
    ENGINE_REFLECT(GameSetting);

    static constexpr const char* _key_music = "Music";
    static constexpr const char* _key_sound = "Sound";
    static constexpr const char* _key_vibration = "Vibration";
    static constexpr const char* _error_read_file_fail = "GameSetting read file fail: {0}";
    static constexpr const char* _error_write_file_fail = "GameSetting write file fail: {0}";
    static constexpr const char* _log_init_complete = "GameSetting Init Complete";
    static constexpr const char* _default_file_name = "GameSetting.json";

    /// The live store, or null; never creates one.
    static GameSetting* Instance() { return Registered(); }

    void Awake() override { PersistentSingleton::Awake(); }
    void Update() override { Saving(); }
    /// The application may be ended in the background: a pending change is written now.
    void OnApplicationPause(bool paused) override {
        if (paused) Saving();
    }

    void Init();
    bool IsInit() const { return isInit; }

    bool IsMusic() const { return isMusic; }
    void SetIsMusic(bool value);
    bool IsSound() const { return isSound; }
    void SetIsSound(bool value);
    bool IsVibration() const { return isVibration; }
    void SetIsVibration(bool value);
    bool IsChange() const { return isChange; }

    /// Mutes the sound manager's music and effects as the switches say (unmutes both without a store).
    static void ApplySound();
    /// Vibrates the device once when the switch is on (a log line where the device cannot).
    static void Vibrate();

    void SetData(const engine::Json& dic);
    engine::Json ToDictionary() const;
    void Saving();
    void OnComplete_ReadFile(const KTool::IoFile::ResultReadFile& result);
    void OnComplete_WriteFile(const KTool::IoFile::ResultWriteFile& result);

    KTool::IoFile::ReadFile* Reader() const { return readFile.get(); }
    KTool::IoFile::WriteFile* Writer() const { return writeFile.get(); }
    /// Keeps a file this store could not use aside before the switches replace it.
    KTool::IoFile::DamagedFile& Damaged() { return damagedFile; }

private:
    void FindFileComponents();
    /// A switch as stored: true/false, "True"/"False" in any case, or 0/1.
    bool ReadSwitch(const engine::Json& dic, const char* key, bool& field);

    bool isInit = false;
    bool isInting = false;
    bool isMusic = true;
    bool isSound = true;
    bool isVibration = true;
    bool isChange = false;
    engine::Ref<KTool::IoFile::ReadFile> readFile;
    engine::Ref<KTool::IoFile::WriteFile> writeFile;
    KTool::IoFile::DamagedFile damagedFile{"GameSetting"};
};

} // namespace Tarnwick::Data
