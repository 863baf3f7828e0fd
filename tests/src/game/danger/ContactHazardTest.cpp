// Thorns, toxic pools, saws, lances and punches: who they kill, and how they move.
#include "HazardFixture.h"

#include "engine/render/Sprite.h"
#include "game/danger/DangerChainsaw.h"
#include "game/danger/DangerLance.h"
#include "game/danger/DangerPunch.h"
#include "game/danger/DangerThorn.h"
#include "game/danger/DangerToxic.h"
#include "game/house/GroundSquare.h"

using namespace Tarnwick::Game::Danger;
using engine::Vec2;

namespace hazardtest {
namespace {

// Fifty frames make one second, and a speed of 5 units a second gives 0.1 units a frame; the frame
// counts below follow from these two figures.
constexpr float step = 0.02f; // one physics step a frame

/// Counts the kills it is told about.
class CountingThorn : public DangerThorn {
public:
    // Replaces the base handler without calling it, so the count is the only effect of a hit here.
    void OnHit_Human() override { ++hits; }
    int hits = 0;
};

// One kind of hazard. The add member is a plain function pointer, which is why the lambdas below
// capture nothing and spell out the base pointer as their return type.
struct ContactCase {
    const char* what;
    DangerObject* (*add)(engine::GameObject*);
    bool trigger;
};

class ContactHazards : public HazardTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactHazards, WaitingPeopleSurviveInsideAndSlidingPeopleDieOnTheFirstStep) {
    Control();
    auto* hazard = Object("Hazard", {0, 0}, "Danger");
    auto* box = hazard->AddComponent<engine::BoxCollider2D>();
    box->SetSize({2, 1});
    // Set per kind, so the same expectations are checked against both a solid and a trigger
    // collider.
    box->SetIsTrigger(GetParam().trigger);
    DangerObject* danger = GetParam().add(hazard);
    ASSERT_TRUE(danger->IsEnable()) << "deadly from construction";

    // The hazard covers x from -1 to 1 and the three people stand at -0.5, 0 and 0.5, all well
    // inside it. Only their state and ground differ, so position can't explain who survives.
    TestHuman* waiting = Person({-0.5f, 0}, false);
    TestHuman* sliding = Person({0.5f, 0}, true);
    // On the rope but still standing on a ground: not touched either.
    auto* platform = Object("Roof", {0, -0.6f}, "Ground");
    // The roof's upper edge is at -0.6 + 0.1 = -0.5, level with the lower edge of the hazard, so
    // someone standing on it is still inside the hazard.
    platform->AddComponent<engine::BoxCollider2D>()->SetSize({1, 0.2f});
    auto* ground = platform->AddComponent<GroundSquare>();
    TestHuman* standing = Person({0, 0}, true);
    standing->SetGroundTop(ground, false);
    ASSERT_EQ(standing->GetGround(), ground);

    // A single frame has to be enough for the kill; the 50 frames further down add a second of
    // contact for the person who must survive.
    Frames(1, step);
    EXPECT_TRUE(Dead(sliding)) << GetParam().what;
    EXPECT_FALSE(Dead(waiting)) << GetParam().what;
    EXPECT_FALSE(Dead(standing)) << GetParam().what;
    Frames(50, step);
    EXPECT_FALSE(Dead(waiting)) << GetParam().what;
    EXPECT_TRUE(danger->IsEnable()) << "contact hazards stay deadly";
}

// The last argument turns what into the test's name suffix, so each value must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ContactHazards,
    ::testing::Values(
        ContactCase{"thorn",
                    [](engine::GameObject* g) -> DangerObject* { return g->AddComponent<DangerThorn>(); },
                    false},
        ContactCase{"toxic",
                    [](engine::GameObject* g) -> DangerObject* { return g->AddComponent<DangerToxic>(); },
                    true},
        ContactCase{"chainsaw",
                    [](engine::GameObject* g) -> DangerObject* { return g->AddComponent<DangerChainsaw>(); },
                    true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(HazardTest, AContactHazardKillsAnyNumberAndHearsEachKill) {
    Control();
    auto* hazard = Object("Thorn", {0, 0}, "Danger");
    hazard->AddComponent<engine::BoxCollider2D>()->SetSize({3, 1});
    auto* thorn = hazard->AddComponent<CountingThorn>();
    TestHuman* a = Person({-1, 0}, true);
    TestHuman* b = Person({1, 0}, true);
    // More frames than a kill needs: the count of 2 below also shows that a dead person still
    // lying in the hazard is not reported again.
    Frames(3, step);
    EXPECT_TRUE(Dead(a));
    EXPECT_TRUE(Dead(b));
    EXPECT_EQ(thorn->hits, 2) << "one call per person killed";
    // No renderer was added to this object, so null is the expected answer, while the collider is
    // the one on the hazard itself.
    EXPECT_EQ(thorn->Render(), nullptr);
    EXPECT_EQ(thorn->Collider(), hazard->GetComponent<engine::BoxCollider2D>());
}

TEST_F(HazardTest, ADisabledHazardKillsNobody) {
    Control();
    auto* hazard = Object("Thorn", {0, 0}, "Danger");
    hazard->AddComponent<engine::BoxCollider2D>();
    // Hazards are enabled from construction, so the switch has to be turned off after adding one.
    // The person is at the hazard's very centre, which leaves the switch as the reason for
    // surviving.
    hazard->AddComponent<DangerThorn>()->SetIsEnable(false);
    TestHuman* sliding = Person({0, 0}, true);
    Frames(5, step);
    EXPECT_FALSE(Dead(sliding));
}

TEST_F(HazardTest, AChainsawSpinsWhileTheLevelRunsOrHasEnded) {
    struct Case {
        const char* what;
        bool controller;
        GameState state;
        float rotation;
        // 50 frames of 0.02 s make one second, so the angle equals the speed in degrees per
        // second: 90 gives 90 and -120 gives -120. Without a controller, or while paused, it stays
        // 0.
        float expected; // degrees after one second
    } cases[] = {
        {"running", true, GameState::Run, 90, 90},       {"other way", true, GameState::Run, -120, -120},
        {"ended", true, GameState::End, 90, 90},         {"paused", true, GameState::Pause, 90, 0},
        {"no controller", false, GameState::Run, 90, 0},
    };
    for (const Case& c : cases) {
        // Each case gets its own world and a fresh clock, so the controller of an earlier case
        // can't turn the saw in the case that must have none.
        engine::World w;
        engine::Time::Reset();
        if (c.controller) w.CreateGameObject("Control")->AddComponent<StubControl>()->Set(c.state);
        auto* saw = w.CreateGameObject("Saw")->AddComponent<DangerChainsaw>();
        saw->rotation = c.rotation;
        for (int i = 0; i < 50; ++i) w.Frame(step);
        EXPECT_NEAR(saw->transform()->localRotation(), c.expected, 0.01f) << c.what;
    }
}

// --- Lance ------------------------------------------------------------------

class Lances : public HazardTest {
protected:
    // Builds a lance whose tip box starts at its own origin. The object is inactive while the
    // lance is added and filled in, so the fields are set before it wakes. A startTimeDelay of 0
    // leads to a full rest first; the tests pass 0.01, less than one frame, to get an early
    // thrust.
    DangerLance* MakeLance(Vec2 at, float startTimeDelay = 0) {
        auto* g = Object("Lance", at, "Danger");
        g->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.4f, 0.2f});
        // Half the box width, so the box spans 0 to 0.4 at rest and its front is at Distance() +
        // 0.4 during a thrust.
        box->SetOffset({0.2f, 0});
        auto* stick = Object("Stick", at, "Danger", g->transform())->AddComponent<engine::SpriteRenderer>();
        stick->SetDrawMode(engine::SpriteDrawMode::Sliced);
        // The width of 0.1 is the stick's length at rest, to which the travelled distance is
        // added; the height must not change.
        stick->SetSize({0.1f, 0.08f});
        auto* tip = Object("Tip", at, "Danger", g->transform())->AddComponent<engine::SpriteRenderer>();
        g->SetActive(false);
        auto* lance = g->AddComponent<DangerLance>();
        lance->renderLande_stick = stick;
        lance->renderLande_arch = tip;
        lance->barrierLayers = {"Barrier", "Block"};
        lance->maxDistance = 3;
        lance->startTimeDelay = startTimeDelay;
        g->SetActive(true);
        return lance;
    }
    // At a distance of 1.5 the box centre is expected at 0.2 + 1.5 = 1.7 and the stick is 1.6
    // long. The box moves with the tip and does not stretch, so the part behind it isn't covered.
    static void ExpectColliderAtTip(DangerLance* lance) {
        auto* box = lance->GetComponent<engine::BoxCollider2D>();
        EXPECT_NEAR(box->offset().x, box->size().x * 0.5f + lance->Distance(), 1e-5f);
        EXPECT_NEAR(lance->renderLande_stick->size().x, lance->Distance() + 0.1f, 1e-5f);
        EXPECT_NEAR(lance->renderLande_stick->size().y, 0.08f, 1e-6f) << "height untouched";
    }
};

TEST_F(Lances, RestsThrustsHoldsAndPullsBack) {
    Control();
    DangerLance* lance = MakeLance({0, 0});
    Frames(1, step);
    EXPECT_FALSE(lance->IsActive());
    EXPECT_NEAR(lance->DelayTime(), 1.0f, 1e-6f) << "found at 0, starts a full rest";
    // FramesTo gives limit + 1 when the condition never holds, here 101, so a lance that never
    // starts fails this check too.
    EXPECT_NEAR(FramesTo([&] { return lance->IsActive(); }, 100, step), 50, 1) << "1 s of rest";
    EXPECT_EQ(lance->Distance(), 0.0f);
    Frames(15, step); // 0.3 s at 5 u/s
    EXPECT_NEAR(lance->Distance(), 1.5f, 0.11f);
    ExpectColliderAtTip(lance);
    // A positive DelayHideTime marks the start of the hold. 15 frames brought the lance to 1.5,
    // and the other 1.5 takes 15 more.
    EXPECT_NEAR(FramesTo([&] { return lance->DelayHideTime() > 0; }, 100, step), 15, 1);
    // Compared exactly: the last step must end on maxDistance and not overshoot it.
    EXPECT_EQ(lance->Distance(), 3.0f);
    // IsActive covers the thrust and the hold. It drops when the hold ends, with the lance still
    // fully out, so the way back is already inactive.
    EXPECT_NEAR(FramesTo([&] { return !lance->IsActive(); }, 100, step), 25, 1) << "0.5 s hold";
    EXPECT_EQ(lance->Distance(), 3.0f);
    // Three units at 0.1 a frame take 30 frames, the same speed as on the way out.
    EXPECT_NEAR(FramesTo([&] { return lance->Distance() == 0; }, 100, step), 30, 1);
    EXPECT_NEAR(lance->DelayTime(), 1.0f, 1e-6f) << "resting again";
    ExpectColliderAtTip(lance);
}

TEST_F(Lances, ABarrierStopsTheThrustWhereItIsForTheHoldThenItRetracts) {
    Control();
    // The barrier's near face is at 1.6 - 0.1 = 1.5. The front of the box is at d + 0.4, so they
    // meet at d = 1.1, and the limits below leave about a frame or two of travel around that.
    Barrier({1.6f, 0}, {0.2f, 2});
    DangerLance* lance = MakeLance({0, 0}, 0.01f);
    ASSERT_TRUE(FramesUntil([&] { return lance->DelayHideTime() > 0; }, 100, step));
    const float stopped = lance->Distance();
    EXPECT_GT(stopped, 0.9f);
    EXPECT_LT(stopped, 1.2f) << "the collider's front (d + 0.4) reached the barrier at 1.5";
    EXPECT_TRUE(lance->IsActive());
    Frames(10, step);
    EXPECT_EQ(lance->Distance(), stopped) << "holds";
    ExpectColliderAtTip(lance);
    // The 10 frames above belong to the same hold: 10 + 15 = 25 frames, or 0.5 s.
    EXPECT_NEAR(FramesTo([&] { return !lance->IsActive(); }, 100, step), 15, 1) << "for 0.5 s in all";
    EXPECT_EQ(lance->Distance(), stopped);
    Frames(1, step);
    EXPECT_LT(lance->Distance(), stopped) << "retracting";
    ExpectColliderAtTip(lance);
}

TEST_F(Lances, TheTipColliderKillsWhereTheTipIs) {
    Control();
    DangerLance* lance = MakeLance({0, 0}, 0.01f);
    // The person's near edge is at 2.5 - 0.15 = 2.35, which the front of the box reaches at a
    // distance of about 1.95. At just over 1.0 the front is still near 1.4.
    TestHuman* far = Person({2.5f, 0}, true);
    // Reaches only to x = -0.45, behind the box, which starts at 0 and moves away.
    TestHuman* base = Person({-0.6f, 0}, true);
    ASSERT_TRUE(FramesUntil([&] { return lance->Distance() > 1.0f; }, 100, step));
    EXPECT_FALSE(Dead(far)) << "tip not there yet";
    ASSERT_TRUE(FramesUntil([&] { return Dead(far); }, 30, step));
    EXPECT_GT(lance->Distance(), 2.0f);
    EXPECT_FALSE(Dead(base));
}

TEST_F(Lances, NothingMovesWhilePausedOrWithoutAController) {
    StubControl* c = Control(GameState::Pause);
    DangerLance* lance = MakeLance({0, 0}, 0.01f);
    // Two seconds against a start delay of 0.01: if the rest ran on during a pause, the lance
    // would be out by now.
    Frames(100, step);
    EXPECT_EQ(lance->Distance(), 0.0f);
    EXPECT_FALSE(lance->IsActive());
    c->Set(GameState::End);
    Frames(10, step);
    EXPECT_TRUE(lance->IsActive()) << "keeps going after the level ended";
    EXPECT_GT(lance->Distance(), 0.0f);
    engine::Destroy(c->gameObject());
    // One frame passes before the distance is read, so the controller's removal has taken effect
    // and d is the value to hold.
    Frames(1, step);
    const float d = lance->Distance();
    Frames(10, step);
    EXPECT_EQ(lance->Distance(), d);
}

TEST_F(Lances, ZeroRestAndZeroHoldKeepTheLanceCycling) {
    Control();
    DangerLance* lance = MakeLance({0, 0});
    // Changed after the lance woke up, so these values must be read while it runs. With no rest or
    // hold a cycle is about 10 frames out and 10 back, and 200 frames leave ample room for four
    // returns.
    lance->timeDelay = 0;
    lance->delayHide = 0;
    lance->maxDistance = 1;
    float most = 0;
    int returns = 0;
    float last = 0;
    for (int i = 0; i < 200; ++i) {
        Frames(1, step);
        most = std::max(most, lance->Distance());
        // Counts only the change from out to fully back, so further frames at 0 add nothing.
        if (last > 0 && lance->Distance() == 0) ++returns;
        last = lance->Distance();
    }
    EXPECT_NEAR(most, 1.0f, 1e-4f);
    EXPECT_GE(returns, 4) << "out and back, again and again";
}

// --- Punch ------------------------------------------------------------------

class Punches : public HazardTest {
protected:
    // Builds a punch from a trigger box, a fist and an arm. The box gets no size here, because the
    // punch is expected to fit it to the fist. As with the lance, the object is inactive until the
    // fields are set.
    DangerPunch* MakePunch(Vec2 at, float rotation, bool barrierPunch, float startTimeDelay = 0) {
        auto* g = Object("Punch", at, "Danger");
        g->transform()->SetRotation(rotation);
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        auto* fist = Object("Fist", at, "Danger", g->transform())->AddComponent<engine::SpriteRenderer>();
        fist->SetSprite(engine::Sprite::White());
        fist->transform()->SetLocalScale({0.3f, 0.4f, 1});
        auto* arm = Object("Arm", at, "Danger", g->transform())->AddComponent<engine::SpriteRenderer>();
        arm->SetDrawMode(engine::SpriteDrawMode::Sliced);
        // Starts with no length: the punch sets the width as it extends and must leave the 0.1
        // height alone.
        arm->SetSize({0.0f, 0.1f});
        g->SetActive(false);
        auto* punch = g->AddComponent<DangerPunch>();
        punch->spritePunch = fist;
        punch->spriteRope = arm;
        punch->barrierPunch = barrierPunch;
        punch->barrierLayers = {"Danger", "Barrier"};
        punch->maxDistance = 3;
        punch->startTimeDelay = startTimeDelay;
        g->SetActive(true);
        return punch;
    }
    // The fist is 0.3 wide, so its centre is at 0.15 + d. The arm runs from the origin to that
    // centre and is itself centred halfway: at d = 1.5 the fist is at 1.65 and the arm is 1.65
    // long, centred at 0.825. The collider follows the fist.
    static void ExpectGeometry(DangerPunch* punch) {
        const float d = punch->Distance();
        auto* fist = punch->spritePunch->transform();
        EXPECT_NEAR(fist->localPosition().x, 0.15f + d, 1e-5f);
        EXPECT_EQ(fist->localPosition().y, 0.0f);
        EXPECT_NEAR(punch->spriteRope->transform()->localPosition().x, (0.15f + d) * 0.5f, 1e-5f);
        EXPECT_NEAR(punch->spriteRope->size().x, 0.15f + d, 1e-5f);
        EXPECT_NEAR(punch->spriteRope->size().y, 0.1f, 1e-6f);
        auto* box = punch->GetComponent<engine::BoxCollider2D>();
        EXPECT_NEAR(box->size().x, 0.3f, 1e-5f);
        EXPECT_NEAR(box->size().y, 0.4f, 1e-5f);
        EXPECT_NEAR(box->offset().x, 0.15f + d, 1e-5f);
    }
};

TEST_F(Punches, StartsAtOnceWhenItsStartDelayCoversTheRest) {
    struct Case {
        float startTimeDelay;
        // The start delay counts as rest already served. Against the 1 s rest, 1.0 and 5.0 cover
        // it and punch on waking, while 0.99 falls short and the fist is still at 0 after one
        // frame.
        bool punchingAtStart;
    } cases[] = {{1.0f, true}, {5.0f, true}, {0.99f, false}, {0.0f, false}};
    for (const Case& c : cases) {
        engine::World w;
        engine::Time::Reset();
        auto* g = w.CreateGameObject("Punch");
        g->SetActive(false);
        // Has no fist, arm or collider, so the punch must also wake and run with those left out.
        auto* punch = g->AddComponent<DangerPunch>();
        punch->startTimeDelay = c.startTimeDelay;
        g->SetActive(true);
        EXPECT_EQ(punch->IsAction(), c.punchingAtStart) << c.startTimeDelay;
        EXPECT_LE(punch->DelayTime(), punch->timeDelay) << "start delay clamped into the rest";
        w.Frame(step);
        EXPECT_EQ(punch->Distance() > 0, c.punchingAtStart) << c.startTimeDelay;
    }
}

TEST_F(Punches, AuthoringLimits) {
    auto* g = world.CreateGameObject("Punch");
    g->SetActive(false);
    auto* punch = g->AddComponent<DangerPunch>();
    punch->velocity = -2;
    punch->timeDelay = -1;
    punch->maxDistance = -3;
    // Limited by the rest, which itself goes from -1 to 0, so the 4 ends at 0 as well. The limits
    // are applied on waking, before any frame runs.
    punch->startTimeDelay = 4;
    g->SetActive(true);
    EXPECT_EQ(punch->velocity, 0.0f);
    EXPECT_EQ(punch->timeDelay, 0.0f);
    EXPECT_EQ(punch->maxDistance, 0.0f);
    EXPECT_EQ(punch->startTimeDelay, 0.0f);
}

TEST_F(Punches, PunchesOutAndBackWithTheFistArmAndColliderLaidOut) {
    DangerPunch* punch = MakePunch({0, 0}, 0, true, 1.0f);
    // Checked before the first frame: the parts must be laid out on waking, not only once the
    // punch moves.
    ExpectGeometry(punch);
    Frames(15, step);
    EXPECT_NEAR(punch->Distance(), 1.5f, 1e-4f) << "5 u/s";
    ExpectGeometry(punch);
    // IsAction drops at full extension, unlike the lance, which stays active through its hold.
    EXPECT_NEAR(FramesTo([&] { return !punch->IsAction(); }, 100, step), 15, 1) << "turns at full extension";
    EXPECT_EQ(punch->Distance(), 3.0f);
    ExpectGeometry(punch);
    Frames(10, step);
    // Ten frames back from 3.0 give 2.0; the margin is just over one frame's travel of 0.1.
    EXPECT_NEAR(punch->Distance(), 2.0f, 0.11f) << "no hold: straight back";
    ExpectGeometry(punch);
    EXPECT_NEAR(FramesTo([&] { return punch->Distance() == 0; }, 100, step), 20, 1);
    // The rest counts up from 0 towards timeDelay, where the lance counts its rest down.
    EXPECT_EQ(punch->DelayTime(), 0.0f);
    EXPECT_NEAR(FramesTo([&] { return punch->IsAction(); }, 100, step), 50, 1) << "after a full rest";
}

TEST_F(Punches, PunchesPassEachOtherOrStopEachOther) {
    // With barrierPunch true the punches go through each other; with false each one turns the
    // other back.
    for (bool barrierPunch : {true, false}) {
        engine::World w;
        engine::Time::Reset();
        auto make = [&](const char* name, Vec2 at, float rotation) {
            auto* g = w.CreateGameObject(name);
            g->SetLayer(engine::Layers::NameToLayer("Danger"));
            g->transform()->SetPosition(at);
            g->transform()->SetRotation(rotation);
            g->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
            auto* fist = w.CreateGameObject("Fist", g->transform())->AddComponent<engine::SpriteRenderer>();
            fist->SetSprite(engine::Sprite::White());
            fist->transform()->SetLocalScale({0.3f, 0.3f, 1});
            g->SetActive(false);
            auto* p = g->AddComponent<DangerPunch>();
            p->spritePunch = fist;
            p->barrierPunch = barrierPunch;
            p->barrierLayers = {"Danger"};
            p->maxDistance = 3;
            p->startTimeDelay = 1;
            g->SetActive(true);
            return p;
        };
        DangerPunch* left = make("Left", {-2, 0}, 0);
        // Turned by 180 degrees, so its own +x points left and the two fists head for each other.
        DangerPunch* right = make("Right", {2, 0}, 180);
        float mostLeft = 0, mostRight = 0;
        // Full reach takes 30 frames, so 40 show either outcome. Each fist's front is at d + 0.3
        // and the origins are 4 apart, so they meet when 2d + 0.6 = 4, at d = 1.7; this lies
        // between the limits of 1.4 and 2.0.
        for (int i = 0; i < 40; ++i) {
            w.Frame(step);
            mostLeft = std::max(mostLeft, left->Distance());
            mostRight = std::max(mostRight, right->Distance());
        }
        if (barrierPunch) {
            EXPECT_NEAR(mostLeft, 3.0f, 1e-4f) << "passes through";
            EXPECT_NEAR(mostRight, 3.0f, 1e-4f);
        } else {
            EXPECT_LT(mostLeft, 2.0f) << "turned back on meeting the other";
            EXPECT_LT(mostRight, 2.0f);
            EXPECT_GT(mostLeft, 1.4f);
        }
    }
}

TEST_F(Punches, ABarrierTurnsThePunchBackAtOnce) {
    // The near face is at 1.4 and the fist's front at d + 0.3, so contact comes at d = 1.1.
    Barrier({1.5f, 0}, {0.2f, 2});
    DangerPunch* punch = MakePunch({0, 0}, 0, true, 1.0f);
    float most = 0;
    bool turned = false;
    for (int i = 0; i < 40 && !turned; ++i) {
        float before = punch->Distance();
        Frames(1, step);
        most = std::max(most, punch->Distance());
        // Would also become true after a turn at the full 3 units, so the upper limit on most is
        // what shows that the barrier did it.
        turned = punch->Distance() < before;
    }
    EXPECT_TRUE(turned);
    EXPECT_LT(most, 1.5f);
    EXPECT_GT(most, 1.0f);
}

TEST_F(Punches, MovesWithoutAControllerButNotWhileTheClockIsStopped) {
    DangerPunch* punch = MakePunch({0, 0}, 0, true, 1.0f);
    engine::Time::SetTimeScale(0);
    Frames(20, step);
    // The start delay already covers the rest, so only the stopped clock keeps the fist at 0.
    EXPECT_EQ(punch->Distance(), 0.0f);
    engine::Time::SetTimeScale(1);
    Frames(10, step);
    // Ten frames give exactly 1.0, so the 20 stopped frames are not made up afterwards.
    EXPECT_NEAR(punch->Distance(), 1.0f, 1e-4f);
}

TEST_F(Punches, ZeroRestKeepsPunching) {
    DangerPunch* punch = MakePunch({0, 0}, 0, true);
    // Set after waking, as in the lance's cycling test; a return must lead straight into the next
    // punch instead of leaving the fist stuck at 0.
    punch->timeDelay = 0;
    punch->maxDistance = 1;
    int returns = 0;
    float last = 0;
    for (int i = 0; i < 200; ++i) {
        Frames(1, step);
        if (last > 0 && punch->Distance() == 0) ++returns;
        last = punch->Distance();
    }
    EXPECT_GE(returns, 4);
}

} // namespace
} // namespace hazardtest
