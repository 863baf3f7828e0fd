/*
 * Holds the progress of the story and three challenges, and loads and saves it as one JSON object.
 * Init resets everything, applies the default data and starts the file read; OnComplete_ReadFile
 * then lays the player's values over the defaults and marks the store ready. That order matters
 * because stored challenge indexes are clamped against the level lists the defaults build. Saving
 * writes only when a mode reports a change, and damagedFile decides whether the existing file may
 * be replaced.
 */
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

void GameData::Awake() { PersistentSingleton::Awake(); }

// Pairs each challenge with its JSON key so the other methods can loop over them. The pointers
// lead to members of this object, so the array must not outlive it. A new challenge also needs its
// entry in the const overload, a reset in Init, and its key in SetUserData's skip list and in
// Damage.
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

// The store has no flag of its own; a change is whatever any of the modes reports.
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

// Challenges count only their current pass, so ResetLevel on one lowers this sum. A story value of
// 12 with challenges at 3, 0 and 5 gives 20.
int GameData::AllGameTotalLevel() const {
    int total = gameNormal.LevelCurrent();
    for (const auto& c : Challenges()) total += c.mode->LevelCurrent();
    return total;
}

void GameData::SetLevelJoinYouCrew(int value) { levelJoinYouCrew = std::max(0, value); }
void GameData::SetLevelGivesGift(int value) { levelGivesGift = std::max(0, value); }
// The floor is -1 here, not 0, because -1 is the value Init starts with.
void GameData::SetLevelRate(int value) { levelRate = std::max(-1, value); }

std::string GameData::LoadDefaultText() const {
    // Text set directly on the component wins over the asset at defaultDataPath.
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
    // Only empty paths are filled, so an authored path stays. Both sides fall back to the same
    // name, so the next start reads what was saved.
    if (readFile->path.empty()) readFile->path = _default_file_name;
    if (writeFile->path.empty()) writeFile->path = _default_file_name;
}

void GameData::Init() {
    // isInting covers the time between StartRead and its callback, so a second call cannot reset
    // the modes while the read is pending.
    if (isInit || isInting) return;
    isInting = true;
    levelJoinYouCrew = 0;
    levelGivesGift = 4;
    levelRate = -1;

    // Fresh objects are needed because a challenge's SetDefaultData appends to its level list.
    gameNormal = Data::GameNormal();
    gameHurryUp = Data::GameHurryUp();
    gameHardest = Data::GameHardest();
    gameLimit = Data::GameLimit();
    unknownMembers = engine::Json::object();
    damagedFile.Reset();

    std::string why;
    std::optional<engine::Json> defaults = engine::ParseJson(LoadDefaultText(), &why);
    if (defaults && defaults->is_object()) {
        SetDefaultData(&*defaults);
    } else {
        engine::Log::Error("GameData: the default data is not a JSON object (" +
                           (defaults ? "a " + std::string(defaults->type_name()) : why) +
                           "); every mode is empty");
        // The challenges still settle their indexes on their (empty) level lists.
        for (const auto& c : Challenges()) c.mode->SetDefaultData(nullptr);
    }

    FindFileComponents();
    // The callback holds a Ref and tests it, so a result that arrives after this component is gone
    // is dropped.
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
        // A missing or wrongly typed section is passed as null, which leaves that challenge
        // without levels.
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
        // Null is ignored by a challenge, so one missing from the file keeps its defaults and its
        // raised change flag, and the next save adds it.
        c.mode->SetUserData(it != dic->end() && it->is_object() ? &*it : nullptr);
    }
    for (auto member = dic->begin(); member != dic->end(); ++member) {
        const std::string& key = member.key();
        if (key == _key_game_normal || key == _key_game_hurry_up || key == _key_game_hardest ||
            key == _key_game_limit)
            continue;
        // Sections this store does not know are kept, and ToDictionary writes them back.
        unknownMembers[key] = member.value();
    }
}

std::optional<engine::Json> GameData::ToDictionary() const {
    // Before the read has finished the modes hold only defaults, which must not pass for the
    // player's progress.
    if (!isInit) return std::nullopt;
    engine::Json dic = engine::Json::object();
    dic[_key_game_normal] = gameNormal.ToDictionary();
    for (const auto& c : Challenges()) dic[c.key] = c.mode->ToDictionary();
    for (auto member = unknownMembers.begin(); member != unknownMembers.end(); ++member)
        dic[member.key()] = member.value();
    return dic;
}

// Returns a description of the first section with the wrong shape, or an empty string. Absent
// sections are not damage.
std::string GameData::Damage(const engine::Json& dic) {
    for (const char* key : {_key_game_normal, _key_game_hurry_up, _key_game_hardest, _key_game_limit}) {
        auto it = dic.find(key);
        if (it != dic.end() && !it->is_object())
            return engine::Str("holds ", it->type_name(), " as \"", key, "\", not an object");
    }
    auto normal = dic.find(_key_game_normal);
    if (normal != dic.end()) {
        // find is called on an object here: the loop above has already returned if this section
        // was anything else.
        auto chapters = normal->find(GameNormal::_key_chapters);
        if (chapters != normal->end() && !chapters->is_array())
            return engine::Str("holds ", chapters->type_name(), " as \"", _key_game_normal, ".",
                               GameNormal::_key_chapters, "\", not a list");
    }
    return {};
}

void GameData::OnComplete_ReadFile(const KTool::IoFile::ResultReadFile& result) {
    // The two branches differ in value category, so the result is a temporary copy, and the const
    // reference keeps it alive until the function ends.
    const std::string& fileName = readFile ? readFile->path : std::string(_default_file_name);
    if (result.IsComplete()) {
        std::string damage = result.data ? Damage(*result.data) : std::string();
        // Lenient reading drops what it cannot use and the next save would lose it: the file is kept.
        if (!damage.empty())
            damagedFile.Mark(fileName, damage);
        else
            damagedFile.Check(result, fileName);
        // A damaged file is still read for the sections that fit; the mark set above is what
        // Saving consults before it writes.
        SetUserData(result.data ? &*result.data : nullptr);
    } else if (result.error != KTool::IoFile::ReadFile::_error_file_not_found) {
        // A file that is not found is the normal first start: nothing is logged or marked, and the
        // defaults stand.
        engine::Log::Error(KTool::Format(_error_read_file_fail, result.error));
        damagedFile.Check(result, fileName);
    }
    // Set after a failed read as well, so the game can start on its defaults.
    isInit = true;
    isInting = false;
    engine::Log::Info(_log_init_complete);
}

void GameData::Saving() {
    // A call turned away here loses nothing, since the change flags stay up for a later call.
    if (!isInit || !IsChange() || !writeFile || writeFile->IsRuning()) return;
    // A file this store could not use is moved aside first; the player's progress is never overwritten.
    if (!damagedFile.ReadyToSave()) return;
    // Lowered before the write starts, so a change made while it runs raises the flag again and
    // goes into the next save.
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
