/*
 * Loads three on/off switches from a JSON file, applies them to sound and vibration, and writes
 * them back after a change. Init finds or adds the reader and writer and starts the read;
 * OnComplete_ReadFile takes over the values and sets isInit, and until then Saving does nothing.
 * The setters store a value and raise isChange, which Saving, called each frame, turns into one
 * write at a time.
 */
#include "data/GameSetting.h"

#include "data/DataValue.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "tool/Format.h"
#include "tool/sound/SoundManager.h"

namespace Tarnwick::Data {

ENGINE_REGISTER_COMPONENT(GameSetting, engine::Component);
void GameSetting::Reflect(engine::TypeBuilder<GameSetting>&) {}

// The sound manager is not told here: ApplySound must run for a new value to be heard. The same
// holds for SetIsSound.
void GameSetting::SetIsMusic(bool value) {
    isMusic = value;
    isChange = true;
}
void GameSetting::SetIsSound(bool value) {
    isSound = value;
    isChange = true;
}
void GameSetting::SetIsVibration(bool value) {
    isVibration = value;
    isChange = true;
}

void GameSetting::ApplySound() {
    KTool::Sound::SoundManager* sound = KTool::Sound::SoundManager::Instance();
    if (!sound) return;
    GameSetting* setting = Instance();
    sound->SetIsMute(setting && !setting->IsMusic());
    sound->SetIsSoundMute(setting && !setting->IsSound());
}

void GameSetting::Vibrate() {
    GameSetting* setting = Instance();
    if (setting && setting->IsVibration()) engine::Haptics::Vibrate();
}

void GameSetting::FindFileComponents() {
    readFile = GetComponent<KTool::IoFile::ReadFile>();
    writeFile = GetComponent<KTool::IoFile::WriteFile>();
    if (!readFile) readFile = gameObject()->AddComponent<KTool::IoFile::ReadFile>();
    if (!writeFile) writeFile = gameObject()->AddComponent<KTool::IoFile::WriteFile>();
    // A path already set on a component is kept; the default name fills in only an empty one.
    if (readFile->path.empty()) readFile->path = _default_file_name;
    if (writeFile->path.empty()) writeFile->path = _default_file_name;
}

void GameSetting::Init() {
    if (isInit || isInting) return;
    isInting = true;
    damagedFile.Reset();
    FindFileComponents();
    // The callback holds a Ref and tests it, so a result is dropped when the Ref is empty by then.
    engine::Ref<GameSetting> self(this);
    readFile->StartRead([self](const KTool::IoFile::ResultReadFile& result) {
        if (self) self->OnComplete_ReadFile(result);
    });
}

// A missing key counts as fine and leaves the field alone; false means that the key is there but
// unusable. The number 1 switches on, 0 switches off, and 2 is refused.
bool GameSetting::ReadSwitch(const engine::Json& dic, const char* key, bool& field) {
    auto it = dic.find(key);
    if (it == dic.end()) return true;
    if (it->is_number_integer() || it->is_number_unsigned()) {
        const auto value = it->get<long long>();
        if (value != 0 && value != 1) return false;
        field = value == 1;
        return true;
    }
    return DataValue::ReadBool(dic, key, field);
}

void GameSetting::SetData(const engine::Json& dic) {
    if (!dic.is_object()) return;
    // One bad switch does not stop the others from being read; the file is marked once, after the
    // loop.
    bool bad = false;
    for (auto [key, field] :
         {std::pair{_key_music, &isMusic}, {_key_sound, &isSound}, {_key_vibration, &isVibration}}) {
        if (ReadSwitch(dic, key, *field)) continue;
        engine::Log::Error(engine::Str("GameSetting: ", readFile ? readFile->path : _default_file_name,
                                       ": \"", key, "\" is not on or off; it stays on"));
        bad = true;
    }
    if (bad)
        damagedFile.Mark(readFile ? readFile->path : _default_file_name, "holds switches that are not 0/1");
}

engine::Json GameSetting::ToDictionary() const {
    engine::Json dic = engine::Json::object();
    dic[_key_music] = isMusic;
    dic[_key_sound] = isSound;
    dic[_key_vibration] = isVibration;
    return dic;
}

void GameSetting::OnComplete_ReadFile(const KTool::IoFile::ResultReadFile& result) {
    const std::string fileName = readFile ? readFile->path : std::string(_default_file_name);
    bool change = false;
    if (result.IsComplete()) {
        SetData(result.data ? *result.data : engine::Json::object());
        // Text that gave no object is kept aside like a file with bad switches.
        damagedFile.Check(result, fileName);
    } else if (result.error == KTool::IoFile::ReadFile::_error_file_not_found) {
        // Having no file yet is normal on a first start, so no error is logged and the current
        // switches get written.
        change = true;
    } else {
        engine::Log::Error(KTool::Format(_error_read_file_fail, result.error));
        damagedFile.Check(result, fileName);
    }
    // An unusable file is kept aside and replaced by the switches as they stand.
    isChange = change || damagedFile.IsMarked();
    isInit = true;
    isInting = false;
    engine::Log::Info(_log_init_complete);
}

void GameSetting::Saving() {
    if (!isInit || !isChange || !writeFile || writeFile->IsRuning()) return;
    // A file this store could not use is moved aside first, never overwritten.
    if (!damagedFile.ReadyToSave()) return;
    // The flag drops before the write starts, so a switch changed while the write runs raises it
    // again and goes into the next write.
    isChange = false;
    engine::Ref<GameSetting> self(this);
    writeFile->StartWrite(ToDictionary(), [self](const KTool::IoFile::ResultWriteFile& result) {
        if (self) self->OnComplete_WriteFile(result);
    });
}

void GameSetting::OnComplete_WriteFile(const KTool::IoFile::ResultWriteFile& result) {
    if (!result.IsComplete()) engine::Log::Error(KTool::Format(_error_write_file_fail, result.error));
}

} // namespace Tarnwick::Data
