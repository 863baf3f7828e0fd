// When the reward popups and the rating prompt are due, over sequences of won levels, on the real stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameChallenge.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "localization/LocalizationManager.h"
#include "net/RemoteConfigManager.h"
#include "src/support/TempDataDir.h"
#include "support/ParamName.h"
#include "ui/game/PanelUnlockSkin.h"
#include "ui/game/PopGivesGift.h"
#include "ui/game/PopJoinYourCrew.h"
#include "ui/game/PopRate.h"
#include "ui/game/PopUnlockChallenge.h"
#include "ui/game/PopUnlockSkin.h"

namespace {

using Tarnwick::Data::GameData;
using Tarnwick::Data::GameHardest;
using Tarnwick::Data::GameHurryUp;
using Tarnwick::Data::GameLimit;
using Tarnwick::Data::UserData;
using namespace Tarnwick::UI::Game;
using testsupport::PumpUntil;

// The tests lean on this order and these numbers: index 0 is owned, index 1 is not owned and has
// started at 0, index 2 is not owned and stands at -1. A progress of -1 means the group has not
// started, while 0 and above counts as in progress, so the fire crew is the group being filled
// unless a test changes that.
const char* const userDefaults = R"({
  "Coin": 0, "Rate": false, "GroupSkinSelect": 0, "DownloadGame": [],
  "GroupSkin": [
    {"Name": "Skin_01_Townsfolk", "IsOwn": true, "UnlockProccess": -1, "Skins": ["Human_1"]},
    {"Name": "Skin_02_Fire_Crew", "IsOwn": false, "UnlockProccess": 0, "Skins": ["Fire_1"]},
    {"Name": "Skin_03_Star_Pilots", "IsOwn": false, "UnlockProccess": -1, "Skins": ["Pilot_1"]}]
})";
// The three challenges start with NewUnlock false, so a challenge is announced only after a test
// has raised its flag.
const char* const gameDefaults = R"({
  "GameNormal": {"LevelSelect": 0, "LevelCurrent": 0, "Chapters": [{"Name": "Chapter_1", "Levels": [{"Name": "Level_1"}]}]},
  "GameHurryUp": {"NewUnlock": false, "Levelcurrent": 0, "LevelSelect": 0, "Levels": ["Level_1"]},
  "GameHardest": {"NewUnlock": false, "Levelcurrent": 0, "LevelSelect": 0, "Levels": ["Level_1"]},
  "GameLimit": {"NewUnlock": false, "Levelcurrent": 0, "LevelSelect": 0, "Levels": ["Level_1"]}
})";

/// Both stores as the intro leaves them, in a private data folder.
class RewardRules : public ::testing::Test {
protected:
    // The config cache is emptied before the stores are built, so a pace left by an earlier test
    // cannot apply here. Each store gets its reader, its writer and its default text before Init.
    // Loading finishes over later frames, hence the pump until both report IsInit. A failed ASSERT
    // in SetUp keeps the test body from running on half-loaded stores.
    void SetUp() override {
        engine::Time::Reset();
        VantorNetWork::RemoteConfigManager::ForgetCache();
        auto* u = world.CreateGameObject("UserData");
        u->AddComponent<KTool::IoFile::ReadFile>()->path = "UserData.json";
        u->AddComponent<KTool::IoFile::WriteFile>()->path = "UserData.json";
        user = u->AddComponent<UserData>();
        user->defaultData = userDefaults;
        auto* g = world.CreateGameObject("GameData");
        g->AddComponent<KTool::IoFile::ReadFile>()->path = "GameData.json";
        g->AddComponent<KTool::IoFile::WriteFile>()->path = "GameData.json";
        game = g->AddComponent<GameData>();
        game->defaultData = gameDefaults;
        user->Init();
        game->Init();
        ASSERT_TRUE(PumpUntil(world, [&] { return user->IsInit() && game->IsInit(); }));
    }
    // The cache is static and outlives the fixture, so a pace set by a RateRule case would
    // otherwise reach the next test in the same process.
    void TearDown() override { VantorNetWork::RemoteConfigManager::ForgetCache(); }

    // Declared before the world on purpose: members are destroyed in reverse order, so the world
    // and its stores are gone before the folder object is.
    testsupport::TempDataDir dir;
    engine::World world;
    UserData* user = nullptr;
    GameData* game = nullptr;
};

/// Shown-at lists as text, so a failure reads as "4 8" against "4 9".
std::string Wins(const std::vector<int>& at) {
    // An empty list gives an empty string, which is how a case says that nothing was shown. {4, 8,
    // 12} gives "4 8 12".
    std::string s;
    // Piece by piece: GCC 12 at -O3 takes the concatenation for an overlapping copy (-Wrestrict).
    for (int w : at) {
        if (!s.empty()) s += ' ';
        s += std::to_string(w);
    }
    return s;
}

struct GiftCase {
    const char* name;
    /// One letter per won level: P paid and the chain asks the gift; F paid nothing (a level won before)
    /// and the chain asks; p paid but an earlier rung opened, so the gift is not asked.
    const char* wins;
    // The win numbers, counted from 1, at which the gift was due, in the format of Wins.
    const char* shownAt;
};

class GiftRule : public RewardRules, public ::testing::WithParamInterface<GiftCase> {};

// Plays the chain's two calls for each win: report whether it paid, then ask whether the gift is
// due. In "PFPFPFP" the paid wins are 1, 3, 5 and 7, so the fourth paid one is win 7. In "PPPpP"
// the count is full at win 4 but nobody asks, and the gift has to be still due at win 5.
TEST_P(GiftRule, TheGiftComesEveryFourPaidCompletions) {
    std::vector<int> shown;
    const std::string wins = GetParam().wins;
    for (size_t i = 0; i < wins.size(); ++i) {
        // Reported before asking, so the win just played counts: with "PPPP" the gift is due at
        // win 4 and not one win later. A lowercase p is a paid win too.
        PopGivesGift::UpdateCheckShow(wins[i] != 'F');
        // For p the && stops before CheckShow, because asking may itself change the count. Nothing
        // in this loop resets that count, so the fresh start behind "4 8 12" has to come from
        // these two calls.
        if (wins[i] != 'p' && PopGivesGift::CheckShow()) shown.push_back(static_cast<int>(i) + 1);
    }
    EXPECT_EQ(Wins(shown), GetParam().shownAt);
}

INSTANTIATE_TEST_SUITE_P(Wins, GiftRule,
                         ::testing::Values(GiftCase{"FourPaidWins", "PPPP", "4"},
                                           GiftCase{"TwelvePaidWins", "PPPPPPPPPPPP", "4 8 12"},
                                           GiftCase{"LevelsWonBeforeDoNotCount", "PFPFPFP", "7"},
                                           GiftCase{"ARungNotAskedKeepsItsTurn", "PPPpP", "5"},
                                           GiftCase{"NothingPaidNothingShown", "FFFFFFFF", ""}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

struct CrewCase {
    const char* name;
    /// W a won level; H the player heads home and declines; A the player heads home and takes the gift.
    const char* steps;
    /// For every trip home in order: 1 when the crew came, 0 when not.
    const char* shown;
};

class CrewRule : public RewardRules, public ::testing::WithParamInterface<CrewCase> {};

// Wins only advance the count and trips home only ask. "WHWHH" expects 111, since declining leaves
// the crew due even with no win between two trips. "WAWWWWWWWH" expects 10: after the paid trip
// seven wins are too few, and the eighth in the next case turns the second digit into 1.
TEST_P(CrewRule, TheCrewComesHomeWithThePlayerUntilPaidThenWaitsEightWins) {
    std::string shown;
    for (char step : std::string(GetParam().steps)) {
        if (step == 'W') PopJoinYourCrew::UpdateCheckShow();
        if (step == 'H' || step == 'A') {
            const bool due = PopJoinYourCrew::CheckShow();
            shown += due ? '1' : '0';
            // Taking the gift is reduced to the one store call that the rule depends on, with no
            // popup object involved. A declined trip writes nothing, and an A on a trip where the
            // crew did not come records no payment.
            if (due && step == 'A') game->SetLevelJoinYouCrew(PopJoinYourCrew::levelNumber);
        }
    }
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Trips, CrewRule,
                         ::testing::Values(CrewCase{"FirstTripHome", "WH", "1"},
                                           CrewCase{"EvenBeforeAnyWin", "H", "1"},
                                           CrewCase{"DecliningKeepsItDue", "WHWHH", "111"},
                                           CrewCase{"PaidThenSevenWins", "WAWWWWWWWH", "10"},
                                           CrewCase{"PaidThenEightWins", "WAWWWWWWWWH", "11"}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

struct RateCase {
    const char* name;
    /// Remote pace (first prompt, step after a decline); 0 for no configuration received.
    int first, step;
    /// R a run of the complete popup's show; after a prompt: D declines, 1 to 5 rates with that many stars.
    const char* runs;
    const char* shownAt;
};

class RateRule : public RewardRules, public ::testing::WithParamInterface<RateCase> {};

// Counts runs from 1 and notes those at which the prompt was due. With a first prompt at 4 and a
// step of 2, "RRRRDRRDRR" is due at run 4, is declined, comes back at 6, is declined again and
// returns at 8.
TEST_P(RateRule, ThePromptComesAtItsPaceUntilThePlayerRates) {
    // With first at 0 no configuration is set at all, so the manager falls back on its own pace.
    // The two cases without configuration pin that pace to five runs, then five more after a
    // decline.
    if (GetParam().first > 0) {
        VantorNetWork::RemoteConfigData config;
        config.data = VantorNetWork::DataRemote{};
        config.data->adr_LevelRateGame = GetParam().first;
        config.data->adr_StepLevelRateGame = GetParam().step;
        VantorNetWork::RemoteConfigManager::SetConfig(config);
    }
    std::vector<int> shown;
    int run = 0;
    for (char c : std::string(GetParam().runs)) {
        // CheckShow is asked once per R and not for other letters. Both branches advance run, so
        // the numbers stay right whether or not the prompt was due.
        if (c == 'R' && PopRate::CheckShow())
            shown.push_back(++run);
        else if (c == 'R')
            ++run;
        // What the prompt's buttons do to the stores.
        if (c == 'D') game->SetLevelRate(VantorNetWork::RemoteConfigManager::StepLevelRateGame());
        // The five digits lead to the same call, so the number of stars plays no part in ending
        // the prompts: "RRR1RRRRRRRRR" is shown at run 3 and stays quiet for the nine runs after
        // it.
        if (c >= '1' && c <= '5') user->SetRate(true);
    }
    EXPECT_EQ(Wins(shown), GetParam().shownAt);
}

INSTANTIATE_TEST_SUITE_P(Runs, RateRule,
                         ::testing::Values(RateCase{"NoConfigurationFifthRun", 0, 0, "RRRRR", "5"},
                                           RateCase{"NoConfigurationDeclinedThenFiveMore", 0, 0,
                                                    "RRRRRDRRRRR", "5 10"},
                                           RateCase{"RemotePaceThree", 3, 3, "RRRDRRRDRRR", "3 6 9"},
                                           RateCase{"RemoteStepTwo", 4, 2, "RRRRDRRDRR", "4 6 8"},
                                           RateCase{"OneStarIsARatingToo", 3, 3, "RRR1RRRRRRRRR", "3"},
                                           RateCase{"FiveStarsNeverAskAgain", 3, 3, "RRR5RRRRRRRRRRRR", "3"}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(RewardRules, TheRatingIsWrittenToTheFileSoItHoldsAfterARestart) {
    user->SetRate(true);
    // Both conditions are needed. IsChange goes false when a write starts, not when it ends, so
    // the writer must also have stopped before the file is read.
    ASSERT_TRUE(PumpUntil(world, [&] { return !user->IsChange() && !user->Writer()->IsRuning(); }));
    const auto file = engine::Json::parse(testsupport::ReadText(dir.File("UserData.json")));
    EXPECT_EQ(file["Rate"], true);
}

struct ChallengeCase {
    const char* name;
    bool hurryUp, hardest, limit;
    // The expected name, or an empty string when no challenge is new. CheckShow is expected to be
    // true exactly when this is not empty.
    const char* announced;
};

class ChallengeRule : public RewardRules, public ::testing::WithParamInterface<ChallengeCase> {};

// Sets the three flags together, so a case can raise several and test their order: time limit
// first, then the multi-part challenge, then rope limit.
TEST_P(ChallengeRule, TheAnnouncementNamesTheFirstNewChallenge) {
    game->GameHurryUp().SetNewUnlock(GetParam().hurryUp);
    game->GameHardest().SetNewUnlock(GetParam().hardest);
    game->GameLimit().SetNewUnlock(GetParam().limit);
    EXPECT_EQ(PopUnlockChallenge::CheckShow(), std::string(GetParam().announced) != "");
    EXPECT_EQ(PopUnlockChallenge::NewChallengeName(), GetParam().announced);
    EXPECT_EQ(PopUnlockChallenge::NewChallengeName(), GetParam().announced) << "asking changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ChallengeRule,
    ::testing::Values(ChallengeCase{"None", false, false, false, ""},
                      ChallengeCase{"TimeLimit", true, false, false, "TIME LIMIT"},
                      ChallengeCase{"MultiPart", false, true, false, "THE HELL"},
                      ChallengeCase{"RopeLimit", false, false, true, "ROPE LIMIT"},
                      ChallengeCase{"TimeLimitBeforeTheOthers", true, true, true, "TIME LIMIT"},
                      ChallengeCase{"MultiPartBeforeRopeLimit", false, true, true, "THE HELL"}),
    [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(RewardRules, TheAnnouncementNamesTheChallengeAsTheMenuDoesInEveryLanguage) {
    // The challenge menu's rows carry the fixed English names; the announcement must match them.
    auto* loc = world.CreateGameObject("Localization")->AddComponent<LocalizationManager>();
    // Within each language the flags are raised one at a time and lowered again before the next.
    // If the time-limit flag stayed up, its name would win and the checks for the other two would
    // compare against the wrong challenge.
    for (LanguageChoose language : {LanguageChoose::German, LanguageChoose::Arabic, LanguageChoose::Japanese,
                                    LanguageChoose::Turkish}) {
        loc->ChooseLanguage(language);
        SCOPED_TRACE(static_cast<int>(language));
        game->GameHurryUp().SetNewUnlock(true);
        EXPECT_EQ(PopUnlockChallenge::NewChallengeName(), GameHurryUp::_challenge_name);
        game->GameHurryUp().SetNewUnlock(false);
        game->GameHardest().SetNewUnlock(true);
        EXPECT_EQ(PopUnlockChallenge::NewChallengeName(), GameHardest::_challenge_name);
        game->GameHardest().SetNewUnlock(false);
        game->GameLimit().SetNewUnlock(true);
        EXPECT_EQ(PopUnlockChallenge::NewChallengeName(), GameLimit::_challenge_name);
        game->GameLimit().SetNewUnlock(false);
    }
}

// One Show of the panel stands for one won level, and the offer is asked for only once the bar has
// filled. The group starts at 0 and gains a tenth each time, so the first nine answers are 0 and
// the tenth is 1. The eleventh win checks that a full group neither overflows nor stops being
// offered.
TEST_F(RewardRules, TenWonLevelsFillAGroupExactlyAndOnlyThenIsItOffered) {
    auto* g = world.CreateGameObject("Panel");
    auto* panel = g->AddComponent<PanelUnlockSkin>();
    auto* popObject = world.CreateGameObject("PopUnlockSkin");
    auto* pop = popObject->AddComponent<PopUnlockSkin>();
    auto* group = user->GroupSkins_Get("Skin_02_Fire_Crew");
    ASSERT_NE(group, nullptr);
    std::string offered;
    for (int win = 1; win <= 11; ++win) {
        panel->Show(0.0f);
        ASSERT_TRUE(PumpUntil(
            world, [&] { return panel->IsFilled(); }, 100));
        offered += pop->CheckShow() ? '1' : '0';
    }
    EXPECT_EQ(offered, "00000000011") << "full at the tenth; a full group stays full until it is taken";
    // An exact comparison is meant here. Adding 0.1f ten times in plain float arithmetic ends near
    // 1.0000001, so a stored share that drifts would fail.
    EXPECT_EQ(group->UnlockProccess(), 1.0f);
    ASSERT_TRUE(PumpUntil(world, [&] { return !user->IsChange() && !user->Writer()->IsRuning(); }));
    // Searches the raw text, so it depends on the writer putting no space after the colon and
    // keeping the ".0". The group that has not started is saved with a minus sign and cannot
    // match.
    EXPECT_NE(testsupport::ReadText(dir.File("UserData.json")).find("\"UnlockProccess\":1.0"),
              std::string::npos)
        << "each share is saved";
}

TEST_F(RewardRules, WithEveryGroupOwnedThePanelHidesAndNothingIsOffered) {
    for (int i = 0; i < user->GroupSkins_Count(); ++i) user->GroupSkins_Get(i)->SetIsOwn(true);
    auto* g = world.CreateGameObject("Panel");
    auto* panel = g->AddComponent<PanelUnlockSkin>();
    auto* pop = world.CreateGameObject("PopUnlockSkin")->AddComponent<PopUnlockSkin>();
    panel->Show(0.0f);
    // Checked straight after Show with no frame pumped in between, so the panel has to switch its
    // object off within that call.
    EXPECT_FALSE(g->activeSelf());
    EXPECT_FALSE(pop->CheckShow());
}

// Index 1 is put back to not started while index 2 has progress, so a lookup that merely took the
// first group not owned would return the wrong one.
TEST_F(RewardRules, TheGroupInProgressIsTheFirstNotOwnedThatHasStarted) {
    user->GroupSkins_Get(1)->SetUnlockProccess(-1.0f);
    user->GroupSkins_Get(2)->SetUnlockProccess(0.4f);
    EXPECT_EQ(PopUnlockSkin::GetUnlockProccess(), user->GroupSkins_Get(2));
    user->GroupSkins_Get(2)->SetIsOwn(true);
    // Group 1 is still not owned but stands at -1, which does not count as in progress, so the
    // result is null and callers must allow for that.
    EXPECT_EQ(PopUnlockSkin::GetUnlockProccess(), nullptr);
    EXPECT_EQ(PopUnlockSkin::PickGroup(), user->GroupSkins_Get(1)) << "none in progress: the first not owned";
    // PickGroup does more than choose: it also starts the group it falls back on, moving its
    // progress from -1 to 0.
    EXPECT_EQ(user->GroupSkins_Get(1)->UnlockProccess(), 0.0f);
}

} // namespace
