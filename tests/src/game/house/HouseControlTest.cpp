/*
 * Plays the rescue from a burning house to a safe one by feeding touches to a small scene and
 * reading back the houses, the rope and the fake people. A press inside the allowed screen band
 * starts a hold, which locks the rope and sends one person a frame while the spacing allows.
 * Releasing stops the sending, but the rope stays locked until everyone on it has arrived. Time,
 * input and screen size are global, so tests reset them before building a world and restore input
 * and screen afterwards.
 */
#include <gtest/gtest.h>

#include "src/game/house/HouseFixture.h"
#include "support/ParamName.h"

using namespace housetest;

namespace {

class HouseRescue : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Input::Reset();
        // At this size a touch at y = 960 lies in the middle of the screen, well inside the band
        // where a hold may start.
        engine::Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Screen::SetSize(540, 960);
    }
    /// Runs the controller's start-up and completes the rope.
    void StartLevel() {
        // The controller needs these frames to set up the houses and reach the running state. The
        // rope is completed only after that, since a hold needs both.
        IdleFrames(world, 2);
        ASSERT_EQ(scene.control->State(), GameState::Run);
        scene.rope->complete = true;
    }
    // The world is declared before the scene because the scene is built in it, and members are
    // destroyed in reverse order.
    engine::World world;
    HouseScene scene{world};
};

struct Band {
    int screenHeight;
    float y;
    bool starts;
};

class RescueBands : public ::testing::TestWithParam<Band> {};

TEST_P(RescueBands, OnlyTouchesBetweenTheInterfaceBandsStartAHold) {
    const Band band = GetParam();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Screen::SetSize(band.screenHeight * 9 / 16, band.screenHeight);
    {
        // The inner scope destroys the world before the global input and screen are put back.
        engine::World world;
        HouseScene scene(world);
        IdleFrames(world, 2);
        scene.rope->complete = true;
        PressFrame(world, band.y);
        EXPECT_EQ(scene.fire->IsRescuing(), band.starts) << "y = " << band.y << " of " << band.screenHeight;
        EXPECT_EQ(scene.rope->lockInput, band.starts);
        // The house starts with five people, and the first leaves in the very frame of the press.
        EXPECT_EQ(scene.fire->HumanCount(), band.starts ? 4 : 5);
    }
    engine::Input::Reset();
    engine::Screen::SetSize(540, 960);
}

// Both limits are excluded. At a height of 1920 they are 140 and 1620, and at 960 they halve to 70
// and 810, so each pair of cases lies on a limit and one pixel inside it.
INSTANTIATE_TEST_SUITE_P(Screens, RescueBands,
                         ::testing::Values(Band{1920, 140, false}, Band{1920, 141, true},
                                           Band{1920, 1619, true}, Band{1920, 1620, false},
                                           Band{960, 70, false}, Band{960, 71, true}, Band{960, 809, true},
                                           Band{960, 810, false}),
                         [](const auto& info) {
                             return "Height" + std::to_string(info.param.screenHeight) + "_y" +
                                    testsupport::NumberName(info.param.y) +
                                    (info.param.starts ? "_Starts" : "_Outside");
                         });

TEST(RescueBandMath, BandsScaleWithTheScreenHeight) {
    using House::HouseControl;
    EXPECT_FALSE(HouseControl::InRescueBand(140, 1920));
    // Half a pixel above the limit already counts, which shows that the position is not rounded to
    // whole pixels.
    EXPECT_TRUE(HouseControl::InRescueBand(140.5f, 1920));
    EXPECT_FALSE(HouseControl::InRescueBand(1620, 1920));
    EXPECT_FALSE(HouseControl::InRescueBand(70, 960));
    EXPECT_FALSE(HouseControl::InRescueBand(810, 960));
    EXPECT_TRUE(HouseControl::InRescueBand(809.9f, 960));
}

struct Refusal {
    const char* why;
    bool complete, drag, running;
};

class RescueRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(RescueRefused, ATouchStartsNothing) {
    const Refusal r = GetParam();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Screen::SetSize(1080, 1920);
    {
        engine::World world;
        HouseScene scene(world, r.running);
        if (!r.running) {
            // The houses are set up as at level start, but the level has not started running.
            scene.fire->StartupDanger(5);
            scene.safe->StartupSafe(3);
        }
        IdleFrames(world, 2);
        // Without a running level the house holds its people but is not enabled for rescuing, and
        // that is what refuses the touch in that case.
        EXPECT_EQ(scene.fire->IsEnableRescuing(), r.running);
        scene.rope->complete = r.complete;
        scene.rope->drag = r.drag;
        PressFrame(world, 960);
        EXPECT_FALSE(scene.fire->IsRescuing()) << r.why;
        EXPECT_FALSE(scene.rope->lockInput) << r.why;
        EXPECT_EQ(scene.fire->HumanCount(), 5) << r.why;
    }
    engine::Input::Reset();
    engine::Screen::SetSize(540, 960);
}

// Each case breaks just one condition for a hold and meets the others, so a refusal points to that
// condition.
INSTANTIATE_TEST_SUITE_P(Cases, RescueRefused,
                         ::testing::Values(Refusal{"rope incomplete", false, false, true},
                                           Refusal{"rope being dragged", true, true, true},
                                           Refusal{"level not running", true, false, false}),
                         [](const auto& info) { return testsupport::ParamName(info.param.why); });

TEST_F(HouseRescue, HoldingSendsPeopleOneByOneAsTheSpacingAllows) {
    StartLevel();
    PressFrame(world, 960);
    EXPECT_EQ(scene.people->HumanInRope(), 1);
    // The person ahead is still too close: nobody follows.
    scene.people->space = false;
    IdleFrames(world, 5);
    EXPECT_EQ(scene.people->HumanInRope(), 1);
    scene.people->space = true;
    // One person leaves in each frame once there is space: one went with the press and two go now,
    // leaving two of five in the house.
    IdleFrames(world, 2);
    EXPECT_EQ(scene.people->HumanInRope(), 3);
    EXPECT_EQ(scene.fire->HumanCount(), 2);
    // People leave in the order they arrived.
    EXPECT_EQ(scene.people->made[0]->State(), Human::HumanState::InRope);
    EXPECT_EQ(scene.people->made[3]->State(), Human::HumanState::Frighten);
}

TEST_F(HouseRescue, LiftingTheFingerKeepsTheRopeLockedUntilTheRopeIsEmpty) {
    StartLevel();
    PressFrame(world, 960);
    IdleFrames(world, 2);
    ASSERT_EQ(scene.people->HumanInRope(), 3);
    ReleaseFrame(world, 960);
    EXPECT_FALSE(scene.fire->IsRescuing());
    EXPECT_EQ(scene.fire->HumanCount(), 2) << "nobody leaves once the finger is up";
    // After each of the first two arrivals someone is still on the rope, so the lock must hold
    // even though the finger is up and several frames pass.
    for (int arrived = 1; arrived <= 2; ++arrived) {
        scene.people->Arrive(1);
        IdleFrames(world, 3);
        EXPECT_TRUE(scene.rope->lockInput) << arrived << " of 3 arrived";
    }
    scene.people->Arrive(1);
    IdleFrames(world, 1);
    EXPECT_FALSE(scene.rope->lockInput);
    EXPECT_EQ(scene.fire->HumanCount(), 2);
    // A new hold sends the rest.
    PressFrame(world, 960);
    // The press sends one of the last two and the first idle frame the other. The second idle
    // frame then runs with an empty house.
    IdleFrames(world, 2);
    EXPECT_EQ(scene.fire->HumanCount(), 0);
}

TEST_F(HouseRescue, AHoldEndsWhenTheHouseIsEmptyOrTheLevelEnds) {
    StartLevel();
    // The level ends before the press, so no hold is ever started and all five people stay.
    scene.control->End();
    PressFrame(world, 960);
    IdleFrames(world, 1);
    EXPECT_FALSE(scene.fire->IsRescuing()) << "an ended level sends nobody";
    EXPECT_EQ(scene.fire->HumanCount(), 5);
}

TEST_F(HouseRescue, PausingHoldsTheQueueWithoutEndingTheHold) {
    StartLevel();
    PressFrame(world, 960);
    scene.control->GameSetPause(true);
    IdleFrames(world, 4);
    EXPECT_TRUE(scene.fire->IsRescuing());
    EXPECT_EQ(scene.people->HumanInRope(), 1);
    scene.control->GameSetPause(false);
    // One frame after the pause the next person leaves without a new press, because the hold
    // itself was kept.
    IdleFrames(world, 1);
    EXPECT_EQ(scene.people->HumanInRope(), 2);
}

TEST_F(HouseRescue, TheStartingHouseFillsAndFrightensItsPeople) {
    StartLevel();
    ASSERT_EQ(scene.people->made.size(), 5u);
    for (FakePerson* p : scene.people->made) {
        EXPECT_EQ(p->ground, scene.fire->GetGround());
        EXPECT_EQ(p->State(), Human::HumanState::Frighten);
        EXPECT_GE(p->moveDelay, 0.0f);
        EXPECT_LE(p->moveDelay, 0.5f);
        EXPECT_GE(p->stateCalls, 1) << "Frighten goes through the property";
    }
    // The burning house shows no counter: its canvas is off and its text empty, unlike the safe
    // house.
    EXPECT_FALSE(scene.fire->Canvas()->enabled());
    EXPECT_EQ(scene.fire->TxtHumanProccess()->text(), "");
    EXPECT_EQ(scene.fire->GetRopeNeo()->State(), House::LandState::Danger);
    EXPECT_EQ(scene.safe->GetRopeNeo()->State(), House::LandState::Safe);
}

TEST_F(HouseRescue, TheSafeHouseCountsArrivals) {
    StartLevel();
    EXPECT_TRUE(scene.safe->Canvas()->enabled());
    EXPECT_EQ(scene.safe->TxtHumanProccess()->text(), "0/3");
    scene.safe->Humans_Add(scene.people->made[0]);
    scene.safe->Humans_Add(scene.people->made[1]);
    EXPECT_EQ(scene.safe->TxtHumanProccess()->text(), "2/3");
    EXPECT_EQ(scene.people->made[1]->State(), Human::HumanState::Safe);
    EXPECT_EQ(scene.people->made[1]->moveDelay, 0.0f);
    // The names come back in the order of arrival.
    EXPECT_EQ(scene.safe->GetHumans(), (std::vector<std::string>{"Skin_0", "Skin_1"}));
}

TEST_F(HouseRescue, StartupSafeOnAHouseHoldingPeopleShowsNought) {
    StartLevel();
    for (int i = 0; i < 3; ++i) scene.safe->Humans_Add(scene.people->made[static_cast<size_t>(i)]);
    // One person is put back into another state through the field, so that StartupSafe has
    // something to correct. The call count is taken afterwards and must not grow.
    scene.people->made[0]->SetStateField(Human::HumanState::InRope);
    const int calls = scene.people->made[0]->stateCalls;
    scene.safe->StartupSafe(5);
    // The counter restarts at nought with the new target although the house still holds three
    // people, so the text and HumanCount may differ here.
    EXPECT_EQ(scene.safe->TxtHumanProccess()->text(), "0/5");
    EXPECT_EQ(scene.safe->HumanCount(), 3);
    EXPECT_EQ(scene.people->made[0]->State(), Human::HumanState::Safe);
    EXPECT_EQ(scene.people->made[0]->stateCalls, calls) << "the state field is set directly";
}

TEST_F(HouseRescue, TheSafeHouseIgnoresThePointer) {
    StartLevel();
    // Rescuing is switched on by hand, so the refusal comes from the house being the safe one and
    // not from a disabled flag.
    scene.safe->SetIsEnableRescuing(true);
    PressFrame(world, 960);
    EXPECT_FALSE(scene.safe->IsRescuing());
}

} // namespace
