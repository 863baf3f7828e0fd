#include "data/GameData.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "tool/Format.h"

namespace Tarnwick::Data {

ENGINE_REGISTER_COMPONENT(GameData, engine::Component);

void GameData::Reflect(engine::TypeBuilder<GameData>& t) {
    t.Field("defaultData", &GameData::defaultData).Field("defaultDataPath", &GameData::defaultDataPath);
}

void GameData::Awake() {
    PersistentSingleton::Awake();
}

std::array<GameData::KeyedChallenge<GameChallenge>, 3> GameData::Challenges() {
    return {{{_key_game_hurry_up, &gameHurryUp},
             {_key_game_hardest, &gameHardest},
             {_key_game_limit, &gameLimit}}};
}

std::array<GameData::KeyedChallenge<const GameChallenge>, 3> GameData::Challenges() const {
    return {{{_key_game_hurry_up, &gameHurryUp},
             {_key_game_hardest, &gameHardest},
             {_key_game_limit, &gameLimit}}};
}

bool GameData::IsChange() const {
    if (gameNormal.IsChange()) return true;
    for (const auto& c : Challenges())
        if (c.mode->IsChange()) return true;
    return false;
}

void GameData::SetIsChange(bool value) {
    gameNormal.SetIsChange(value);
    for (const auto& c : Challenges()) c.mode->SetIsChange(value);
}

int GameData::AllGameTotalLevel() const {
    int total = gameNormal.LevelCurrent();
    for (const auto& c : Challenges()) total += c.mode->LevelCurrent();
    return total;
}

void GameData::SetLevelJoinYouCrew(int value) {
    levelJoinYouCrew = std::max(0, value);
}
void GameData::SetLevelGivesGift(int value) {
    levelGivesGift = std::max(0, value);
}
void GameData::SetLevelRate(int value) {
    levelRate = std::max(-1, value);
}

std::string GameData::LoadDefaultText() const {
    if (!defaultData.empty()) return defaultData;
    std::string error;
    auto asset = engine::Resources::Load<engine::TextAsset>(defaultDataPath, &error);
    if (!asset) {
        engine::Log::Error("GameData: no default data: " + error);
        return {};
    }
    return asset->text();
}

void GameData::FindFileComponents() {
    readFile = GetComponent<KTool::IoFile::ReadFile>();
    writeFile = GetComponent<KTool::IoFile::WriteFile>();
    // A store object authored without them still keeps its progress.
    if (!readFile) readFile = gameObject()->AddComponent<KTool::IoFile::ReadFile>();
    if (!writeFile) writeFile = gameObject()->AddComponent<KTool::IoFile::WriteFile>();
    if (readFile->path.empty()) readFile->path = _default_file_name;
    if (writeFile->path.empty()) writeFile->path = _default_file_name;
}

void GameData::Init() {
    if (isInit || isInting) return;
    isInting = true;
    levelJoinYouCrew = 0;
    levelGivesGift = 4;
    levelRate = -1;

    gameNormal = Data::GameNormal();
    gameHurryUp = Data::GameHurryUp();
    gameHardest = Data::GameHardest();
    gameLimit = Data::GameLimit();
    unknownMembers = engine::Json::object();

    engine::Json defaults = engine::Json::parse(LoadDefaultText(), nullptr, false);
    if (defaults.is_object()) {
        SetDefaultData(&defaults);
    } else {
        engine::Log::Error("GameData: the default data is not a JSON object; every mode is empty");
        // The challenges still settle their indexes on their (empty) level lists.
        for (const auto& c : Challenges()) c.mode->SetDefaultData(nullptr);
    }

    FindFileComponents();
    engine::Ref<GameData> self(this);
    readFile->StartRead([self](const KTool::IoFile::ResultReadFile& result) {
        if (self) self->OnComplete_ReadFile(result);
    });
}

void GameData::SetDefaultData(const engine::Json* dic) {
    if (!dic || !dic->is_object()) return;
    auto normal = dic->find(_key_game_normal);
    gameNormal.SetDefaultData(normal != dic->end() && normal->is_object() ? &*normal : nullptr);
    for (const auto& c : Challenges()) {
        auto it = dic->find(c.key);
        c.mode->SetDefaultData(it != dic->end() && it->is_object() ? &*it : nullptr);
    }
}

void GameData::SetUserData(const engine::Json* dic) {
    if (!dic || !dic->is_object()) return;
    auto normal = dic->find(_key_game_normal);
    gameNormal.SetUserData(normal != dic->end() && normal->is_object() ? &*normal : nullptr);
    // Only the player's values come back; a challenge the default data lacks stays without levels.
    for (const auto& c : Challenges()) {
        auto it = dic->find(c.key);
        c.mode->SetUserData(it != dic->end() && it->is_object() ? &*it : nullptr);
    }
    for (auto member = dic->begin(); member != dic->end(); ++member) {
        const std::string& key = member.key();
        if (key == _key_game_normal || key == _key_game_hurry_up || key == _key_game_hardest ||
            key == _key_game_limit)
            continue;
        unknownMembers[key] = member.value();
    }
}

std::optional<engine::Json> GameData::ToDictionary() const {
    if (!isInit) return std::nullopt;
    engine::Json dic = engine::Json::object();
    dic[_key_game_normal] = gameNormal.ToDictionary();
    for (const auto& c : Challenges()) dic[c.key] = c.mode->ToDictionary();
    for (auto member = unknownMembers.begin(); member != unknownMembers.end(); ++member)
        dic[member.key()] = member.value();
    return dic;
}

void GameData::OnComplete_ReadFile(const KTool::IoFile::ResultReadFile& result) {
    if (result.IsComplete()) {
        SetUserData(result.data ? &*result.data : nullptr);
    } else if (result.error != KTool::IoFile::ReadFile::_error_file_not_found) {
        engine::Log::Error(KTool::Format(_error_read_file_fail, result.error));
        // The file is there but unread: it is kept aside before the first save replaces it.
        unreadFile = UnreadFile::MustKeep;
    }
    isInit = true;
    isInting = false;
    engine::Log::Info(_log_init_complete);
}

bool GameData::KeepUnreadFile() {
    if (unreadFile == UnreadFile::None) return true;
    if (unreadFile == UnreadFile::Blocked) return false;
    if (!keepTask) {
        const std::string from = engine::Paths::DataFile(writeFile->path);
        const std::string to = from + _unread_file_suffix;
        try {
            keepTask = engine::TaskPool::Shared().Run([from, to] {
                std::string error;
                if (engine::Files::Exists(from) && !engine::Files::Rename(from, to, &error)) return error;
                return std::string();
            });
        } catch (const std::exception& e) {
            engine::Log::Error(engine::Str("GameData: cannot keep the unread progress file: ", e.what()));
            unreadFile = UnreadFile::Blocked;
        }
        return false;
    }
    if (!keepTask->IsCompleted()) return false;
    std::string error = keepTask->IsCompletedSuccessfully()
                            ? keepTask->Result()
                            : (keepTask->IsFaulted() ? keepTask->Error() : "canceled");
    keepTask.reset();
    if (!error.empty()) {
        engine::Log::Error(
            "GameData: the unread progress file could not be kept aside, so it is not replaced: " + error);
        unreadFile = UnreadFile::Blocked;
        return false;
    }
    engine::Log::Warning(
        engine::Str("GameData: the unread progress file was kept as ", writeFile->path, _unread_file_suffix));
    unreadFile = UnreadFile::None;
    return true;
}

void GameData::Saving() {
    if (!isInit || !IsChange() || !writeFile || writeFile->IsRuning()) return;
    if (!KeepUnreadFile()) return;
    SetIsChange(false);
    std::optional<engine::Json> tree = ToDictionary();
    if (!tree) return;
    engine::Ref<GameData> self(this);
    writeFile->StartWrite(std::move(*tree), [self](const KTool::IoFile::ResultWriteFile& result) {
        if (self) self->OnComplete_WriteFile(result);
    });
}

void GameData::OnComplete_WriteFile(const KTool::IoFile::ResultWriteFile& result) {
    if (!result.IsComplete()) engine::Log::Error(KTool::Format(_error_write_file_fail, result.error));
}

} // namespace Tarnwick::Data
