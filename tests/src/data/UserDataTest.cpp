/*
 * Checks how a UserData store loads, repairs and saves the player's coins, skin groups and links,
 * and how it sells a group. Loading lays the file over the default data; a file with bad content
 * is copied aside under a free name before the repaired data replaces it. A purchase is reported
 * through a callback once its outcome is known, and a successful one is already on disk by then.
 * Most tests call Init and settle the store first, so that later checks see their own changes and
 * not the writes that loading causes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "data/UserData.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "src/support/TempDataDir.h"

namespace {

using Tarnwick::Data::PurchaseResult;
using Tarnwick::Data::UserData;
using testsupport::LogContains;
using testsupport::PumpUntil;
using testsupport::ReadText;
using testsupport::WriteText;

// Six groups, the first owned; prices by position.
const char* const defaults = R"({
  "Coin": 100, "Rate": false, "GroupSkinSelect": 0, "DownloadGame": ["store://a"],
  "GroupSkin": [
    {"Name": "Skin_01_Towns_Folk", "IsOwn": true, "UnlockProccess": -1, "Skins": ["Human_1", "Human_2"]},
    {"Name": "Skin_02_Fire_Crew", "IsOwn": false, "UnlockProccess": 0, "Skins": ["Fire_1", "Fire_2", "Fire_3"]},
    {"Name": "Skin_03_Star_Pilots", "IsOwn": false, "UnlockProccess": -1, "Skins": ["Pilot_1"]},
    {"Name": "Skin_04_Beach_Party", "IsOwn": false, "UnlockProccess": -1, "Skins": ["Beach_1"]},
    {"Name": "Skin_05_E", "IsOwn": false, "UnlockProccess": -1, "Skins": []},
    {"Name": "Skin_06_F", "IsOwn": true, "UnlockProccess": -1, "Skins": []}]
})";

// Holds one world for the whole test. A test that needs several runs of the application builds
// further worlds on the same directory.
class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Log::Clear();
    }

    // The write path can differ from the read path, which lets a test make saving fail while
    // loading still works.
    UserData* MakeStore(const std::string& writePath = "UserData.json") {
        auto* g = world.CreateGameObject("UserData");
        g->AddComponent<KTool::IoFile::ReadFile>()->path = "UserData.json";
        g->AddComponent<KTool::IoFile::WriteFile>()->path = writePath;
        auto* data = g->AddComponent<UserData>();
        // Groups 0 and 5 are owned in this data. The selection clamp and the AlreadyOwned purchase
        // rely on group 5, so changing its ownership breaks both.
        data->defaultData = defaults;
        // Five prices for six groups, on purpose: an index beyond the table takes the last price,
        // so group 5 costs 1500.
        data->skinPrices = {0, 500, 800, 1200, 1500};
        return data;
    }

    void InitAndSettle(UserData* data) {
        data->Init();
        ASSERT_TRUE(PumpUntil(world, [&] { return data->IsInit(); }));
        Settle(data);
    }
    // Waits for the change flag and the writer together, since either can be clear while the other
    // still has work to do.
    void Settle(UserData* data) {
        ASSERT_TRUE(PumpUntil(world, [&] { return !data->IsChange() && !data->Writer()->IsRuning(); }));
    }
    engine::Json File() { return engine::Json::parse(ReadText(dir.File("UserData.json"))); }

    // Outlives the world declared below it, because members are destroyed in reverse order.
    testsupport::TempDataDir dir;
    engine::World world;
};

TEST_F(UserDataTest, FirstRunWritesTheDefaultsInTheFileOrder) {
    UserData* data = MakeStore();
    // With no default text of its own the store falls back to the data shipped with the game, so
    // the checks below cover the real groups and their templates.
    data->defaultData.clear(); // the shipped default data
    InitAndSettle(data);
    EXPECT_TRUE(LogContains("UserData Init Complete"));
    EXPECT_FALSE(LogContains("read file fail"));
    engine::Json file = File();
    // Keys are collected by iterating, so the comparison covers their order in the file as well as
    // their presence.
    std::vector<std::string> keys;
    for (auto it = file.begin(); it != file.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Coin", "Rate", "GroupSkinSelect", "DownloadGame", "GroupSkin"}));
    ASSERT_GE(data->GroupSkins_Count(), 2);
    EXPECT_TRUE(data->GroupSkins_Get(0)->IsOwn());
    EXPECT_EQ(data->GroupSkinSelect(), 0);
    // Every skin of every shipped group has its play and interface templates.
    for (int g = 0; g < data->GroupSkins_Count(); ++g) {
        auto* group = data->GroupSkins_Get(g);
        for (int s = 0; s < group->Count(); ++s) {
            EXPECT_TRUE(data->GetHumanSkinUIPrefab(group, (*group)[s]))
                << group->Name() << "/" << (*group)[s];
            // The template's root object must carry the skin's name, which catches a lookup that
            // returns some other skin's template.
            EXPECT_EQ(data->GetHumanSkinUIPrefab(group, (*group)[s])->root()->name(), (*group)[s]);
        }
    }
}

// Groups are matched by name, not by position: the file lists Skin_03 first, yet its ownership
// lands on index 2. Selecting group 2 is accepted although the defaults do not own it, because the
// same file grants that ownership.
TEST_F(UserDataTest, TheFileOverlaysTheDefaultsByGroupName) {
    WriteText(dir.File("UserData.json"), R"({"Coin": 250, "Rate": "TRUE", "GroupSkinSelect": 2,
      "DownloadGame": ["store://b", "store://a"],
      "GroupSkin": [{"Name": "Skin_03_Star_Pilots", "IsOwn": true, "UnlockProccess": -1, "Skins": ["Other"]},
                    {"Name": "Skin_02_Fire_Crew", "IsOwn": false, "UnlockProccess": 0.5}]})");
    UserData* data = MakeStore();
    InitAndSettle(data);
    EXPECT_FALSE(LogContains("the default stands"));
    EXPECT_EQ(data->Coin(), 250);
    EXPECT_TRUE(data->Rate());
    EXPECT_EQ(data->GroupSkinSelect(), 2);
    EXPECT_TRUE(data->GroupSkins_Get("Skin_03_Star_Pilots")->IsOwn());
    EXPECT_EQ(data->GroupSkins_Get("Skin_03_Star_Pilots")->Skins(), std::vector<std::string>{"Pilot_1"})
        << "the skin list always comes from the defaults";
    EXPECT_FLOAT_EQ(data->GroupSkins_Get(1)->UnlockProccess(), 0.5f);
    EXPECT_TRUE(data->GroupSkins_Get(0)->IsOwn()) << "a group the file lacks keeps its default";
    // The default link also appears in the file, and it is counted once: two links, not three.
    EXPECT_EQ(data->DownloadGame_GetCount(), 2);
    EXPECT_FALSE(std::filesystem::exists(dir.File("UserData.json.damaged")));
    EXPECT_FALSE(data->Damaged().IsMarked());
}

// A damaged file and a piece of the log message it must cause. The name is used as the test name,
// so it has to be unique and free of spaces and punctuation.
struct BadFile {
    const char* name;
    const char* text;
    const char* reason;
};

void PrintTo(const BadFile& p, std::ostream* os) { *os << p.name; }

class UserDataBadFile : public UserDataTest, public ::testing::WithParamInterface<BadFile> {};

// Whatever the damage, the store must end with a usable state: a balance of zero or more, group 0
// selected and the six default groups. An unknown group in the file is reported and does not
// become a seventh.
TEST_P(UserDataBadFile, IsLoggedKeptAsideAndReplacedByTheDefaults) {
    const BadFile& p = GetParam();
    WriteText(dir.File("UserData.json"), p.text);
    // A copy kept by an earlier run must survive this one.
    WriteText(dir.File("UserData.json.damaged"), "earlier copy");
    UserData* data = MakeStore();
    InitAndSettle(data);
    EXPECT_TRUE(LogContains("UserData: UserData.json")) << "the log names the file";
    EXPECT_TRUE(LogContains(p.reason));
    EXPECT_EQ(ReadText(dir.File("UserData.json.damaged")), "earlier copy");
    EXPECT_EQ(data->Damaged().KeptAs(), dir.File("UserData.json.damaged-2"));
    EXPECT_EQ(ReadText(dir.File("UserData.json.damaged-2")), p.text) << "the player's file is kept";
    EXPECT_TRUE(LogContains("kept as " + dir.File("UserData.json.damaged-2")));
    engine::Json file = File();
    EXPECT_GE(file["Coin"].get<int>(), 0);
    EXPECT_EQ(file["GroupSkinSelect"], 0);
    EXPECT_EQ(file["GroupSkin"].size(), 6u);
    EXPECT_EQ(data->GroupSkinSelect(), 0);
    EXPECT_GE(data->Coin(), 0);
}

// Each case breaks one rule. 99999999999 does not fit an int, whose largest value is 2147483647.
// Group 3 exists but is not owned in the defaults, so it cannot be the selected one. Progress of 7
// lies above the upper bound of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDataBadFile,
    ::testing::Values(
        BadFile{"NegativeCoins", R"({"Coin": -10})", "\"Coin\" is not a balance"},
        BadFile{"CoinsBeyondTheLargestBalance", R"({"Coin": 99999999999})", "\"Coin\" is not a balance"},
        BadFile{"CoinsAsWords", R"({"Coin": "lots"})", "\"Coin\" is not a balance"},
        BadFile{"UnknownGroup", R"({"GroupSkin": [{"Name": "Skin_99_Gone", "IsOwn": true}]})",
                "no skin group \"Skin_99_Gone\""},
        BadFile{"SelectedGroupNotOwned", R"({"GroupSkinSelect": 3})", "does not own"},
        BadFile{"OwnershipNotABoolean", R"({"GroupSkin": [{"Name": "Skin_02_Fire_Crew", "IsOwn": 7}]})",
                "\"IsOwn\""},
        BadFile{"ProgressBeyondOne", R"({"GroupSkin": [{"Name": "Skin_02_Fire_Crew", "UnlockProccess": 7}]})",
                "\"UnlockProccess\""},
        BadFile{"RateNotABoolean", R"({"Rate": "maybe"})", "\"Rate\""},
        BadFile{"HalfWritten", R"({"Coin": 1200, "Rate": tr)", "not JSON"},
        BadFile{"NotAnObject", R"([1200])", "UserData.json"},
        BadFile{"RandomBytes", "\x01\xfe\x7f coins", "not JSON"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(UserDataTest, AnUnreadableFileIsKeptAsideBeforeTheDefaultsReplaceIt) {
    WriteText(dir.File("UserData.json"), "{"); // too long to read: a read error, not a missing file
    std::filesystem::resize_file(dir.File("UserData.json"), engine::Files::maxTextBytes + 1);
    UserData* data = MakeStore();
    InitAndSettle(data);
    EXPECT_TRUE(LogContains("UserData read file fail"));
    EXPECT_TRUE(LogContains("UserData: UserData.json cannot be read"));
    EXPECT_EQ(std::filesystem::file_size(dir.File("UserData.json.unreadable")),
              engine::Files::maxTextBytes + 1);
    // The balance of 100 comes from the defaults, which shows that the replacement was written
    // after the original had been moved out of the way.
    EXPECT_EQ(File()["Coin"], 100);
}

// Each pass stands for one run of the application. It first overwrites the repaired file of the
// previous run with new damage, and the kept copies must number themselves "damaged", "damaged-2"
// and "damaged-3" without replacing one another.
TEST_F(UserDataTest, DamagedFilesOfSeveralRunsAreKeptSideBySide) {
    const char* const damaged[] = {R"({"Coin": -1})", "[2]", R"({"GroupSkin": [{"Name": "Skin_77"}]})"};
    for (const char* text : damaged) {
        WriteText(dir.File("UserData.json"), text);
        // A world local to the loop body ends with the pass, so the next run starts with a new
        // store and finds nothing but the files.
        engine::World run;
        auto* g = run.CreateGameObject("UserData");
        // No reader or writer is added here, yet Writer() is used below. The test depends on the
        // store providing them itself, with UserData.json as their file.
        auto* data = g->AddComponent<UserData>();
        data->defaultData = defaults;
        data->Init();
        ASSERT_TRUE(PumpUntil(
            run, [&] { return data->IsInit() && !data->IsChange() && !data->Writer()->IsRuning(); }));
    }
    EXPECT_EQ(ReadText(dir.File("UserData.json.damaged")), damaged[0]);
    EXPECT_EQ(ReadText(dir.File("UserData.json.damaged-2")), damaged[1]);
    EXPECT_EQ(ReadText(dir.File("UserData.json.damaged-3")), damaged[2]);
    EXPECT_EQ(File()["Coin"], 100);
}

// If no copy can be kept, the player's file has priority over saving: the store blocks its writes
// for the whole run. A purchase then cannot be made durable, so it ends as NotSaved and the group
// stays locked.
TEST_F(UserDataTest, AFileThatCannotBeKeptAsideIsNeverOverwrittenAndAPurchaseIsRefused) {
    WriteText(dir.File("UserData.json"), R"({"Coin": -5})");
    // Every name a copy could take is in use already.
    WriteText(dir.File("UserData.json.damaged"), "old copy");
    for (int n = 2; n <= 1000; ++n)
        WriteText(dir.File("UserData.json.damaged-" + std::to_string(n)), "old copy");
    UserData* data = MakeStore();
    // InitAndSettle does not fit here, because it waits for a pending change to be written and
    // this store must not write. The test waits for IsBlocked instead.
    data->Init();
    ASSERT_TRUE(PumpUntil(world, [&] { return data->IsInit(); }));
    ASSERT_TRUE(PumpUntil(world, [&] { return data->Damaged().IsBlocked(); }));
    EXPECT_TRUE(LogContains("not replaced in this run"));
    std::optional<PurchaseResult> told;
    // 900 coins cover the price of 500, so the refusal comes from the blocked file and not from
    // the balance.
    data->SetCoin(900);
    data->BuyGroupSkin(1, [&](PurchaseResult r) { told = r; });
    ASSERT_TRUE(PumpUntil(world, [&] { return told.has_value(); }));
    EXPECT_EQ(*told, PurchaseResult::NotSaved);
    EXPECT_FALSE(data->GroupSkins_Get(1)->IsOwn());
    EXPECT_EQ(ReadText(dir.File("UserData.json")), R"({"Coin": -5})");
    EXPECT_EQ(ReadText(dir.File("UserData.json.damaged")), "old copy");
}

// Both setters keep the balance within 0 and INT_MAX. INT_MAX - 1 plus 5 stops at INT_MAX, and
// INT_MAX plus INT_MIN would be -1, so it ends at 0. In the first step SetCoin alone raises -10 to
// 0.
TEST_F(UserDataTest, CoinsNeverGoNegativeNorOverflow) {
    UserData* data = MakeStore();
    InitAndSettle(data);
    struct Step {
        int set;
        int add;
        int expected;
    } steps[] = {{-10, 0, 0}, {5, -10, 0}, {INT_MAX - 1, 5, INT_MAX}, {INT_MAX, INT_MIN, 0}, {100, 3, 103}};
    for (const Step& s : steps) {
        data->SetCoin(s.set);
        data->AddCoin(s.add);
        EXPECT_EQ(data->Coin(), s.expected) << s.set << " + " << s.add;
    }
}

// An index beyond the last group is clamped first and checked for ownership afterwards. So 99
// becomes 5 and is accepted, while 2 is in range but not owned and leaves the selection alone.
TEST_F(UserDataTest, SelectionAndLookupsFollowTheirClamps) {
    UserData* data = MakeStore();
    InitAndSettle(data);
    data->SetGroupSkinSelect(2);
    EXPECT_EQ(data->GroupSkinSelect(), 0) << "a group not owned is not selected";
    data->SetGroupSkinSelect(99);
    EXPECT_EQ(data->GroupSkinSelect(), 5) << "99 tries the last group, which is owned";
    EXPECT_EQ(data->GroupSkins_GetPrice(7), 1500) << "beyond the table: its last price";
    EXPECT_EQ(data->GroupSkins_GetPrice("Skin_03_Star_Pilots"), 800);
    EXPECT_EQ(data->GroupSkins_GetPrice("nobody"), 0);
    // The display name drops the "Skin_02_" prefix, turns underscores into spaces and is in
    // capitals.
    EXPECT_EQ(data->GroupSkins_Get(1)->SkinName(), "FIRE CREW");
    EXPECT_EQ(data->GroupSkins_Get(-1), nullptr);
    EXPECT_EQ(data->GroupSkins_IndexOf(data->GroupSkins_Get("Skin_04_Beach_Party")), 3);
    auto* group = data->GroupSkins_Get(2);
    // Negative progress snaps to -1, not to 0, while values above 1 stop at 1.
    group->SetUnlockProccess(-0.2f);
    EXPECT_EQ(group->UnlockProccess(), -1.0f);
    group->SetUnlockProccess(1.7f);
    EXPECT_EQ(group->UnlockProccess(), 1.0f);
    // The earlier setters leave changes pending. They must be written first, or the IsChange check
    // below would see them and not the effect of the repeated link.
    Settle(data);
    data->DownloadGame_AddLink("store://a");
    EXPECT_FALSE(data->IsChange()) << "a link already there changes nothing";
    EXPECT_EQ(data->DownloadGame_GetCount(), 1);
    EXPECT_EQ(data->DownloadGame_GetLink(4), "");
}

// Starting coins and the group index to buy, followed by the result and state expected afterwards.
// For a group that does not exist, ownedAfter is not checked.
struct Purchase {
    const char* name;
    int coins;
    int group;
    PurchaseResult result;
    int coinsAfter;
    bool ownedAfter;
    int selectedAfter;
};

void PrintTo(const Purchase& p, std::ostream* os) { *os << p.name; }

class UserDataPurchase : public UserDataTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(UserDataPurchase, EndsAsTheBalanceAllows) {
    const Purchase& p = GetParam();
    UserData* data = MakeStore();
    InitAndSettle(data);
    data->SetCoin(p.coins);
    // Saves the starting balance first, so that the purchase does not meet a write still in
    // progress.
    Settle(data);
    std::optional<PurchaseResult> told;
    engine::Json fileWhenTold;
    // Reads the file inside the callback to capture what was on disk at the moment of the answer.
    // Both locals are captured by reference, so the test must not leave this scope before the
    // callback has run.
    data->BuyGroupSkin(p.group, [&](PurchaseResult r) {
        told = r;
        fileWhenTold = File();
    });
    ASSERT_TRUE(PumpUntil(world, [&] { return told.has_value(); }));
    Settle(data);
    EXPECT_EQ(*told, p.result);
    EXPECT_EQ(data->Coin(), p.coinsAfter);
    // Index 9 yields null, which is why the ownership check is conditional.
    if (auto* group = data->GroupSkins_Get(p.group)) {
        EXPECT_EQ(group->IsOwn(), p.ownedAfter);
    }
    EXPECT_EQ(data->GroupSkinSelect(), p.selectedAfter);
    if (p.result == PurchaseResult::Bought) {
        // Saved before it was granted: the file already held the purchase when the shop was told.
        EXPECT_EQ(fileWhenTold["Coin"], p.coinsAfter);
        EXPECT_EQ(fileWhenTold["GroupSkin"][p.group]["IsOwn"], true);
    }
    EXPECT_EQ(File()["Coin"], p.coinsAfter);
}

// Group 1 costs 500, so 499 is one coin short and 500 leaves exactly 0. Group 3 costs 1200, so
// 2000 leaves 800. A bought group also becomes the selected one, whereas asking for one already
// owned changes neither coins nor selection.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDataPurchase,
    ::testing::Values(Purchase{"TooFewCoins", 499, 1, PurchaseResult::NotEnoughCoin, 499, false, 0},
                      Purchase{"ExactlyEnough", 500, 1, PurchaseResult::Bought, 0, true, 1},
                      Purchase{"MoreThanEnough", 2000, 3, PurchaseResult::Bought, 800, true, 3},
                      Purchase{"AlreadyOwned", 2000, 5, PurchaseResult::AlreadyOwned, 2000, true, 0},
                      Purchase{"NoSuchGroup", 2000, 9, PurchaseResult::NoGroup, 2000, false, 0}),
    [](const ::testing::TestParamInfo<Purchase>& info) { return std::string(info.param.name); });

TEST_F(UserDataTest, APurchaseThatCannotBeSavedIsUndone) {
    // A plain file takes the name of the folder in the write path, so every save fails. Reading
    // still uses UserData.json, which is absent, and the defaults load normally.
    WriteText(dir.File("blocked"), "a file where a folder should be");
    UserData* data = MakeStore("blocked/UserData.json");
    data->Init();
    ASSERT_TRUE(PumpUntil(world, [&] { return data->IsInit(); }));
    ASSERT_TRUE(PumpUntil(world, [&] { return !data->Writer()->IsRuning() && !data->IsChange(); }));
    data->SetCoin(900);
    std::optional<PurchaseResult> told;
    // The change flag drops even though the write fails; otherwise this wait would never end.
    // Waiting here keeps the failed save of the balance apart from the save that belongs to the
    // purchase.
    ASSERT_TRUE(PumpUntil(world, [&] { return !data->IsChange() && !data->Writer()->IsRuning(); }));
    data->BuyGroupSkin(1, [&](PurchaseResult r) { told = r; });
    ASSERT_TRUE(PumpUntil(world, [&] { return told.has_value(); }));
    EXPECT_EQ(*told, PurchaseResult::NotSaved);
    // The price of 500 has been given back: 900 again instead of 400, with ownership and selection
    // restored too.
    EXPECT_EQ(data->Coin(), 900);
    EXPECT_FALSE(data->GroupSkins_Get(1)->IsOwn());
    EXPECT_EQ(data->GroupSkinSelect(), 0);
    EXPECT_TRUE(LogContains("UserData write file fail"));
}

// The second request is not queued but refused, and its answer arrives first: Busy, then Bought
// for the first request. The final 4500 proves which one went through, since 5000 less 500 is
// group 1, while group 2 would have left 4200.
TEST_F(UserDataTest, ASecondPurchaseWaitsForTheFirst) {
    UserData* data = MakeStore();
    InitAndSettle(data);
    data->SetCoin(5000);
    std::vector<PurchaseResult> told;
    data->BuyGroupSkin(1, [&](PurchaseResult r) { told.push_back(r); });
    data->BuyGroupSkin(2, [&](PurchaseResult r) { told.push_back(r); });
    ASSERT_TRUE(PumpUntil(world, [&] { return told.size() == 2; }));
    EXPECT_EQ(told[0], PurchaseResult::Busy);
    EXPECT_EQ(told[1], PurchaseResult::Bought);
    EXPECT_EQ(data->Coin(), 4500);
}

} // namespace
