/*
 * Keeps the player's coins, skin groups, chosen group and download links, and stores them in a
 * JSON file. Init builds the state from the default data, then reads the file, whose values
 * SetUserData checks and lays over the defaults. A purchase takes the coins and grants the group
 * at once, but its callback hears Bought only after the write carrying it has succeeded; a failed
 * write undoes both. StartPurchase, Saving and FinishPurchase share the purchase field for this,
 * so only one purchase runs at a time.
 */
#include "data/UserData.h"

#include <algorithm>
#include <climits>

#include "data/DataValue.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "tool/Format.h"

namespace Tarnwick::Data {

ENGINE_REGISTER_COMPONENT(UserData, engine::Component);

void UserData::Reflect(engine::TypeBuilder<UserData>& t) {
    t.Field("skinPrices", &UserData::skinPrices)
        .Field("defaultData", &UserData::defaultData)
        .Field("defaultDataPath", &UserData::defaultDataPath);
}

void UserData::SetCoin(int value) {
    coin = std::max(0, value);
    isChange = true;
}

// The sum is made in long long because int could overflow: 2147483000 plus 1000 stops at
// 2147483647. A negative amount takes coins away, and 50 minus 80 ends at 0.
void UserData::AddCoin(int amount) {
    const long long sum = static_cast<long long>(coin) + amount;
    SetCoin(static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX)));
}

void UserData::SetRate(bool value) {
    rate = value;
    isChange = true;
}

// Out-of-range values move to the nearest group, so 9 with four groups means index 3; if that
// group is not owned, the selection stays as it was.
void UserData::SetGroupSkinSelect(int value) {
    if (groupSkins.empty()) return;
    const int index = std::clamp(value, 0, GroupSkins_Count() - 1);
    if (!groupSkins[static_cast<size_t>(index)].IsOwn()) return;
    groupSkinSelect = index;
    isChange = true;
}

UserDataGroupSkin* UserData::GroupSkins_Get(int index) {
    if (index < 0 || index >= GroupSkins_Count()) return nullptr;
    return &groupSkins[static_cast<size_t>(index)];
}

UserDataGroupSkin* UserData::GroupSkins_Get(const std::string& name) {
    for (UserDataGroupSkin& group : groupSkins)
        if (group.Name() == name) return &group;
    return nullptr;
}

// Groups are compared by name, not by address, so a copy of a group is found too.
int UserData::GroupSkins_IndexOf(const UserDataGroupSkin* groupSkin) const {
    if (!groupSkin) return -1;
    for (size_t i = 0; i < groupSkins.size(); ++i)
        if (groupSkins[i].Name() == groupSkin->Name()) return static_cast<int>(i);
    return -1;
}

// The last price serves all later groups: with prices 0, 100, 200, index 5 costs 200. A negative
// index gets the first price, and an empty list makes everything cost 0.
int UserData::GroupSkins_GetPrice(int index) const {
    if (skinPrices.empty()) return 0;
    return skinPrices[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(skinPrices.size()) - 1))];
}

int UserData::GroupSkins_GetPrice(const std::string& name) const {
    for (size_t i = 0; i < groupSkins.size(); ++i)
        if (groupSkins[i].Name() == name) return GroupSkins_GetPrice(static_cast<int>(i));
    return GroupSkins_GetPrice(0);
}

int UserData::GroupSkins_GetPrice(const UserDataGroupSkin* groupSkin) const {
    return GroupSkins_GetPrice(groupSkin ? groupSkin->Name() : std::string());
}

// The floor of 0 keeps a negative entry in skinPrices from paying the player.
void UserData::BuyGroupSkin(int index, std::function<void(PurchaseResult)> done) {
    StartPurchase(index, std::max(0, GroupSkins_GetPrice(index)), std::move(done));
}

// A price of 0 passes the coin check, so a gift takes the same path as a purchase, including the
// wait for the file.
void UserData::GrantGroupSkin(int index, std::function<void(PurchaseResult)> done) {
    StartPurchase(index, 0, std::move(done));
}

void UserData::StartPurchase(int index, int price, std::function<void(PurchaseResult)> done) {
    auto tell = [&](PurchaseResult result) {
        if (done) done(result);
    };
    // Until the progress file is in, a purchase is refused with NoGroup, since SetUserData could
    // still overwrite the coins it took.
    UserDataGroupSkin* group = isInit ? GroupSkins_Get(index) : nullptr;
    if (!group) return tell(PurchaseResult::NoGroup);
    // A group whose purchase is still being saved is already marked as owned, so asking for it
    // again gives AlreadyOwned; asking for another unowned group gives Busy.
    if (group->IsOwn()) return tell(PurchaseResult::AlreadyOwned);
    if (purchase) return tell(PurchaseResult::Busy);
    if (coin < price) return tell(PurchaseResult::NotEnoughCoin);
    // Coins and ownership change together, so no file ever holds one without the other.
    coin -= price;
    group->SetIsOwn(true);
    isChange = true;
    // The purchase must be stored before Saving runs, because Saving looks at it to decide whether
    // its write carries one. If the writer is busy, the purchase waits for a later Saving call.
    purchase = Purchase{index, price, std::move(done), false};
    Saving();
}

// Call this only while a purchase is pending, since the field is dereferenced without a check.
void UserData::FinishPurchase(bool saved) {
    Purchase done = std::move(*purchase);
    // Clearing the field before the callback runs lets the callback start another purchase without
    // getting Busy.
    purchase.reset();
    UserDataGroupSkin* group = GroupSkins_Get(done.index);
    // The price is added back instead of restoring an old balance, so coins earned meanwhile
    // survive: 500 minus 300 leaves 200, 50 earned makes 250, and the refund gives 550.
    if (!saved) {
        // The file still holds the old balance: so must the game.
        coin += done.price;
        if (group) group->SetIsOwn(false);
        if (done.done) done.done(PurchaseResult::NotSaved);
        return;
    }
    // The selection moves only after the purchase is saved. It raises isChange, so it reaches the
    // file with a later write.
    SetGroupSkinSelect(done.index);
    LogPurchase(done.price);
    if (done.done) done.done(PurchaseResult::Bought);
}

std::shared_ptr<engine::Prefab> UserData::LoadSkin(const char* folder, const UserDataGroupSkin* group,
                                                   const std::string& skinName) const {
    // A skin that the group lacks gives null without a log line; only a failed load of a listed
    // skin is logged.
    if (!group || !group->Skins_Contains(skinName)) return nullptr;
    const std::string path = KTool::Format(_format_human_skin_prefab_path, {folder, group->Name(), skinName});
    std::string error;
    auto prefab = engine::Resources::Load<engine::Prefab>(path, &error);
    if (!prefab) engine::Log::Error("UserData: skin " + path + ": " + error);
    return prefab;
}

std::shared_ptr<engine::Prefab> UserData::GetHumanSkinPrefab(const std::string& skinName) const {
    if (groupSkinSelect < 0 || groupSkinSelect >= GroupSkins_Count()) return nullptr;
    return LoadSkin(_resource_folder, &groupSkins[static_cast<size_t>(groupSkinSelect)], skinName);
}

std::shared_ptr<engine::Prefab> UserData::GetHumanSkinUIPrefab(const std::string& skinName) const {
    if (groupSkinSelect < 0 || groupSkinSelect >= GroupSkins_Count()) return nullptr;
    return LoadSkin(_resource_ui_folder, &groupSkins[static_cast<size_t>(groupSkinSelect)], skinName);
}

std::shared_ptr<engine::Prefab> UserData::GetHumanSkinUIPrefab(const UserDataGroupSkin* groupSkin,
                                                               const std::string& skinName) const {
    return LoadSkin(_resource_ui_folder, groupSkin, skinName);
}

std::string UserData::DownloadGame_GetLink(int index) const {
    if (index < 0 || index >= DownloadGame_GetCount()) return {};
    return downloadGames[static_cast<size_t>(index)];
}

bool UserData::DownloadGame_ContainsLink(const std::string& link) const {
    return std::find(downloadGames.begin(), downloadGames.end(), link) != downloadGames.end();
}

void UserData::DownloadGame_AddLink(const std::string& link) {
    if (DownloadGame_ContainsLink(link)) return;
    downloadGames.push_back(link);
    isChange = true;
}

std::string UserData::LoadDefaultText() const {
    // Text set on the component wins; the resource is loaded only when there is none.
    if (!defaultData.empty()) return defaultData;
    std::string error;
    auto asset = engine::Resources::Load<engine::TextAsset>(defaultDataPath, &error);
    if (!asset) {
        engine::Log::Error("UserData: no default data: " + error);
        return {};
    }
    return asset->text();
}

void UserData::FindFileComponents() {
    readFile = GetComponent<KTool::IoFile::ReadFile>();
    writeFile = GetComponent<KTool::IoFile::WriteFile>();
    if (!readFile) readFile = gameObject()->AddComponent<KTool::IoFile::ReadFile>();
    if (!writeFile) writeFile = gameObject()->AddComponent<KTool::IoFile::WriteFile>();
    if (readFile->path.empty()) readFile->path = _default_file_name;
    if (writeFile->path.empty()) writeFile->path = _default_file_name;
}

void UserData::Init() {
    if (isInit || isInting) return;
    coin = 0;
    rate = false;
    isInting = true;
    damagedFile.Reset();
    downloadGames.clear();
    groupSkinSelect = -1;
    groupSkins.clear();

    // Parsing is told not to throw, so broken text comes back as a value that is no object and
    // takes the error branch.
    engine::Json defaults = engine::Json::parse(LoadDefaultText(), nullptr, false);
    if (defaults.is_object())
        SetDefaultData(&defaults);
    else
        engine::Log::Error("UserData: the default data is not a JSON object; there are no skin groups");

    // The read starts only after the default data is in, because SetUserData looks up the file's
    // groups by name among those built above.
    FindFileComponents();
    engine::Ref<UserData> self(this);
    readFile->StartRead([self](const KTool::IoFile::ResultReadFile& result) {
        if (self) self->OnComplete_ReadFile(result);
    });
}

void UserData::SetDefaultData(const engine::Json* dic) {
    if (!dic || !dic->is_object()) return;
    DataValue::ReadInt(*dic, _key_coin, coin);
    coin = std::max(0, coin);
    DataValue::ReadBool(*dic, _key_rate, rate);
    DataValue::ReadInt(*dic, _key_group_skin_select, groupSkinSelect);
    if (auto links = dic->find(_key_download_game); links != dic->end() && links->is_array())
        for (const engine::Json& link : *links)
            if (auto text = DataValue::TextOf(link); text && !text->empty()) downloadGames.push_back(*text);
    if (auto groups = dic->find(_key_group_skin); groups != dic->end() && groups->is_array())
        for (const engine::Json& element : *groups) {
            if (!element.is_object()) continue;
            UserDataGroupSkin group;
            group.SetDefaultData(element);
            groupSkins.push_back(std::move(group));
        }
    groupSkinSelect = std::clamp(groupSkinSelect, 0, GroupSkins_Count() - 1);
}

void UserData::SetUserData(const engine::Json* dic) {
    if (!dic || !dic->is_object()) return;
    // Values that cannot be right are named, left at their defaults, and the file is kept aside.
    std::vector<std::string> problems;
    // A missing key is no problem and keeps the default; only a key with an unusable value is
    // reported.
    if (dic->contains(_key_coin)) {
        // The number goes into a local first, so a negative one never reaches coin.
        int value = 0;
        if (!DataValue::ReadInt(*dic, _key_coin, value) || value < 0)
            problems.push_back("\"Coin\" is not a balance from 0 to " + std::to_string(INT_MAX));
        else
            coin = value;
    }
    if (dic->contains(_key_rate) && !DataValue::ReadBool(*dic, _key_rate, rate))
        problems.push_back("\"Rate\" is not true or false");
    // Links from the file join the default ones, without duplicates.
    if (auto links = dic->find(_key_download_game); links != dic->end() && links->is_array())
        for (const engine::Json& link : *links)
            if (auto text = DataValue::TextOf(link);
                text && !text->empty() && !DownloadGame_ContainsLink(*text))
                downloadGames.push_back(*text);
    // The groups must be read before the selection, because their ownership decides below whether
    // it is accepted.
    if (auto groups = dic->find(_key_group_skin); groups != dic->end() && groups->is_array()) {
        for (const engine::Json& element : *groups) {
            std::string name;
            if (!element.is_object() || !DataValue::ReadString(element, UserDataGroupSkin::_key_name, name))
                continue;
            if (UserDataGroupSkin* group = GroupSkins_Get(name))
                group->SetUserData(element, &problems);
            else
                problems.push_back("there is no skin group \"" + name + "\"");
        }
    }
    const int defaultSelect = groupSkinSelect;
    if (dic->contains(_key_group_skin_select)) {
        int value = 0;
        if (!DataValue::ReadInt(*dic, _key_group_skin_select, value)) {
            problems.push_back("\"GroupSkinSelect\" is not a whole number");
        } else if (!groupSkins.empty()) {
            // An index past the end is not reported as a problem; it moves to the last group,
            // which must then be owned like any other.
            value = std::clamp(value, 0, GroupSkins_Count() - 1);
            // Wearing a group the player does not own would hand it out for free.
            if (groupSkins[static_cast<size_t>(value)].IsOwn())
                groupSkinSelect = value;
            else
                problems.push_back("\"GroupSkinSelect\" names a group the player does not own");
        }
    }
    groupSkinSelect = std::clamp(groupSkinSelect, 0, GroupSkins_Count() - 1);
    if (groupSkinSelect >= 0 && !groupSkins[static_cast<size_t>(groupSkinSelect)].IsOwn())
        groupSkinSelect = defaultSelect;
    if (problems.empty()) return;
    const std::string file = readFile ? readFile->path : _default_file_name;
    for (const std::string& problem : problems)
        engine::Log::Error("UserData: " + file + ": " + problem + "; the default stands");
    // The mark makes OnComplete_ReadFile raise isChange, so the values now in memory get written
    // once the old file is aside.
    damagedFile.Mark(file, "holds values the game cannot use");
}

engine::Json UserData::ToDictionary() const {
    engine::Json dic = engine::Json::object();
    dic[_key_coin] = coin;
    dic[_key_rate] = rate;
    dic[_key_group_skin_select] = groupSkinSelect;
    dic[_key_download_game] = downloadGames;
    engine::Json groups = engine::Json::array();
    for (const UserDataGroupSkin& group : groupSkins) groups.push_back(group.ToDictionary());
    dic[_key_group_skin] = std::move(groups);
    return dic;
}

void UserData::OnComplete_ReadFile(const KTool::IoFile::ResultReadFile& result) {
    const std::string fileName = readFile ? readFile->path : std::string(_default_file_name);
    if (result.IsComplete()) {
        isChange = false;
        SetUserData(result.data ? &*result.data : nullptr);
        // Text that gave no object (half written, emptied, garbage) still holds the player's coins.
        damagedFile.Check(result, fileName);
    } else {
        // With no file read, the defaults are what must be saved. Only a missing file is normal
        // and goes unlogged.
        isChange = true;
        if (result.error != KTool::IoFile::ReadFile::_error_file_not_found)
            engine::Log::Error(KTool::Format(_error_read_file_fail, result.error));
        damagedFile.Check(result, fileName);
    }
    // A file this store could not use is replaced by the defaults once it is kept aside.
    if (damagedFile.IsMarked()) isChange = true;
    // Saving and StartPurchase refuse to work until this is set, so it comes after all values are
    // in place.
    isInit = true;
    isInting = false;
    engine::Log::Info(_log_init_complete);
}

void UserData::Saving() {
    if (!isInit || !isChange || !writeFile || writeFile->IsRuning()) return;
    // A file this store could not use is moved aside first; the player's coins are never overwritten.
    if (!damagedFile.ReadyToSave()) {
        // A purchase cannot wait for a file that will never be replaced.
        if (damagedFile.IsBlocked() && purchase && !purchase->writing) FinishPurchase(false);
        // isChange is still set here, so a later call tries again.
        return;
    }
    isChange = false;
    // Only the first write started after a purchase carries it. A write already running when the
    // purchase was made does not contain it, so its result must not settle the purchase.
    const bool carriesPurchase = purchase && !purchase->writing;
    if (carriesPurchase) purchase->writing = true;
    engine::Ref<UserData> self(this);
    writeFile->StartWrite(ToDictionary(),
                          [self, carriesPurchase](const KTool::IoFile::ResultWriteFile& result) {
                              if (!self) return;
                              self->OnComplete_WriteFile(result);
                              if (carriesPurchase && self->purchase && self->purchase->writing)
                                  self->FinishPurchase(result.IsComplete());
                          });
}

void UserData::OnComplete_WriteFile(const KTool::IoFile::ResultWriteFile& result) {
    if (!result.IsComplete()) engine::Log::Error(KTool::Format(_error_write_file_fail, result.error));
}

} // namespace Tarnwick::Data
