#pragma once
// The store of what the player owns: coins, skin groups (owned, being unlocked, in use), the rating
// flag and the promoted games already downloaded. Written within a frame of any change.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/UserDataGroupSkin.h"
#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "tool/PersistentSingleton.h"
#include "tool/iofile/DamagedFile.h"
#include "tool/iofile/ReadFile.h"
#include "tool/iofile/WriteFile.h"

namespace engine {
class Prefab;
}

namespace Tarnwick::Data {

/// How a purchase of a skin group ended.
enum class PurchaseResult { Bought, NotEnoughCoin, AlreadyOwned, NoGroup, Busy, NotSaved };

class UserData : public KTool::PersistentSingleton<UserData> {
public:
    ENGINE_REFLECT(UserData);

    static constexpr const char* _resource_folder = "Skin";
    static constexpr const char* _resource_ui_folder = "SkinUI";
    static constexpr const char* _format_human_skin_prefab_path = "{0}/{1}/{2}";
    static constexpr const char* _key_coin = "Coin";
    static constexpr const char* _key_rate = "Rate";
    static constexpr const char* _key_download_game = "DownloadGame";
    static constexpr const char* _key_group_skin_select = "GroupSkinSelect";
    static constexpr const char* _key_group_skin = "GroupSkin";
    static constexpr const char* _error_read_file_fail = "UserData read file fail: {0}";
    static constexpr const char* _error_write_file_fail = "UserData write file fail: {0}";
    static constexpr const char* _log_init_complete = "UserData Init Complete";
    static constexpr const char* _default_file_name = "UserData.json";

    /// Coin price of each group by its position in the group list.
    std::vector<int> skinPrices;
    /// JSON text of the default user data; when empty, the text resource at defaultDataPath.
    std::string defaultData;
    std::string defaultDataPath = "data/UserDefault";

    /// The live store, or null; never creates one.
    static UserData* Instance() { return Registered(); }

    void Awake() override { PersistentSingleton::Awake(); }
    void Update() override { Saving(); }
    /// The application may be ended in the background: a pending change is written now.
    void OnApplicationPause(bool paused) override {
        if (paused) Saving();
    }

    void Init();
    bool IsInit() const { return isInit; }

    int Coin() const { return coin; }
    /// Stores max(0, value).
    void SetCoin(int value);
    /// Adds (or with a negative amount takes) coins, saturating at 0 and at the largest balance.
    void AddCoin(int amount);
    /// Every coin reward goes through here: credits amount and reports where it came from (the
    /// reward's source, e.g. "level_complete"). Nothing for 0 or less.
    void GrantCoin(int amount, const std::string& source);
    bool Rate() const { return rate; }
    void SetRate(bool value);
    int GroupSkinSelect() const { return groupSkinSelect; }
    /// Clamps into the group list and selects the group only when the player owns it.
    void SetGroupSkinSelect(int value);
    /// Marks a change (after a caller changed a group's ownership or progress).
    void Save() { isChange = true; }
    bool IsChange() const { return isChange; }

    int GroupSkins_Count() const { return static_cast<int>(groupSkins.size()); }
    UserDataGroupSkin* GroupSkins_Get(int index);
    UserDataGroupSkin* GroupSkins_Get(const std::string& name);
    int GroupSkins_IndexOf(const UserDataGroupSkin* groupSkin) const;
    int GroupSkins_GetPrice(int index) const;
    int GroupSkins_GetPrice(const std::string& name) const;
    int GroupSkins_GetPrice(const UserDataGroupSkin* groupSkin) const;

    /// Buys a group with coins: the coins are taken and the group owned in one step, and done is told
    /// only after that has been written to disk (Bought), or why not. The group is then selected.
    /// A purchase whose write fails is undone (NotSaved).
    void BuyGroupSkin(int index, std::function<void(PurchaseResult)> done);
    /// Gives a group for free (won by play): owned, written to disk, and only then done(Bought) and the
    /// group selected; a write that fails takes it back (NotSaved).
    void GrantGroupSkin(int index, std::function<void(PurchaseResult)> done);
    bool IsBuying() const { return static_cast<bool>(purchase); }

    /// The in-play person skin of the selected group, or null.
    std::shared_ptr<engine::Prefab> GetHumanSkinPrefab(const std::string& skinName) const;
    /// The interface figure of a skin of the selected group, or null.
    std::shared_ptr<engine::Prefab> GetHumanSkinUIPrefab(const std::string& skinName) const;
    std::shared_ptr<engine::Prefab> GetHumanSkinUIPrefab(const UserDataGroupSkin* groupSkin,
                                                         const std::string& skinName) const;

    int DownloadGame_GetCount() const { return static_cast<int>(downloadGames.size()); }
    std::string DownloadGame_GetLink(int index) const;
    bool DownloadGame_ContainsLink(const std::string& link) const;
    void DownloadGame_AddLink(const std::string& link);

    // The store's own steps; public so the intro and tests can drive and watch them.
    void SetDefaultData(const engine::Json* dic);
    void SetUserData(const engine::Json* dic);
    engine::Json ToDictionary() const;
    void Saving();
    void OnComplete_ReadFile(const KTool::IoFile::ResultReadFile& result);
    void OnComplete_WriteFile(const KTool::IoFile::ResultWriteFile& result);

    KTool::IoFile::ReadFile* Reader() const { return readFile.get(); }
    KTool::IoFile::WriteFile* Writer() const { return writeFile.get(); }
    /// Keeps a file this store could not use aside before the defaults replace it.
    KTool::IoFile::DamagedFile& Damaged() { return damagedFile; }

private:
    struct Purchase {
        int index = -1;
        int price = 0;
        std::function<void(PurchaseResult)> done;
        bool writing = false;
    };
    void FindFileComponents();
    std::string LoadDefaultText() const;
    std::shared_ptr<engine::Prefab> LoadSkin(const char* folder, const UserDataGroupSkin* group,
                                             const std::string& skinName) const;
    void StartPurchase(int index, int price, std::function<void(PurchaseResult)> done);
    void FinishPurchase(bool saved);
    static void LogPurchase(int price);

    bool isInit = false;
    bool isInting = false;
    bool isChange = false;
    int coin = 0;
    int groupSkinSelect = -1;
    bool rate = false;
    std::vector<std::string> downloadGames;
    std::vector<UserDataGroupSkin> groupSkins;
    engine::Ref<KTool::IoFile::ReadFile> readFile;
    engine::Ref<KTool::IoFile::WriteFile> writeFile;
    std::optional<Purchase> purchase;
    KTool::IoFile::DamagedFile damagedFile{"UserData"};
};

} // namespace Tarnwick::Data
