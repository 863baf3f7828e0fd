/*
 * Plays the story scene up to the end of a level, by a win, a loss or a pause, and checks what the
 * popups then show, pay and save. EndOfLevel adds the two endings to StoryHarness: Win() skips the
 * level through a fake video, and LoseEveryone() kills the humans. A test calls Play() first,
 * because the menu and the game control are used from there on. It then presses handlers or the
 * pointer and advances the harness frame by frame. Frames last 1/60 s, so a limit such as 60 * 20
 * means twenty seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "data/GameNormal.h"
#include "data/GameSetting.h"
#include "data/UserData.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/house/HouseControl.h"
#include "game/house/RopeNeo.h"
#include "game/human/HumanControl.h"
#include "game/human/HumanManager.h"
#include "localization/LocalizationManager.h"
#include "src/ui/game/StoryHarness.h"
#include "tool/ui/Proccess.h"
#include "ui/animation/MenuAnim.h"
#include "ui/game/BtnSwitch.h"
#include "ui/game/FramePlatformControl.h"
#include "ui/game/HouseSafeControl.h"
#include "ui/game/PopComplete.h"
#include "ui/game/PopFail.h"
#include "ui/game/PopPause.h"
#include "ui/game/StarControl.h"

using Tarnwick::Game::GameState;
using namespace Tarnwick::UI::Game;

namespace {

class EndOfLevel : public testsupport::StoryHarness {
protected:
    /// Skips the level with a watched video and runs until the complete popup has shown its buttons.
    PopComplete* Win() {
        // The click merely starts the video. The level is won when the video ends as watched, so
        // FinishVideo() has to come second.
        menu->OnClick_Skip();
        testsupport::FinishVideo(video, true);
        PopComplete* pop = menu->GetPopComplete();
        // A fatal assertion can't be used in a function that returns a value. The failure is
        // recorded here, null is returned, and the callers assert on the pointer.
        EXPECT_NE(pop, nullptr);
        if (!pop) return nullptr;
        // If the 1200 frames run out, the failure is recorded but the popup is still returned, so
        // the caller's own checks run as well.
        EXPECT_TRUE(harness.StepUntil([&] { return pop->IsShowDone(); }, 60 * 20));
        return pop;
    }
    /// Everyone falls off the rope.
    void LoseEveryone() {
        for (auto& human : Control()->GetHumanManager()->Humans()) {
            // The list may hold empty entries, which are passed over.
            if (!human) continue;
            // The state is set before Die(), so each human dies as one on the rope, wherever it
            // was when the test called.
            human->SetState(Tarnwick::Game::Human::HumanState::InRope);
            human->Die();
        }
    }
    int Coins() {
        auto* user = Tarnwick::Data::UserData::Instance();
        // -1 stands for missing user data. It can't pass for a balance, and the win test asserts
        // on it before comparing any coins.
        return user ? user->Coin() : -1;
    }
};

TEST_F(EndOfLevel, TheSafeHousesRingLeavesWithTheVehicle) {
    Play();
    // Held as a Ref because the ring may be destroyed while the test waits. The wait below takes a
    // Ref that has become empty as "gone".
    engine::Ref<Tarnwick::Game::House::RopeNeo> ring = Control()->HouseSafe()->GetRopeNeo();
    ASSERT_TRUE(ring);
    menu->OnClick_Skip();
    testsupport::FinishVideo(video, true);
    // Stepping stops at the first frame without the ring, so the next check sees the popup as it
    // was at that moment. That proves the order of the two events, not just that both happen.
    ASSERT_TRUE(harness.StepUntil([&] { return !ring || !ring->gameObject()->activeInHierarchy(); }, 60 * 6));
    EXPECT_FALSE(menu->GetPopComplete()->IsEnable()) << "gone before the popup, not with the level";
}

TEST_F(EndOfLevel, AWinOpensTheCompletePopupWithTheRecordedStarsAndCoins) {
    Play();
    // Read before Win(), which pays the reward during the show. Read afterwards, the balance would
    // already hold it.
    const int before = Coins();
    ASSERT_GE(before, 0) << "the story scene keeps the user data";
    PopComplete* pop = Win();
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->IsEnable());
    EXPECT_FALSE(menu->IsShown());
    const auto& data = pop->Data();
    // A skipped level counts as a full win of three stars, which also fixes the reward below at
    // three times RewardCoin.
    EXPECT_EQ(data.star, 3);
    auto* story = &Tarnwick::Data::GameData::Instance()->GameNormal();
    EXPECT_EQ(story->GetDataLevel(0)->Star(), data.star) << "the popup shows what the progress recorded";
    EXPECT_EQ(data.rewardCoin, 3 * Tarnwick::Game::LevelNormal::RewardCoin);
    // The popup's own running count and the balance in the user data are checked separately, so a
    // reward shown but not credited, or credited twice, fails.
    EXPECT_EQ(pop->CoinsPaid(), data.rewardCoin);
    EXPECT_EQ(Coins(), before + data.rewardCoin);
    ASSERT_NE(pop->framePlatformControl->Shown(), nullptr) << "the vehicle the level was won with flies in";
    EXPECT_EQ(pop->framePlatformControl->Shown()->HouseName(), data.houseName);
    EXPECT_TRUE(pop->framePlatformControl->Shown()->IsDoorOpen());
}

TEST_F(EndOfLevel, ConfettiLeavesFromTheStageOnTheCanvasWhenTheCountingStarts) {
    Play();
    PopComplete* pop = Win();
    ASSERT_NE(pop, nullptr);
    engine::ParticleSystem* confetti = pop->firework_Paper.get();
    ASSERT_NE(confetti, nullptr);
    EXPECT_TRUE(confetti->isOnCanvas());
    // Copied by value, so the second Show() gets the same figures whatever Hide() does to the
    // popup's own data.
    const PopCompleteShowData data = pop->Data();
    pop->Hide();
    // One second for the first show's particles to die out. If they were still playing, the loop
    // below would stop at once and measure the wrong burst.
    harness.Step(60);
    ASSERT_FALSE(confetti->IsAlive());

    // Shown again with no delay: half a second, then the vehicle's arrival less half a second, then the
    // counting starts (each wait may end a frame late at 1/60 s a frame).
    pop->Show(0.0f, data);
    int frames = 0;
    // The limit of 300 keeps the loop finite. If the confetti never starts, frames ends at 300 and
    // fails the upper bound below.
    while (!confetti->isPlaying() && frames < 300) {
        harness.Step(1);
        ++frames;
    }
    // Half a second is 30 frames and the wait for the vehicle another 60, which makes 90. Two
    // waits that each end a frame late give 92.
    EXPECT_GE(frames, 90);
    EXPECT_LE(frames, 92);
    // With the counting: the first of three stars lights half a second later.
    EXPECT_FALSE(pop->starControl_1->IsActive());
    int toStar = 0;
    while (!pop->starControl_1->IsActive() && toStar < 120) {
        harness.Step(1);
        ++toStar;
    }
    // Half a second is 30 frames, with one frame of tolerance. A star that never lights leaves
    // toStar at 120, which fails here.
    EXPECT_NEAR(toStar, 30, 1);

    ASSERT_GT(confetti->particleCount(), 0);
    // Its particles are in the canvas's units (a 1080-unit-wide canvas in a 540-pixel window), leaving
    // the stage 300 units above the centre.
    const engine::Vec2 centre{270.0f, 480.0f};
    float highest = -1e9f;
    for (const auto& p : confetti->particles()) {
        highest = std::max(highest, p.position.y);
        EXPECT_LT(std::abs(p.position.x), 700.0f);
        // The scale is 540 / 1080 = 0.5, taken from the middle of the window. A particle at (200,
        // 300) on the canvas is drawn at 270 + 100 = 370 and 480 + 150 = 630.
        const engine::Vec2 drawn = confetti->DrawnPosition(p);
        EXPECT_NEAR(drawn.x, centre.x + 0.5f * p.position.x, 0.05f);
        EXPECT_NEAR(drawn.y, centre.y + 0.5f * p.position.y, 0.05f);
    }
    EXPECT_GT(highest, 500.0f) << "thrown up over the stars";
    // Then it flutters down across the card and is over before the buttons come.
    harness.Step(120);
    float lowest = 1e9f;
    // The start value of 1e9 stays if no particle is left, and the check below then fails. So this
    // also proves that the confetti still flies after these two seconds.
    for (const auto& p : confetti->particles()) lowest = std::min(lowest, p.position.y);
    EXPECT_LT(lowest, 0.0f);
    EXPECT_TRUE(harness.StepUntil([&] { return !confetti->IsAlive(); }, 60 * 3));
    // Checked at the first frame without live particles: the show must still be running then,
    // which puts the end of the confetti before the end of the show.
    EXPECT_FALSE(pop->IsShowDone());
}

struct ShowPaceCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    /// Frames after the popup opens at which the screen is tapped; -1: never.
    int tapAt;
    /// The frames between which the bottom panel with the buttons comes.
    int buttonsFrom, buttonsBy;
};

class ResultShow : public EndOfLevel, public ::testing::WithParamInterface<ShowPaceCase> {};

TEST_P(ResultShow, KeepsItsOrderAndATapHurriesItOnToTheButtons) {
    Play();
    // Win() isn't used here because it runs the show to its end. This test has to watch from the
    // frame in which the popup opens.
    menu->OnClick_Skip();
    testsupport::FinishVideo(video, true);
    PopComplete* pop = menu->GetPopComplete();
    ASSERT_TRUE(harness.StepUntil([&] { return pop->IsEnable(); }, 60 * 10));
    const engine::Vec2 middle{270.0f, 480.0f};
    // The frame, from the opening, at which each step of the show is first seen.
    int counting = -1, star1 = -1, star3 = -1, star2 = -1, coins = -1, buttons = -1;
    // Keeps the first frame at which a step is seen. Once at is 0 or more, later frames no longer
    // change it, and -1 means the step never came.
    const auto mark = [](int& at, int frame, bool now) {
        if (at < 0 && now) at = frame;
    };
    // Ends with the show or after 720 frames. The assertion after the loop tells the two apart.
    for (int frame = 0; frame < 60 * 12 && !pop->IsShowDone(); ++frame) {
        // Press and release fall on neighbouring frames, so one step runs with the finger down.
        // With tapAt at -1 the press never comes, since frame starts at 0.
        if (frame == GetParam().tapAt) harness.PointerDown(middle);
        if (frame == GetParam().tapAt + 1) harness.PointerUp(middle);
        harness.Step(1);
        mark(counting, frame, pop->firework_Paper->isPlaying());
        mark(star1, frame, pop->starControl_1->IsActive());
        mark(star3, frame, pop->starControl_3->IsActive());
        mark(star2, frame, pop->starControl_2->IsActive());
        mark(coins, frame, pop->CoinsPaid() > 0);
        mark(buttons, frame, pop->botPanel->IsShow());
    }
    ASSERT_TRUE(pop->IsShowDone());
    // Counting, the stars with the middle one last, the coins, then the buttons.
    EXPECT_GE(counting, 0);
    // Counting is known to be 0 or more, and each later step must be greater than the one before.
    // A step that was never seen is still -1 and breaks the chain, so no separate checks are
    // needed.
    EXPECT_LT(counting, star1);
    EXPECT_LT(star1, star3);
    EXPECT_LT(star3, star2);
    EXPECT_LT(star2, coins);
    EXPECT_LT(coins, buttons);
    // Untouched, 7.7 s is 462 frames, the middle of 456 to 468. Tapped at 60, the remaining 402
    // frames take about 80, so the buttons come near 140. Tapped at 150, the remaining 312 take
    // about 62, which gives about 212.
    EXPECT_GE(buttons, GetParam().buttonsFrom);
    EXPECT_LE(buttons, GetParam().buttonsBy);
    // Nothing the show gives is left out.
    const PopCompleteShowData& data = pop->Data();
    // A hurried show must still pay in full: the tap shortens the waits and may not drop a step.
    EXPECT_EQ(pop->CoinsPaid(), data.rewardCoin);
    EXPECT_EQ(pop->humanProccess->Text(),
              std::to_string(data.humanSave) + "/" + std::to_string(data.humanNeedHelp));
    ASSERT_NE(pop->framePlatformControl->Shown(), nullptr);
    EXPECT_TRUE(pop->framePlatformControl->Shown()->IsDoorOpen());

    // Once its panel has grown in, the next button takes a tap.
    harness.Step(18);
    engine::Transform* next = pop->transform()->Find("Card/BotPanel/Row/Next");
    ASSERT_NE(next, nullptr);
    // The tap goes to the middle of the button's rectangle on the screen instead of calling its
    // handler, so the test also proves that a real touch reaches the button.
    const engine::Rect r = engine::ui::ScreenRectOf(*next->GetComponent<engine::ui::RectTransform>());
    const engine::Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    harness.PointerDown(at);
    harness.Step(1);
    harness.PointerUp(at);
    harness.Step(1);
    EXPECT_FALSE(pop->IsEnable()) << "Next closed the popup";
}

// The authored show takes 7.7 s to its buttons (0.2 + 0.5 s, the vehicle's 1 s, 2 s counting, 2 s, 2 s
// of coins); hurried, what is left of it plays five times faster.
INSTANTIATE_TEST_SUITE_P(Taps, ResultShow,
                         ::testing::Values(ShowPaceCase{"Untouched", -1, 456, 468},
                                           ShowPaceCase{"TappedAfterASecond", 60, 60, 150},
                                           ShowPaceCase{"TappedWhileCounting", 150, 150, 240}),
                         [](const auto& info) { return std::string(info.param.name); });

// One way for the bonus video to end: watched is what the fake reports, paid is what the test
// expects from it.
struct BonusCase {
    const char* name;
    bool watched;
    bool paid;
};

class EndOfLevelBonus : public EndOfLevel, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(EndOfLevelBonus, TheVideoBonusIsPaidOnceAndOnlyWhenWatched) {
    Play();
    PopComplete* pop = Win();
    ASSERT_NE(pop, nullptr);
    // Taken after Win(), when the level's own reward is already in the balance, so that any
    // further rise comes from the bonus.
    const int base = Coins();
    pop->OnClick_Bonus();
    testsupport::FinishVideo(video, GetParam().watched);
    EXPECT_EQ(Coins(), base + (GetParam().paid ? pop->bonusCoin : 0));
    // An unpaid bonus stays on offer, and a paid one is used up.
    EXPECT_EQ(pop->IsBonusUsable(), !GetParam().paid);
    pop->OnClick_Bonus();
    // Only the unpaid case can have a second video open. It is closed early again, so the expected
    // balance is the same as after the first click.
    if (video.shows > 0 && !GetParam().paid) testsupport::FinishVideo(video, false);
    EXPECT_EQ(Coins(), base + (GetParam().paid ? pop->bonusCoin : 0)) << "never twice";
}

INSTANTIATE_TEST_SUITE_P(Videos, EndOfLevelBonus,
                         ::testing::Values(BonusCase{"Watched", true, true},
                                           BonusCase{"ClosedEarly", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndOfLevel, ALossOpensTheFailPopupAndRetryPlaysTheLevelAgain) {
    Play();
    LoseEveryone();
    PopFail* fail = menu->GetPopFail();
    ASSERT_NE(fail, nullptr);
    ASSERT_TRUE(harness.StepUntil([&] { return fail->IsEnable(); }, 300));
    EXPECT_EQ(Control()->State(), GameState::End);
    harness.Step(60);
    fail->OnClick_Replay();
    EXPECT_FALSE(fail->IsEnable());
    // The level is loaded anew over several frames, so the test waits for Run first and then gives
    // the HUD another second to come back.
    ASSERT_TRUE(harness.StepUntil([] { return Control()->State() == GameState::Run; }, 600));
    EXPECT_TRUE(harness.StepUntil([&] { return menu->IsShown(); }, 60));
}

struct FailLayoutCase {
    const char* name;
    LanguageChoose language;
    bool rightToLeft;
};

class FailLayout : public EndOfLevel, public ::testing::WithParamInterface<FailLayoutCase> {
protected:
    // The chosen language would outlast the test, so English is put back before the base class
    // cleans up. The manager may be missing if the scene never loaded.
    void TearDown() override {
        if (auto* loc = LocalizationManager::Instance()) loc->ChooseLanguage(LanguageChoose::English);
        EndOfLevel::TearDown();
    }
};

TEST_P(FailLayout, TheButtonsFollowTheMessageAndLeadFromTheReadingSide) {
    Play();
    // Chosen before the loss, so the popup opens in this language and is laid out for it from the
    // start.
    LocalizationManager::Instance()->ChooseLanguage(GetParam().language);
    harness.Step(2);
    LoseEveryone();
    PopFail* fail = menu->GetPopFail();
    ASSERT_TRUE(harness.StepUntil([&] { return fail->IsEnable(); }, 300));
    harness.Step(60);
    EXPECT_EQ(fail->IsMirrored(), GetParam().rightToLeft);
    engine::Transform* card = fail->transform()->Find("Card");
    ASSERT_NE(card, nullptr);
    // An empty path stands for the card itself. A missing child or RectTransform gives an empty
    // rectangle instead of a crash, and a missing child is also reported with its path.
    auto screen = [&](const char* path) {
        engine::Transform* t = *path ? card->Find(path) : card;
        EXPECT_NE(t, nullptr) << path;
        auto* rect = t ? t->GetComponent<engine::ui::RectTransform>() : nullptr;
        return rect ? engine::ui::ScreenRectOf(*rect) : engine::Rect{};
    };
    const engine::Rect box = screen("");
    const engine::Rect message = screen("Message");
    const engine::Rect replay = screen("Replay");
    // Half a pixel a canvas unit at 540 x 960: less than 80 units between the message and the first button.
    const float gap = message.y - (replay.y + replay.height);
    // y grows upwards, so message.y is the lower edge of the message and replay.y + replay.height
    // the upper edge of the button. A negative gap would mean that they overlap.
    EXPECT_GT(gap, 0.0f);
    EXPECT_LT(gap, 40.0f) << "no empty band above the buttons";
    // Texts differ in length between languages, so each part is checked against all four sides of
    // the card.
    for (const char* name : {"Title", "Message", "Replay", "Skip", "Home"}) {
        SCOPED_TRACE(name);
        const engine::Rect r = screen(name);
        EXPECT_GE(r.x, box.x);
        EXPECT_LE(r.x + r.width, box.x + box.width);
        EXPECT_GE(r.y, box.y);
        EXPECT_LE(r.y + r.height, box.y + box.height);
    }
    for (const char* button : {"Replay", "Skip", "Home"}) {
        SCOPED_TRACE(button);
        const engine::Rect b = screen(button);
        const engine::Rect icon = screen((std::string(button) + "/Icon").c_str());
        const float iconCentre = icon.x + icon.width * 0.5f, centre = b.x + b.width * 0.5f;
        // The icon leads the label: left of the button's middle for left-to-right languages, right
        // of it for Arabic. One comparison covers both cases.
        EXPECT_EQ(iconCentre > centre, GetParam().rightToLeft);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, FailLayout,
                         ::testing::Values(FailLayoutCase{"English", LanguageChoose::English, false},
                                           FailLayoutCase{"German", LanguageChoose::German, false},
                                           FailLayoutCase{"Arabic", LanguageChoose::Arabic, true},
                                           FailLayoutCase{"Japanese", LanguageChoose::Japanese, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndOfLevel, AFailedSkipVideoLeavesTheFailPopupWorking) {
    Play();
    LoseEveryone();
    PopFail* fail = menu->GetPopFail();
    ASSERT_TRUE(harness.StepUntil([&] { return fail->IsEnable(); }, 300));
    harness.Step(60);
    // The first video is closed early and must leave the popup open with its button working. The
    // second click then proves this by leading to a win.
    fail->OnClick_Skip();
    testsupport::FinishVideo(video, false);
    EXPECT_TRUE(fail->IsEnable());
    fail->OnClick_Skip();
    testsupport::FinishVideo(video, true);
    EXPECT_FALSE(fail->IsEnable());
    EXPECT_TRUE(harness.StepUntil([&] { return menu->GetPopComplete()->IsEnable(); }, 60 * 10))
        << "skipped: a win";
}

TEST_F(EndOfLevel, ThePausePopupFreezesTimeAndContinueResumes) {
    Play();
    menu->OnClick_Pause();
    PopPause* pause = menu->GetPopPause();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->IsEnable());
    EXPECT_EQ(Control()->State(), GameState::Pause);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Taken after the pause has begun. The 60 steps below still run frames, but with a time scale
    // of 0 none of them may add play time.
    const float played = Control()->PlayTime();
    harness.Step(60);
    EXPECT_FLOAT_EQ(Control()->PlayTime(), played);
    EXPECT_FALSE(pause->Anim()->IsRunning()) << "its own animation ran on real time";
    pause->OnClick_Continue();
    EXPECT_EQ(Control()->State(), GameState::Run);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(EndOfLevel, ReplayFromThePausePopupStartsTheLevelOverOnAMovingClock) {
    Play();
    menu->OnClick_Pause();
    PopPause* pause = menu->GetPopPause();
    harness.Step(30);
    pause->OnClick_Replay();
    EXPECT_FALSE(pause->IsEnable());
    // Continue isn't pressed on this path, so replaying has to set the time scale back to 1
    // itself.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // Checked without a step in between: the loading has begun by the time the click handler
    // returns.
    EXPECT_TRUE(Control()->IsLoadingLevel());
    ASSERT_TRUE(harness.StepUntil([] { return Control()->State() == GameState::Run; }, 600));
}

TEST_F(EndOfLevel, ThePauseSwitchesWriteTheSettings) {
    Play();
    menu->OnClick_Pause();
    PopPause* pause = menu->GetPopPause();
    harness.Step(30);
    auto* settings = Tarnwick::Data::GameSetting::Instance();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(pause->Music()->Interactable());
    const bool music = settings->IsMusic();
    // Clicked twice, which tests both directions whatever the setting was at first and leaves it
    // as it was found.
    pause->Music()->OnClick();
    EXPECT_EQ(settings->IsMusic(), !music);
    pause->Music()->OnClick();
    EXPECT_EQ(settings->IsMusic(), music);
}

/// A story of two chapters whose first chapter ends at its second level.
class ChapterEnd : public EndOfLevel {
protected:
    void SetUp() override {
        EndOfLevel::SetUp();
        // Kept for TearDown(), because the resource roots are global and would carry over into
        // later tests.
        roots = engine::Resources::Roots();
        const std::string root = dir.path() + "/assets";
        std::string error;
        // Loaded while the original roots are still in force. Its text becomes the only level of
        // Chapter_9, so the second chapter has a real level to play.
        auto level = engine::Resources::Load<engine::TextAsset>("Game/Normal/Chapter_1/Level_1", &error);
        ASSERT_TRUE(level) << error;
        testsupport::WriteText(root + "/Game/Normal/Chapter_9/Level_1.json", level->text());
        const char* story = R"({"GameNormal": {"LevelSelect": 0, "LevelCurrent": 0, "Chapters": [
            {"Name": "Chapter_1", "Levels": [{"Name": "Level_1"}, {"Name": "Level_2"}]},
            {"Name": "Chapter_9", "Levels": [{"Name": "Level_1"}]}]}})";
        testsupport::WriteText(root + "/data/GameDefault.json", story);
        std::vector<std::string> withTemp = {root};
        // The temporary root goes first, so its GameDefault.json is found before the regular one,
        // while other resources still come from the old roots behind it.
        withTemp.insert(withTemp.end(), roots.begin(), roots.end());
        engine::Resources::SetRoots(withTemp);
        // Drops what was loaded under the old roots. A cached GameDefault would otherwise hide the
        // new one.
        engine::Resources::UnloadAll();
        // Written before Play() loads the scene. Indices start at 0, so 1 is Level_2, the last
        // level of the first chapter.
        testsupport::WriteText(dir.File("GameData.json"),
                               R"({"GameNormal": {"LevelSelect": 1, "LevelCurrent": 1}})");
    }
    void TearDown() override {
        // The roots are put back before unloading, so whatever is loaded next comes from the
        // regular assets and not from the temporary directory.
        engine::Resources::SetRoots(roots);
        engine::Resources::UnloadAll();
        EndOfLevel::TearDown();
    }
    std::vector<std::string> roots;
};

TEST_F(ChapterEnd, NextAfterTheLastLevelOfAChapterPlaysTheNextChaptersFirstLevel) {
    Play();
    PopComplete* pop = Win();
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->Data().isEndChapter);
    EXPECT_FALSE(pop->Data().isEndGame);
    auto& story = Tarnwick::Data::GameData::Instance()->GameNormal();
    // The win itself has moved the selection from 1 to 2, before Next is pressed. Index 2 runs
    // past the two levels of Chapter_1 and lands on the first of Chapter_9.
    EXPECT_EQ(story.LevelPrefabPath(story.LevelSelect()), "Game/Normal/Chapter_9/Level_1");
    pop->OnClick_NextLevel();
    ASSERT_TRUE(harness.StepUntil([] { return Control()->State() == GameState::Run; }, 600));
    // Numbers run on across chapters: two levels in the first, so this one is 3. Only the last
    // character is compared, which leaves the wording of the title free.
    EXPECT_EQ(Control()->LevelName().substr(Control()->LevelName().size() - 1), "3");
}

} // namespace
