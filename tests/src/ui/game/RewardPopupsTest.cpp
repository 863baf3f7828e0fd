// The reward popups, the skin unlock and the rating prompt in the real story scene, played headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/core/Json.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/human/HumanSkinUI.h"
#include "localization/LocalizationManager.h"
#include "platform/ReviewService.h"
#include "src/platform/FakeReviewService.h"
#include "src/ui/game/StoryHarness.h"
#include "tool/sound/SoundManager.h"
#include "ui/game/GameMenu.h"
#include "ui/game/PanelUnlockSkin.h"
#include "ui/game/PlanesUIControl.h"
#include "ui/game/PopComplete.h"
#include "ui/game/PopGivesGift.h"
#include "ui/game/PopJoinYourCrew.h"
#include "ui/game/PopPause.h"
#include "ui/game/PopRate.h"
#include "ui/game/PopRateTutorial.h"
#include "ui/game/PopUnlockChallenge.h"
#include "ui/game/PopUnlockSkin.h"
#include "ui/shop/PopGetSkin.h"

namespace {

using Tarnwick::Data::GameData;
using Tarnwick::Data::UserData;
using Tarnwick::Game::GameState;
using namespace Tarnwick::UI::Game;

// Joins win numbers with single spaces, {4, 8, 12} giving "4 8 12" and an empty list an empty
// string, so one comparison checks a whole schedule and a failure prints all of it.
std::string Wins(const std::vector<int>& at) {
    std::string s;
    // Piece by piece: GCC 12 at -O3 takes the concatenation for an overlapping copy (-Wrestrict).
    for (int w : at) {
        if (!s.empty()) s += ' ';
        s += std::to_string(w);
    }
    return s;
}

// Shared ground for the popup tests. A test first writes any starting save files, then calls Play,
// then Win, which leaves the complete popup open with its buttons ready; from there it presses
// Next, Replay or Home and follows what opens.
class RewardPopups : public testsupport::StoryHarness {
protected:
    // Removes the review service a test may have installed before the base fixture takes the rest
    // down; it also runs for tests that installed none.
    void TearDown() override {
        ReviewService::SetInstance(nullptr);
        StoryHarness::TearDown();
    }
    template <typename T>
    T* Find() {
        return harness.world().FindObjectOfType<T>();
    }
    /// Skips the level with a watched video and runs until the complete popup has shown its buttons.
    PopComplete* Win() {
        // Stored in the fixture because the tests go on using menu after Win returns.
        menu = Control()->GetGameMenu();
        menu->OnClick_Skip();
        testsupport::FinishVideo(video, true);
        PopComplete* pop = menu->GetPopComplete();
        // EXPECT rather than ASSERT, since GoogleTest's fatal checks cannot be used in a function
        // that returns a value. After a timeout of 1200 frames the popup is still returned, with
        // the failure recorded.
        EXPECT_TRUE(harness.StepUntil([&] { return pop->IsEnable() && pop->IsShowDone(); }, 60 * 20))
            << "hud " << menu->IsShown() << " state " << static_cast<int>(Control()->State());
        return pop;
    }
    bool NextLevelPlays() {
        return harness.StepUntil(
            [&] {
                // Control can be null while levels change, so it is tested first. Run alone is not
                // enough: loading must be over and the HUD back as well.
                return Control() && Control()->State() == GameState::Run && !Control()->IsLoadingLevel() &&
                       Control()->GetGameMenu()->IsShown();
            },
            60 * 30);
    }
    /// The progress file as it is on disk once the stores have written what they hold.
    engine::Json UserFile() {
        // Both conditions count: a change may still wait to be written, or a write may be under
        // way with no further change pending. The wait ends after 600 frames in either case and
        // the file is then read as it stands.
        harness.StepUntil(
            [] { return !UserData::Instance()->IsChange() && !UserData::Instance()->Writer()->IsRuning(); },
            600);
        return engine::Json::parse(testsupport::ReadText(dir.File("UserData.json")));
    }
    // A group absent from the file gives -2, which cannot pass for the 0 the decline test expects.
    static float FileProgress(const engine::Json& file, const std::string& group) {
        for (const auto& g : file["GroupSkin"])
            if (g["Name"] == group) return g["UnlockProccess"].get<float>();
        return -2.0f;
    }
    // Also false when the group is absent, so a check for "not owned" says more when paired with
    // FileProgress.
    static bool FileOwns(const engine::Json& file, const std::string& group) {
        for (const auto& g : file["GroupSkin"])
            if (g["Name"] == group) return g["IsOwn"].get<bool>();
        return false;
    }
    // Has to run before Play, so the game starts from this file. 0.9 is written as 0.900000, one
    // win short of a full bar.
    void StartWithFireCrewAt(float progress) {
        testsupport::WriteText(
            dir.File("UserData.json"),
            R"({"GroupSkin": [{"Name": "Skin_02_Fire_Crew", "IsOwn": false, "UnlockProccess": )" +
                std::to_string(progress) + "}]}");
    }
};

// Twenty won levels from level 31 (the time-limit challenge opens at 40), pressing Next each time; then
// the way home from the pause popup.
TEST_F(RewardPopups, TwentyWinsShowEveryPopupAtItsPace) {
    // Level indices count from zero here: 30 is level 31, so the first win is level 31 and the
    // tenth is level 40, where the challenge popup begins.
    testsupport::WriteText(dir.File("GameData.json"),
                           R"({"GameNormal": {"LevelSelect": 30, "LevelCurrent": 30}})");
    Play();
    // Looked up once and used for all twenty wins, which relies on the popups staying alive while
    // levels change.
    PopRate* rate = Find<PopRate>();
    PopUnlockSkin* skin = Find<PopUnlockSkin>();
    PopGivesGift* gift = Find<PopGivesGift>();
    PopUnlockChallenge* challenge = Find<PopUnlockChallenge>();
    ASSERT_TRUE(rate && skin && gift && challenge);
    std::vector<int> rated, skins, gifts, challenges, cheered;
    for (int win = 1; win <= 20; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        PopComplete* pop = Win();
        ASSERT_NE(pop, nullptr);
        // The figure's state is read only after the bar has finished filling, as the cheer belongs
        // to a full bar.
        ASSERT_TRUE(harness.StepUntil([&] { return pop->panelUnlockSkin->IsFilled(); }, 120));
        if (pop->panelUnlockSkin->Human() && pop->panelUnlockSkin->Human()->IsActive())
            cheered.push_back(win);
        // The rating prompt comes up together with the complete popup and has to be closed before
        // Next is pressed.
        if (rate->IsEnable()) {
            rated.push_back(win);
            // Declined the first time, one star the second.
            if (rated.size() == 1)
                rate->OnClick_No();
            else
                rate->OnClick_Star(0);
            ASSERT_TRUE(harness.StepUntil([&] { return !rate->IsEnable(); }, 300));
        }
        EXPECT_TRUE(pop->IsEnable()) << "the complete popup is up";
        pop->OnClick_NextLevel();
        bool playing = false;
        // Each pass answers at most one popup and then checks for play, so the popups may come in
        // whatever order the game picks. The limit is 3600 passes; the steps taken while answering
        // a popup are not counted.
        for (int frame = 0; !playing; ++frame) {
            ASSERT_LT(frame, 60 * 60)
                << "stuck: state " << static_cast<int>(Control()->State()) << " loading "
                << Control()->IsLoadingLevel() << " hud " << menu->IsShown();
            if (skin->IsEnable()) {
                skins.push_back(win);
                harness.Step(90);
                skin->OnClick_OK();
                testsupport::FinishVideo(video, true);
                ASSERT_TRUE(harness.StepUntil([&] { return !skin->IsEnable(); }, 600));
            } else if (gift->IsEnable()) {
                gifts.push_back(win);
                harness.Step(30);
                // Read just before the gift is accepted, so the difference afterwards is the gift
                // alone.
                const int coins = UserData::Instance()->Coin();
                gift->OnClick_Give();
                testsupport::FinishVideo(video, true);
                ASSERT_TRUE(harness.StepUntil([&] { return !gift->IsEnable(); }, 600));
                EXPECT_EQ(UserData::Instance()->Coin(), coins + gift->LastReward());
                EXPECT_GE(gift->LastReward(), 150);
                EXPECT_LE(gift->LastReward(), 240);
            } else if (challenge->IsEnable()) {
                challenges.push_back(win);
                EXPECT_EQ(challenge->ShownName(), "TIME LIMIT");
                harness.Step(30);
                // No wait follows: the popup has to be gone by the next pass, or this win would be
                // listed twice and the schedule below would not match.
                challenge->OnClick_OK();
            }
            playing = Control()->State() == GameState::Run && !Control()->IsLoadingLevel() && menu->IsShown();
            // No step once play has begun, so the next win starts from that very frame.
            if (!playing) harness.Step(1);
        }
    }
    EXPECT_EQ(Wins(gifts), "4 8 12 16 20");
    // Ten wins fill one group's bar, so twenty wins unlock two groups, which the ownership checks
    // below confirm.
    EXPECT_EQ(Wins(skins), "10 20");
    EXPECT_EQ(Wins(cheered), "10 20") << "the panel's figure cheers when its bar fills";
    EXPECT_EQ(Wins(challenges), "10 11 12 13 14 15 16 17 18 19 20") << "until the challenge menu is opened";
    EXPECT_EQ(Wins(rated), "5 10") << "no configuration: every fifth run until the player rates";
    auto* user = UserData::Instance();
    EXPECT_TRUE(user->GroupSkins_Get("Skin_02_Fire_Crew")->IsOwn());
    EXPECT_TRUE(user->GroupSkins_Get("Skin_03_Star_Pilots")->IsOwn());

    // Home from the next level: the crew flies in first.
    menu->OnClick_Pause();
    PopPause* pause = menu->GetPopPause();
    harness.Step(30);
    pause->OnClick_Home();
    PopJoinYourCrew* crew = Find<PopJoinYourCrew>();
    ASSERT_NE(crew, nullptr);
    EXPECT_TRUE(crew->IsEnable());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Story") << "the crew holds the trip home";
    ASSERT_TRUE(harness.StepUntil([&] { return crew->planesUIControl->IsArrived(); }, 300));
    // An exact match: the plane must land on its greeting spot, not merely near it.
    EXPECT_EQ(crew->planesUIControl->Position(), crew->planesUIControl->helloPos);
    const int coins = user->Coin();
    crew->OnClick_Accept();
    testsupport::FinishVideo(video, true);
    ASSERT_TRUE(harness.StepUntil([] { return engine::SceneManager::ActiveSceneName() == "Home"; }, 60 * 10));
    // The instance is fetched again after the scene change instead of using the earlier pointer.
    EXPECT_EQ(UserData::Instance()->Coin(), coins + 300);
    EXPECT_EQ(GameData::Instance()->LevelJoinYouCrew(), PopJoinYourCrew::levelNumber);
}

TEST_F(RewardPopups, DecliningAFullGroupThrowsItsProgressAwayAndSavesAtOnce) {
    StartWithFireCrewAt(0.9f);
    Play();
    PopComplete* pop = Win();
    // Exact equality: the win has to bring 0.9 to a full 1.0, which is what makes Next offer the
    // group.
    ASSERT_EQ(UserData::Instance()->GroupSkins_Get("Skin_02_Fire_Crew")->UnlockProccess(), 1.0f);
    pop->OnClick_NextLevel();
    PopUnlockSkin* skin = Find<PopUnlockSkin>();
    // No step in between: the offer must already be open when OnClick_NextLevel returns.
    ASSERT_TRUE(skin->IsEnable());
    harness.Step(90);
    EXPECT_EQ(skin->FigureCount(), 3) << "the whole group stands on the platform";
    skin->OnClick_NO();
    // Memory is checked straight after the click, the file only after UserFile has let the save
    // finish.
    auto* group = UserData::Instance()->GroupSkins_Get("Skin_02_Fire_Crew");
    EXPECT_FALSE(group->IsOwn());
    EXPECT_EQ(group->UnlockProccess(), 0.0f);
    const engine::Json file = UserFile();
    EXPECT_EQ(FileProgress(file, "Skin_02_Fire_Crew"), 0.0f);
    EXPECT_FALSE(FileOwns(file, "Skin_02_Fire_Crew"));
    EXPECT_EQ(video.shows, 1) << "only the skip's video";
    EXPECT_TRUE(NextLevelPlays());
}

TEST_F(RewardPopups, AcceptingAFullGroupSavesItBeforeItIsAnnounced) {
    StartWithFireCrewAt(0.9f);
    Play();
    PopComplete* pop = Win();
    pop->OnClick_NextLevel();
    PopUnlockSkin* skin = Find<PopUnlockSkin>();
    auto* announce = Find<Tarnwick::UI::Shop::PopGetSkin>();
    ASSERT_TRUE(skin->IsEnable() && announce);
    harness.Step(90);
    skin->OnClick_OK();
    EXPECT_FALSE(skin->IsOkUsable());
    EXPECT_FALSE(skin->IsNoUsable()) << "locked while the video runs";
    testsupport::FinishVideo(video, true);
    ASSERT_TRUE(harness.StepUntil([&] { return announce->IsEnable(); }, 120));
    // Read directly rather than through UserFile, which would run more frames and let a late save
    // slip in unnoticed.
    const engine::Json onDisk = engine::Json::parse(testsupport::ReadText(dir.File("UserData.json")));
    EXPECT_TRUE(FileOwns(onDisk, "Skin_02_Fire_Crew")) << "the file holds the group when it is announced";
    auto* user = UserData::Instance();
    // Accepting a group also selects it, and the selection is kept as an index into the group
    // list.
    EXPECT_EQ(user->GroupSkinSelect(), user->GroupSkins_IndexOf(user->GroupSkins_Get("Skin_02_Fire_Crew")));
    EXPECT_EQ(user->GroupSkins_Get("Skin_03_Star_Pilots")->UnlockProccess(), 0.0f) << "the next group starts";
    EXPECT_TRUE(NextLevelPlays());
}

TEST_F(RewardPopups, AGroupThatCannotBeSavedIsNotGivenAndOkTriesAgainWithoutAnotherVideo) {
    StartWithFireCrewAt(0.9f);
    Play();
    PopComplete* pop = Win();
    pop->OnClick_NextLevel();
    PopUnlockSkin* skin = Find<PopUnlockSkin>();
    auto* announce = Find<Tarnwick::UI::Shop::PopGetSkin>();
    harness.Step(90);
    // Called for its waiting, not its result: pending saves are flushed, so the file exists and no
    // write is under way when it is swapped for a folder.
    UserFile();
    // A folder where the file should go: every write fails.
    std::filesystem::remove(dir.File("UserData.json"));
    std::filesystem::create_directory(dir.File("UserData.json"));
    const int videos = video.shows;
    skin->OnClick_OK();
    testsupport::FinishVideo(video, true);
    // OK becoming usable again is the sign that the save failed and may be retried.
    ASSERT_TRUE(harness.StepUntil([&] { return skin->IsOkUsable(); }, 300));
    auto* group = UserData::Instance()->GroupSkins_Get("Skin_02_Fire_Crew");
    EXPECT_FALSE(group->IsOwn()) << "not given while the file does not hold it";
    EXPECT_FALSE(announce->IsEnable());
    EXPECT_TRUE(skin->IsEnable());
    // With the folder gone the path can be written again, so the second OK can succeed.
    std::filesystem::remove(dir.File("UserData.json"));
    skin->OnClick_OK();
    // No FinishVideo follows this click; the count stays one above the earlier value, so the retry
    // went straight to saving.
    EXPECT_EQ(video.shows, videos + 1) << "the video already watched still counts";
    ASSERT_TRUE(harness.StepUntil([&] { return announce->IsEnable(); }, 300));
    EXPECT_TRUE(group->IsOwn());
    EXPECT_TRUE(FileOwns(UserFile(), "Skin_02_Fire_Crew"));
}

TEST_F(RewardPopups, AFailedVideoLeavesOnlyTheWayOn) {
    StartWithFireCrewAt(0.9f);
    Play();
    PopComplete* pop = Win();
    pop->OnClick_NextLevel();
    PopUnlockSkin* skin = Find<PopUnlockSkin>();
    harness.Step(90);
    skin->OnClick_OK();
    // The video ends unwatched. The checks below run without a further step, so the popup must
    // settle its buttons within this call, and the full bar is kept rather than lost.
    testsupport::FinishVideo(video, false);
    EXPECT_FALSE(skin->IsOkUsable());
    EXPECT_TRUE(skin->IsNoUsable());
    EXPECT_TRUE(skin->IsEnable());
    EXPECT_FALSE(UserData::Instance()->GroupSkins_Get("Skin_02_Fire_Crew")->IsOwn());
    EXPECT_EQ(UserData::Instance()->GroupSkins_Get("Skin_02_Fire_Crew")->UnlockProccess(), 1.0f);
}

TEST_F(RewardPopups, AFullGroupSkippedWithReplayIsOfferedAtTheNextNext) {
    StartWithFireCrewAt(0.9f);
    Play();
    PopComplete* pop = Win();
    pop->OnClick_Replay();
    ASSERT_TRUE(NextLevelPlays());
    pop = Win();
    // The second win adds nothing: the bar stays at 1.0 instead of running past it, and the offer
    // is still due.
    EXPECT_EQ(UserData::Instance()->GroupSkins_Get("Skin_02_Fire_Crew")->UnlockProccess(), 1.0f);
    pop->OnClick_NextLevel();
    EXPECT_TRUE(Find<PopUnlockSkin>()->IsEnable());
}

// index is the star tapped, counted from zero, so 3 means four stars; reviews is how many review
// requests that tap must cause.
struct StarCase {
    const char* name;
    int index;
    int reviews;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second Test base
// beside the one the fixture already has.
class RatePrompt : public RewardPopups, public ::testing::WithParamInterface<StarCase> {};

TEST_P(RatePrompt, AnyRatingEndsThePromptAndOnlyFiveStarsAskForAReview) {
    auto fake = std::make_unique<testsupport::FakeReviewService>();
    // Ownership moves to the service on the next line, so this plain pointer is kept for reading
    // the request count and is valid until TearDown clears the instance.
    auto* review = fake.get();
    ReviewService::SetInstance(std::move(fake));
    Play();
    PopRate* rate = Find<PopRate>();
    ASSERT_NE(rate, nullptr);
    rate->Show();
    EXPECT_EQ(rate->LitStars(), 4) << "it opens showing four stars";
    harness.Step(60);
    EXPECT_TRUE(harness.StepUntil([&] { return Find<PopRateTutorial>()->IsHandShown(); }, 60))
        << "the hand shows where to tap";
    rate->OnClick_Star(GetParam().index);
    // If this tap counted, the four-star case would light five stars and ask for a review; it must
    // stay at four lit and no request.
    rate->OnClick_Star(4);
    EXPECT_EQ(rate->LitStars(), GetParam().index + 1) << "a second tap does nothing";
    EXPECT_EQ(review->requests, GetParam().reviews);
    EXPECT_TRUE(UserData::Instance()->Rate());
    // The thanks are awaited only in the case that asks for a review; the other ratings just
    // close.
    if (GetParam().reviews > 0) {
        ASSERT_TRUE(harness.StepUntil([&] { return rate->IsThanksShown(); }, 120));
    }
    ASSERT_TRUE(harness.StepUntil([&] { return !rate->IsEnable(); }, 60 * 6));
    EXPECT_FALSE(rate->IsThanksShown());
    EXPECT_FALSE(Find<PopRateTutorial>()->IsHandShown());
    // Twelve calls span two rounds of the five-run pace seen in the twenty-win test, so a prompt
    // still on that pace would turn up here.
    for (int run = 0; run < 12; ++run) EXPECT_FALSE(PopRate::CheckShow()) << "never again";
}

INSTANTIATE_TEST_SUITE_P(Stars, RatePrompt,
                         ::testing::Values(StarCase{"OneStar", 0, 0}, StarCase{"FourStars", 3, 0},
                                           StarCase{"FiveStars", 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardPopups, FiveStarsWaitForTheFocusBeforeTheThanks) {
    Play();
    PopRate* rate = Find<PopRate>();
    rate->Show();
    harness.Step(30);
    // Losing the focus before the tap stands for the review sheet covering the game, and the
    // thanks must hold back until it returns.
    rate->OnApplicationFocus(false);
    rate->OnClick_Star(4);
    // Four times the 30 frames allowed after the focus returns, so a delay alone would not explain
    // the missing thanks.
    harness.Step(120);
    EXPECT_FALSE(rate->IsThanksShown()) << "the review sheet is up";
    ASSERT_TRUE(rate->effectFirework_Paper);
    EXPECT_FALSE(rate->effectFirework_Paper->isPlaying());
    rate->OnApplicationFocus(true);
    EXPECT_TRUE(harness.StepUntil([&] { return rate->IsThanksShown(); }, 30));
    EXPECT_TRUE(rate->effectFirework_Paper->isPlaying()) << "confetti with the thanks";
    EXPECT_TRUE(rate->effectFirework_Paper->isOnCanvas());
}

TEST_F(RewardPopups, DecliningTheCrewGoesHomeAndKeepsItDue) {
    Play();
    Win();
    menu->GetPopComplete()->OnClick_Home();
    PopJoinYourCrew* crew = Find<PopJoinYourCrew>();
    ASSERT_TRUE(crew->IsEnable());
    ASSERT_TRUE(harness.StepUntil([&] { return crew->planesUIControl->IsArrived(); }, 300));
    // The engine sound is required only when a SoundManager exists; without one the check passes.
    EXPECT_TRUE(crew->IsEngineSounding() || !KTool::Sound::SoundManager::Instance());
    crew->OnClick_NO();
    // The plane counts as hidden at once, while the scene change may still take up to 600 frames.
    EXPECT_FALSE(crew->planesUIControl->IsShow());
    ASSERT_TRUE(harness.StepUntil([] { return engine::SceneManager::ActiveSceneName() == "Home"; }, 60 * 10));
    // Declining does not use up the offer, so it is still due once the home scene is active.
    EXPECT_TRUE(PopJoinYourCrew::CheckShow());
}

struct FlightCase {
    const char* name;
    LanguageChoose language;
    /// +1: left to right.
    float direction;
};

// Restores English after each case so the chosen language does not carry over, and does so before
// the base teardown. The null check covers a test that ended without a LocalizationManager.
class CrewPlane : public RewardPopups, public ::testing::WithParamInterface<FlightCase> {
protected:
    void TearDown() override {
        if (auto* loc = LocalizationManager::Instance()) loc->ChooseLanguage(LanguageChoose::English);
        RewardPopups::TearDown();
    }
};

TEST_P(CrewPlane, FliesTheWayTheLanguageReadsAndFacesIt) {
    Play();
    LocalizationManager::Instance()->ChooseLanguage(GetParam().language);
    harness.Step(2);
    auto* crew = Find<PopJoinYourCrew>();
    ASSERT_NE(crew, nullptr);
    crew->Show(0.0f);
    harness.Step(1);
    PlanesUIControl* plane = crew->planesUIControl.get();
    ASSERT_NE(plane, nullptr);
    // Multiplying x by d lets one set of checks serve both directions. A start at x = -1200 flying
    // right and one at x = 1200 flying left both give -1200, which is below -1000.
    const float d = GetParam().direction;
    EXPECT_EQ(plane->IsMirrored(), d < 0);
    // A plane flying left is mirrored by a negative x scale, so scale times d is positive both
    // ways.
    EXPECT_GT(plane->transform()->localScale().x * d, 0.0f) << "nose first";
    EXPECT_LT(plane->Position().x * d, -1000.0f) << "comes in from where a line begins";
    float last = plane->Position().x;
    int backwards = 0;
    ASSERT_TRUE(harness.StepUntil(
        [&] {
            // Counts frames in which the plane moved against its direction; standing still gives
            // zero and is allowed.
            if ((plane->Position().x - last) * d < 0) ++backwards;
            last = plane->Position().x;
            return plane->IsArrived();
        },
        300));
    EXPECT_EQ(backwards, 0);
    // OnScreen turns the greeting spot into the place it takes in the current direction, so the
    // same comparison holds when mirrored.
    EXPECT_EQ(plane->Position(), plane->OnScreen(plane->helloPos));

    // last still holds the resting place, so the first frame of the exit is checked against it and
    // a backward start would count.
    plane->Hide();
    ASSERT_TRUE(harness.StepUntil(
        [&] {
            if ((plane->Position().x - last) * d < 0) ++backwards;
            last = plane->Position().x;
            // The exit is over when the plane's object switches itself off; its last position and
            // scale are read afterwards.
            return !plane->gameObject()->activeSelf();
        },
        300));
    EXPECT_EQ(backwards, 0);
    EXPECT_GT(plane->Position().x * d, 1000.0f) << "leaves where a line ends";
    EXPECT_GT(plane->transform()->localScale().x * d, 0.0f);
}

// Two languages flying left to right and one right to left, so both signs of the direction are
// covered.
INSTANTIATE_TEST_SUITE_P(Languages, CrewPlane,
                         ::testing::Values(FlightCase{"English", LanguageChoose::English, 1.0f},
                                           FlightCase{"Japanese", LanguageChoose::Japanese, 1.0f},
                                           FlightCase{"Arabic", LanguageChoose::Arabic, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
