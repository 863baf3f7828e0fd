/*
 * Checks the rescue vehicles loaded from their prefabs: names, animation order, drawing layer,
 * flight path and engine sound. A vehicle first waits out a door phase and then flies toward a far
 * corner on the side it faces, and MoveStop puts it at the target at once. Most timing tests swap
 * in a figure with known durations and count frames of 1/64 s. Sounds stands in for the sound
 * manager where a test needs to follow the engine's sound item.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Json.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/house/HouseSafeSpaceShuttle.h"
#include "game/house/HouseSafeUFO.h"
#include "tool/sound/SoundItem.h"
#include "tool/sound/SoundManager.h"

using namespace Tarnwick::Game::House;

namespace {

/// A figure whose door opens in 1.2 s and whose open idle lasts 0.8 s.
std::shared_ptr<engine::anim::SkeletonData> TimedFigure() {
    // The opening and the open idle add up to 2 s. With the extra second that TimeOpenDoorAnim
    // adds, the door phase lasts 3 s, or 192 frames of 1/64 s.
    static const char* text = R"({
      "name": "Box", "bones": [ { "name": "root" } ],
      "animations": { "idle": { "duration": 2 }, "open_door": { "duration": 1.2 },
                      "idle_open_door": { "duration": 0.8 }, "fly": { "duration": 0.5 } } })";
    std::string error;
    auto data = engine::anim::SkeletonData::FromJson(engine::Json::parse(text), "Box.json", &error);
    EXPECT_TRUE(data) << error;
    return data;
}

/// Hands out one looping-capable item and remembers it.
class Sounds : public KTool::Sound::SoundManager {
public:
    KTool::Sound::SoundItem* item = nullptr;
    int plays = 0;
    // Makes a new item for each call and remembers the latest one, so a test can check the item
    // that the vehicle holds. The clip, the volume and the callback are ignored.
    KTool::Sound::SoundItem* PlaySound(const std::shared_ptr<engine::AudioClip>&, float,
                                       std::function<void()>) override {
        ++plays;
        auto* g = engine::CreateGameObject("Item");
        g->AddComponent<engine::AudioSource>();
        item = g->AddComponent<KTool::Sound::SoundItem>();
        return item;
    }
};

class Vehicles : public ::testing::Test {
protected:
    void SetUp() override {
        // Chooses an audio driver that needs no sound device. The final 0 keeps a value already
        // set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Time::Reset();
    }
    HouseSafe* Vehicle(const std::string& prefab, engine::Vec2 at, bool mirrored) {
        std::string error;
        auto p = engine::Resources::Load<engine::Prefab>(prefab, &error);
        EXPECT_TRUE(p) << error;
        auto* v = engine::Instantiate(p->root())->GetComponent<HouseSafe>();
        v->SetPosition(at);
        // A negative x scale mirrors the figure, which the vehicle reports through FlipX. Position
        // and scale are set before Init, as a placed vehicle would have them.
        if (mirrored) v->SkeAnim()->transform()->SetLocalScale({-1, 1, 1});
        v->Init();
        return v;
    }
    // 1/64 is an exact binary fraction, so adding up frames brings no rounding error and the tests
    // can name the exact frame of a change.
    void Frames(int n, float dt = 1.0f / 64) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    engine::World world;
};

TEST_F(Vehicles, NamesAndTheDoorPhase) {
    HouseSafe* ufo = Vehicle("prefabs/HouseSafeUFO", {}, false);
    HouseSafe* shuttle = Vehicle("prefabs/HouseSafeSpaceShuttle", {}, false);
    EXPECT_EQ(ufo->HouseName(), "HouseSafe UFO");
    EXPECT_EQ(shuttle->HouseName(), "HouseSafe SpaceShuttle");
    for (HouseSafe* v : {ufo, shuttle}) {
        const float open = v->SkeAnim()->AnimationDuration("open_door");
        const float idle = v->SkeAnim()->AnimationDuration("idle_open_door");
        EXPECT_GT(open, 0.0f);
        // The door phase is the opening, one round of the open idle and a fixed second.
        EXPECT_FLOAT_EQ(v->TimeOpenDoorAnim(), open + idle + 1.0f);
    }
    EXPECT_FLOAT_EQ(shuttle->SkeAnim()->AnimationDuration("open_door"), 0.6f);
    ufo->SkeAnim()->SetSkeletonData(TimedFigure());
    // 1.2 + 0.8 + 1 = 3, which also shows that the durations are read from the current figure and
    // not stored at Init.
    EXPECT_FLOAT_EQ(ufo->TimeOpenDoorAnim(), 3.0f);
}

TEST_F(Vehicles, TracksIdleThenOpenThenOpenIdleThenFly) {
    HouseSafe* v = Vehicle("prefabs/HouseSafeSpaceShuttle", {}, false);
    v->SkeAnim()->SetSkeletonData(TimedFigure());
    // The figure has just been replaced, so Init runs again to start the idle on the new one. The
    // animation state is fetched after that.
    v->Init();
    auto* state = v->SkeAnim()->animationState();
    EXPECT_EQ(state->GetCurrent(0)->name(), "idle");
    EXPECT_TRUE(state->GetCurrent(0)->loop());
    EXPECT_EQ(v->MeshRenderer()->sortingLayerName(), "House");

    v->SetAnim_OpenDoor();
    EXPECT_EQ(state->GetCurrent(0)->name(), "open_door");
    EXPECT_FALSE(state->GetCurrent(0)->loop());
    // The open idle is already queued behind the opening, so no further call is needed when the
    // door is fully open.
    ASSERT_TRUE(state->GetCurrent(0)->next());
    EXPECT_EQ(state->GetCurrent(0)->next()->name(), "idle_open_door");
    // 1.2 s is 76.8 frames of 1/64 s: still opening after 76, open idle after 77.
    Frames(76);
    EXPECT_EQ(state->GetCurrent(0)->name(), "open_door");
    Frames(1);
    ASSERT_EQ(state->GetCurrent(0)->name(), "idle_open_door");
    EXPECT_TRUE(state->GetCurrent(0)->loop());
    // The time past the end of the opening carries over: 77/64 is 1.203125, so the idle begins at
    // about 0.003 s and not at zero.
    EXPECT_NEAR(state->GetCurrent(0)->trackTime(), 77.0f / 64 - 1.2f, 1e-4f) << "started right at the end";

    v->SetAnim_Go();
    EXPECT_EQ(state->GetCurrent(0)->name(), "fly");
    EXPECT_TRUE(state->GetCurrent(0)->loop());
    // In flight the vehicle is drawn on the Effect layer. SetAnim_Idle has to bring it back to
    // House, or it would stay there when used again.
    EXPECT_EQ(v->MeshRenderer()->sortingLayerName(), "Effect");
    v->SetAnim_Idle();
    EXPECT_EQ(v->MeshRenderer()->sortingLayerName(), "House");
}

TEST_F(Vehicles, FliesOffTowardTheCornerItFaces) {
    struct Case {
        const char* prefab;
        bool mirrored;
        // The target is 1000 units out on the side the vehicle faces and has a height of 1000 in
        // all the cases.
        float targetX;
    } cases[] = {{"prefabs/HouseSafeUFO", false, 1000},
                 {"prefabs/HouseSafeUFO", true, -1000},
                 {"prefabs/HouseSafeSpaceShuttle", false, 1000},
                 {"prefabs/HouseSafeSpaceShuttle", true, -1000}};
    for (const Case& c : cases) {
        HouseSafe* v = Vehicle(c.prefab, {1, -2}, c.mirrored);
        v->SkeAnim()->SetSkeletonData(TimedFigure());
        EXPECT_EQ(v->FlipX(), c.mirrored);
        EXPECT_EQ(engine::Vec2(v->TagetPosition()), engine::Vec2(c.targetX, 1000));
        v->MoveTo();
        // One frame short of the 192 of the door phase, so the vehicle must not have moved at all.
        Frames(3 * 64 - 1);
        EXPECT_EQ(engine::Vec2(v->Position()), engine::Vec2(1, -2)) << "waits out the door phase";
        Frames(1 + 64);
        const engine::Vec2 moved = engine::Vec2(v->Position()) - engine::Vec2(1, -2);
        // One second of flight covers 5 units. The tolerance is one step, 5/64 or about 0.08,
        // since the flight may already step in the frame that ends the door phase.
        EXPECT_NEAR(moved.magnitude(), 5.0f, 5.0f / 64 + 1e-3f) << "5 units a second";
        EXPECT_GT(moved.y, 0.0f);
        EXPECT_EQ(moved.x > 0, !c.mirrored);
        // From (1,-2) the target is 1002 up and 999 or 1001 across. One ratio serves both sides,
        // because after one second the difference is below 0.01.
        EXPECT_NEAR(std::fabs(moved.x), moved.y * 1001.0f / 1002.0f, 0.05f) << "straight at the target";
        v->MoveStop();
        EXPECT_EQ(engine::Vec2(v->Position()), engine::Vec2(c.targetX, 1000));
        // Two more frames show that no step of the flight is still running after the stop.
        Frames(2);
        EXPECT_EQ(engine::Vec2(v->Position()), engine::Vec2(c.targetX, 1000)) << "and stays there";
    }
}

TEST_F(Vehicles, TheEngineLoopsThroughTheDoorPhaseAndStopsTwoAndAHalfSecondsIntoTheFlight) {
    auto* sounds = world.CreateGameObject("Sound")->AddComponent<Sounds>();
    HouseSafe* v = Vehicle("prefabs/HouseSafeSpaceShuttle", {}, false);
    v->SkeAnim()->SetSkeletonData(TimedFigure());
    ASSERT_TRUE(v->ClipMove());
    v->MoveTo();
    ASSERT_EQ(sounds->plays, 1);
    ASSERT_EQ(v->GetSoundItem(), sounds->item);
    EXPECT_TRUE(sounds->item->IsLoop());
    Frames(3 * 64);
    EXPECT_EQ(v->GetSoundItem(), sounds->item) << "still humming as it lifts off";
    // The flight's first step comes at the end of the frame the door phase ends in.
    Frames(160 - 2);
    EXPECT_EQ(v->GetSoundItem(), sounds->item);
    Frames(1);
    EXPECT_EQ(v->GetSoundItem(), nullptr) << "silent 2.5 s into the flight";
    EXPECT_TRUE(sounds->item->IsComplete());
}

TEST_F(Vehicles, WithoutASoundManagerItFliesSilently) {
    HouseSafe* v = Vehicle("prefabs/HouseSafeUFO", {}, false);
    v->MoveTo();
    EXPECT_EQ(v->GetSoundItem(), nullptr);
    // This uses the prefab's own durations, so the frame count is worked out from them, plus one
    // second of flight. At 5 units a second that is about 5 units, and the limit of 4 leaves room
    // for the rounded frame count.
    Frames(static_cast<int>(v->TimeOpenDoorAnim() * 64) + 64);
    EXPECT_GT(engine::Vec2(v->Position()).magnitude(), 4.0f) << "on its way";
    v->MoveStop();
    EXPECT_EQ(v->GetSoundItem(), nullptr);
}

TEST_F(Vehicles, StoppingDuringTheDoorPhaseJumpsToTheTarget) {
    auto* sounds = world.CreateGameObject("Sound")->AddComponent<Sounds>();
    HouseSafe* v = Vehicle("prefabs/HouseSafeUFO", {0, -3}, true);
    v->MoveTo();
    // Half a second is well inside the door phase, which lasts more than one second whatever the
    // figure.
    Frames(32);
    v->MoveStop();
    EXPECT_EQ(engine::Vec2(v->Position()), engine::Vec2(-1000, 1000));
    EXPECT_EQ(v->GetSoundItem(), nullptr);
    EXPECT_TRUE(sounds->item->IsComplete());
    // Four more seconds pass to show that the flight cancelled during the door phase does not
    // begin later and move the vehicle.
    Frames(4 * 64);
    EXPECT_EQ(engine::Vec2(v->Position()), engine::Vec2(-1000, 1000));
}

} // namespace
