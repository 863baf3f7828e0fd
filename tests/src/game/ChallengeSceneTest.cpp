// Losses in the challenge scenes as a player meets them: real levels, real people, scripted fingers.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "data/GameData.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/Harness.h"
#include "game/GameControlHardest.h"
#include "game/GameControlHurryUp.h"
#include "game/LevelHurryUp.h"
#include "game/house/HouseControl.h"
#include "game/house/RopeNeo.h"
#include "game/human/HumanManager.h"
#include "game/rope/RopeControl.h"
#include "src/support/ChallengeRoutes.h"
#include "src/support/TempDataDir.h"
#include "tool/background/BackgroundControl.h"
#include "tool/resolution/CameraRect.h"
#include "tool/ui/Proccess.h"
#include "ui/game/GameMenu.h"

namespace {

using engine::Vec2;
using Tarnwick::Game::GameControl;
using Tarnwick::Game::GameState;

bool Running() {
    // The level file is read on a worker: give it real time as well as frames.
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    return GameControl::Instance() && GameControl::Instance()->State() == GameState::Run;
}

/// A challenge scene at one of its levels, the story far enough for every challenge.
class ChallengeScene : public ::testing::Test {
protected:
    // Takes the scene name, the key of its saved progress and a zero-based level index, so index 6
    // opens Level_7. It returns void because the ASSERT macros need that, and it leaves the rope
    // control in the fixture for the other helpers.
    void Open(const std::string& scene, const std::string& store, int level) {
        // Written before the scene loads, because the level to open is taken from this progress.
        testsupport::WriteText(dir.File("GameData.json"),
                               R"({"GameNormal": {"LevelSelect": 70, "LevelCurrent": 70}, ")" + store +
                                   R"(": {"Levelcurrent": )" + std::to_string(level) +
                                   R"(, "LevelSelect": )" + std::to_string(level) + "}}");
        ASSERT_TRUE(harness.ok()) << harness.error();
        std::string error;
        ASSERT_TRUE(harness.LoadScene(scene, &error)) << error;
        ASSERT_TRUE(harness.StepUntil(Running, 3000));
        rope = GameControl::Instance()->GetRopeControl();
        ASSERT_NE(rope, nullptr);
    }
    /// Drags the handle through the given points onto the safe house's anchor and lets go.
    void LayRope(const std::vector<Vec2>& through = {}) {
        // The handle's position is asked for anew on each call, since after a won part the rope
        // starts from another house. Without points the rope goes straight to the safe house.
        Vec2 at = rope->RopeNutPosition();
        harness.PointerDown(harness.WorldToScreen(at));
        harness.Step();
        ASSERT_TRUE(rope->RopeDrag()) << "the handle is picked up";
        for (Vec2 p : through) harness.DragWorld(at, p);
        harness.DragWorld(at, rope->EndPoint());
        // The rope gets ten frames to settle on the anchor before it is checked, and the finger
        // lifts only after it has landed.
        harness.Step(10);
        ASSERT_TRUE(rope->RopeComplete()) << "the rope lands on the safe house";
        harness.PointerUp(harness.WorldToScreen(at));
        harness.Step(5);
    }
    /// A finger held in the open sky sends the people.
    void Hold() { harness.PointerDown(hold); }
    void LetGo() { harness.PointerUp(hold); }

    testsupport::TempDataDir dir;
    engine::Harness harness{180, 320, false};
    // Null until Open has succeeded. The pointer belongs to the scene and stays in use across all
    // parts of a level.
    DrawRope::RopeControl* rope = nullptr;
    // The middle of the 180 by 320 view, shared by Hold and LetGo so that press and release happen
    // at the same spot.
    const Vec2 hold{90, 160};
};

TEST_F(ChallengeScene, TheClockRunningOutMidSlideLosesTheTimeLimitLevel) {
    Open("HurryUp", "GameHurryUp", 0);
    auto* control = dynamic_cast<Tarnwick::Game::GameControlHurryUp*>(GameControl::Instance());
    ASSERT_NE(control, nullptr);
    const float limit = control->Level()->LimitTime();
    LayRope();
    // The people set out with so little time left that the clock stops while they slide.
    ASSERT_TRUE(harness.StepUntil([&] { return control->PlayTime() >= limit - 0.6f; }, 60 * 30));
    // At most about 0.6 seconds remain when the people are sent.
    Hold();
    Tarnwick::Game::Human::HumanManager* people = control->GetHumanManager();
    int onRopeAtTheEnd = 0;
    ASSERT_TRUE(harness.StepUntil(
        [&] {
            // The count is taken before the state is tested, so when the wait ends it holds the
            // value of the very frame in which the level stopped.
            onRopeAtTheEnd = people->HumanInRope();
            return control->State() != GameState::Run;
        },
        60 * 2));
    LetGo();
    EXPECT_GE(onRopeAtTheEnd, 1) << "somebody was still sliding";
    EXPECT_GE(control->PlayTime(), limit);
    EXPECT_LT(control->PlayTime(), limit + 0.05f) << "lost in the frame the clock ran out";
    EXPECT_EQ(control->GetPassLevelStatus(), VantorNetWork::PassLevelStatus::Fail);
    EXPECT_EQ(control->GetGameMenu()->Proccess()->Text(), "0 s");
    EXPECT_EQ(Tarnwick::Data::GameData::Instance()->GameHurryUp().LevelCurrent(), 0) << "nothing recorded";
}

TEST_F(ChallengeScene, TheCameraClimbsAfterEachPartAndAHazardOnTheLastRopeLosesTheLevel) {
    // Level 7 of the multi-part challenge, three parts, played along its winning route.
    const std::vector<std::vector<Vec2>> route = testsupport::ChallengeRoute("Hardest/Level_7");
    ASSERT_EQ(route.size(), 3u);
    Open("Hardest", "GameHardest", 6);
    auto* control = dynamic_cast<Tarnwick::Game::GameControlHardest*>(GameControl::Instance());
    ASSERT_NE(control, nullptr);
    KTool::FixResolution::CameraRect* view = KTool::FixResolution::CameraRect::Instance();
    ASSERT_NE(view, nullptr);
    engine::Transform* camera = view->transform();
    // Kept so that the later checks can show that the camera moves in height alone.
    const float depth = camera->position().z;
    EXPECT_EQ(Vec2(camera->position()), Vec2(0, 0)) << "the view starts at the bottom";
    EXPECT_EQ(control->ProccessText(), "0/3");

    for (size_t part = 0; part < 2; ++part) {
        const std::string shown = std::to_string(part + 1) + "/3"; // the HUD after the part is won
        SCOPED_TRACE(shown);
        // Taken before the part is won, because HouseSafe then moves on to the next part's house.
        Tarnwick::Game::House::HouseControl* reached = control->HouseSafe();
        const float from = camera->position().y;
        LayRope(route[part]);
        Hold();
        // The wait also ends when the level stops, so a loss is reported at once by the state
        // check below instead of running through all 30 seconds.
        ASSERT_TRUE(harness.StepUntil(
            [&] { return control->State() != GameState::Run || control->ProccessText() == shown; }, 60 * 30));
        LetGo();
        ASSERT_EQ(control->State(), GameState::Run) << "the part is won and the next begins";
        EXPECT_EQ(control->HouseFire(), reached) << "the safe house just reached burns next";
        // One second of frames lets the camera finish its climb before its position is compared.
        harness.Step(60);
        const engine::Vec3 at = camera->position();
        // 0.75 above the midpoint of the new part's houses.
        EXPECT_NEAR(at.y,
                    (control->HouseFire()->transform()->position().y +
                     control->HouseSafe()->transform()->position().y) *
                            0.5f +
                        0.75f,
                    1e-4f);
        EXPECT_GT(at.y, from + 1.0f) << "the view climbs";
        EXPECT_FLOAT_EQ(at.x, 0.0f);
        EXPECT_FLOAT_EQ(at.z, depth);
        if (auto* background = KTool::Background::BackgroundControl::Instance()) {
            EXPECT_NEAR(background->Position().y, at.y, 1e-4f) << "the sky climbs with the view";
        }
        EXPECT_EQ(rope->StartPoint(), control->HouseFire()->GetRopeNeo()->Position())
            << "the rope starts again from the house just reached";
    }

    // The last part: its winning rope gets a thorn laid across its middle.
    LayRope(route[2]);
    auto thorn = engine::Resources::Load<engine::Prefab>("prefabs/danger/DangerThorn");
    ASSERT_NE(thorn, nullptr);
    // The thorn is added only after the rope has landed, so it cannot disturb the drag and meets
    // the people alone.
    engine::GameObject* hazard = engine::Instantiate(thorn);
    const float length = rope->RopeDistance();
    // Two points on either side of the middle give both the spot and the slope of the rope. On a
    // rope of length 4 they lie 1.8 and 2.2 along it, and the thorn goes halfway between them.
    const Vec2 a = rope->Item_PointOfRope(length * 0.45f), b = rope->Item_PointOfRope(length * 0.55f);
    hazard->transform()->SetPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0.0f});
    // Converts the slope from radians to degrees and adds a quarter turn to set the thorn across
    // the rope. A level rope has slope 0 and so gives 90 degrees.
    hazard->transform()->SetLocalRotation(90.0f + std::atan2(b.y - a.y, b.x - a.x) * 180.0f / 3.14159265f);
    const engine::Vec3 before = camera->position();
    // Read while the level still runs, for use in the check after the loss.
    const int need = control->HumanNeedHelp();
    Hold();
    ASSERT_TRUE(harness.StepUntil([&] { return control->State() != GameState::Run; }, 60 * 30));
    LetGo();
    Tarnwick::Game::Human::HumanManager* people = control->GetHumanManager();
    // More deaths than can be spared means that fewer are alive than needed. With 10 people and a
    // need of 8, that takes at least 3 deaths.
    EXPECT_GT(people->HumanDie(), people->HumanCount() - need) << "too few left alive for the last part";
    EXPECT_EQ(control->GetPassLevelStatus(), VantorNetWork::PassLevelStatus::Fail);
    EXPECT_EQ(control->ProccessText(), "2/3");
    EXPECT_EQ(camera->position(), before) << "a loss leaves the view where it is";
    // The stored index was 6 on opening, and a win would have raised it to 7.
    EXPECT_EQ(Tarnwick::Data::GameData::Instance()->GameHardest().LevelCurrent(), 6) << "nothing recorded";
}

} // namespace
