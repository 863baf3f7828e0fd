/*
 * Takes a person through the stages of its life and checks each one: standing on a side of a
 * ground, walking, sliding along the rope, arriving, dying and being reused. The rope starts at x
 * = -5, is 10 units long and is crossed at 5 units per second. A test puts a person into a
 * starting state, steps the world with Frames, then reads its state, transform and distance along
 * the rope. A distance of -1 means the person has no place on the rope, even when its state is
 * already InRope. Many expectations are frame counts, so a new speed, width or rope length changes
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/danger/DangerObject.h"
#include "game/human/EffectDieControl.h"
#include "game/human/EffectDieExplosion.h"
#include "game/human/EffectHelpControl.h"
#include "game/human/HumanSkin.h"
#include "src/game/human/PeopleFixtures.h"

using namespace peopletest;

namespace {

using People = PeopleScene;

/// A hazard that counts the people it killed.
class CountingHazard : public Danger::DangerObject {
public:
    int hits = 0;
    void OnHit_Human() override { ++hits; }
};

// Reads the direction from the skeleton's horizontal scale: 1 when facing right, -1 when facing
// left.
float Facing(HumanControl* h) { return h->GetHumanSkin()->SkeAnim()->skeleton()->scaleX(); }

// The block spans x -1 to 1 and y 0 to 0.5, so the top case expects 0.5 + 0.28 = 0.78 and the
// right case 1 + 0.28 = 1.28. Passing false to the placement puts the person at the middle of the
// side.
TEST_F(People, PlacedOnEachSideOfAGround) {
    BoxGround* block = world.CreateGameObject("Block")->AddComponent<BoxGround>();
    block->Set(-1.0f, 1.0f, 0.0f, 0.5f);
    struct Case {
        const char* side;
        // A member pointer lets one loop run the same checks on the four placement methods.
        void (HumanControl::*place)(Ground*, bool);
        float rotation;
        engine::Vec2 at;
        bool walks;
    } cases[] = {
        // Half the person's height (0.56 / 2) away from the side it stands on.
        {"top", &HumanControl::SetGroundTop, 0.0f, {0.0f, 0.78f}, true},
        {"bottom", &HumanControl::SetGroundBot, 180.0f, {0.0f, -0.28f}, false},
        {"right", &HumanControl::SetGroundRight, -90.0f, {1.28f, 0.25f}, false},
        {"left", &HumanControl::SetGroundLeft, 90.0f, {-1.28f, 0.25f}, false},
    };
    for (const Case& c : cases) {
        HumanControl* h = manager->CreateHuman(true);
        (h->*c.place)(block, false);
        EXPECT_EQ(h->GetGround(), block) << c.side;
        EXPECT_EQ(h->transform()->localRotation(), c.rotation) << c.side;
        EXPECT_NEAR(h->transform()->position().x, c.at.x, 1e-5f) << c.side;
        EXPECT_NEAR(h->transform()->position().y, c.at.y, 1e-5f) << c.side;
        h->StartMovingInGround(0.0f);
        engine::Vec3 before = h->transform()->position();
        Frames(30);
        // Half a second of frames is enough to tell walking from standing. A person on a wall or
        // underneath must stay put even though StartMovingInGround was called on it as well.
        const bool moved = engine::Vec2::Distance(before, h->transform()->position()) > 1e-4f;
        EXPECT_EQ(moved, c.walks) << c.side;
    }
}

TEST_F(People, WalkingStaysOnTheGroundAndFacesTheWayItGoes) {
    BoxGround* roof = world.CreateGameObject("Roof")->AddComponent<BoxGround>();
    roof->Set(-1.0f, 1.0f, 0.0f, 0.5f);
    for (bool random : {true, false}) {
        HumanControl* h = manager->CreateHuman(false);
        h->SetGroundTop(roof, random);
        h->StartMovingInGround(0.25f);
        const float y = h->transform()->position().y;
        // The bounds start outside the roof's -1 to 1, on the wrong sides, so the first sample
        // replaces both.
        float lo = 10, hi = -10, x = h->transform()->position().x;
        int turns = 0;
        float lastFacing = 0;
        for (int i = 0; i < 1200; ++i) {
            Frames(1);
            const float nx = h->transform()->position().x;
            lo = std::min(lo, nx), hi = std::max(hi, nx);
            // The default frame lasts 1/60 s, so at one unit per second a step may not exceed
            // 1/60; the small extra absorbs float rounding.
            EXPECT_LE(std::fabs(nx - x), 1.0f / 60 + 1e-5f) << "at most velocityMove per second";
            // A frame without movement has no direction, so the facing is compared only when x
            // really changed.
            if (std::fabs(nx - x) > 1e-6f) {
                EXPECT_EQ(Facing(h), nx > x ? 1.0f : -1.0f) << "frame " << i;
                // lastFacing starts at 0, which matches neither direction, so the first step
                // already counts as a turn. Three turns therefore mean at least two real
                // reversals.
                if (Facing(h) != lastFacing) ++turns, lastFacing = Facing(h);
            }
            EXPECT_EQ(h->transform()->position().y, y);
            x = nx;
        }
        EXPECT_GE(lo, -1.0f);
        EXPECT_LE(hi, 1.0f);
        EXPECT_GT(hi - lo, 1.0f) << "it walks to and fro";
        EXPECT_GE(turns, 3);
        EXPECT_EQ(h->GetHumanSkin()->SkeAnim()->animationState()->GetCurrent(0)->name(), "help");
    }
}

TEST_F(People, ATenUnitRopeIsCrossedInTwoSecondsAfterOneFrameAtTheStart) {
    // Each pair multiplies out to 2 seconds, for example 128 / 64. The steps are powers of two, so
    // adding them up in binary floats leaves no rounding error that could move the arrival by a
    // frame.
    struct Case {
        float dt;
        int frames;
    } cases[] = {{1.0f / 64, 128}, {1.0f / 32, 64}, {1.0f / 16, 32}};
    for (const Case& c : cases) {
        HumanControl* h = Waiting();
        h->SetInRope(0.0f);
        ASSERT_EQ(h->State(), HumanState::InRope);
        EXPECT_EQ(h->DistanceInRope(), 0.0f);
        EXPECT_EQ(h->GetGround(), nullptr);
        EXPECT_EQ(engine::Vec2(h->transform()->position()), engine::Vec2(-5, 0))
            << "shown at the entry first";
        EXPECT_EQ(h->GetHumanSkin()->SkeAnim()->animationState()->GetCurrent(0)->name(), "slide");
        // Stops one frame short of the arrival. With a step of 1/16 the first frame gives distance
        // 0.3125 and x = -4.6875, and the 31st gives 9.6875, still on the rope.
        for (int k = 1; k < c.frames; ++k) {
            Frames(1, c.dt);
            ASSERT_EQ(h->State(), HumanState::InRope) << "frame " << k;
            EXPECT_FLOAT_EQ(h->DistanceInRope(), 5.0f * c.dt * k);
            EXPECT_FLOAT_EQ(h->transform()->position().x, -5.0f + 5.0f * c.dt * k);
        }
        // The safe house keeps counting across the cases, so the arrival is checked as a
        // difference from this value.
        const int arrivals = safe->arrivals;
        Frames(1, c.dt);
        EXPECT_EQ(h->State(), HumanState::Safe) << "after " << c.frames << " frames of " << c.dt;
        EXPECT_EQ(h->DistanceInRope(), 10.0f) << "it keeps the rope's length";
        EXPECT_EQ(safe->arrivals, arrivals + 1);
        EXPECT_FALSE(h->IsFollowHuman());
        EXPECT_EQ(h->GetGround(), roof);
        Frames(5, c.dt);
        EXPECT_EQ(safe->arrivals, arrivals + 1) << "handed over once";
    }
}

TEST_F(People, PeopleWaitTheirTurnOnTheRope) {
    HumanControl* first = Waiting();
    HumanControl* second = Waiting();
    first->SetInRope(0.0f);
    second->SetInRope(0.0f);
    EXPECT_EQ(second->State(), HumanState::InRope);
    EXPECT_EQ(second->DistanceInRope(), -1.0f) << "waiting for room";
    EXPECT_EQ(second->GetGround(), fire) << "still on the house";
    // Widths 0.3 + 0.3 + spacing 0.2: the first must be 0.8 along (0.16 s at 5 per second).
    int frames = 0;
    while (second->DistanceInRope() < 0 && frames < 100) Frames(1, 1.0f / 64), ++frames;
    // The first person moves 5/64 = 0.078 per frame: 0.78 after ten frames is too little, 0.86
    // after eleven is enough. The second joins in that same frame, so it must see the first one's
    // new position.
    EXPECT_EQ(frames, 11);
    EXPECT_GE(first->DistanceInRope(), 0.8f);
}

// Being inside the hazard is not enough to be killed; the person must also have a place on the
// rope. The saw sits at the rope's middle and covers x -0.2 to 0.2.
TEST_F(People, HazardsKillOnlyPeopleSlidingPastThem) {
    auto* hazardObject = world.CreateGameObject("Saw");
    hazardObject->SetLayer(engine::Layers::NameToLayer("Danger"));
    hazardObject->transform()->SetPosition({0, 0});
    auto* box = hazardObject->AddComponent<engine::BoxCollider2D>();
    // A trigger reports overlaps without pushing bodies apart, so the people keep their positions
    // inside it.
    box->SetIsTrigger(true);
    box->SetSize({0.4f, 0.4f});
    auto* hazard = hazardObject->AddComponent<CountingHazard>();

    // Someone waiting on the house, and someone sent onto the rope but still waiting for room, both
    // standing in the hazard; and someone sliding past it.
    fire->Set(-0.5f, 0.5f, -0.6f, -0.28f);
    // The house's top was moved to -0.28, so a person with a half height of 0.28 stands with its
    // centre at y = 0, in the middle of the saw.
    HumanControl* waiting = Waiting();
    HumanControl* ahead = Waiting();
    HumanControl* queued = Waiting();
    ahead->SetInRope(0.0f);
    queued->SetInRope(0.0f);
    ASSERT_EQ(queued->DistanceInRope(), -1.0f);
    EXPECT_NEAR(waiting->transform()->position().y, 0.0f, 1e-5f) << "centred in the saw";
    // Ten frames carry the one ahead only about 0.83 units from the entry, far short of the saw,
    // so no hit may be counted yet.
    Frames(10);
    EXPECT_EQ(waiting->State(), HumanState::Frighten);
    EXPECT_EQ(queued->State(), HumanState::InRope) << "not yet on the rope: not killed";
    EXPECT_EQ(hazard->hits, 0);

    HumanControl* slider = Waiting();
    slider->SetGroundTop(fire, false);
    Frames(120); // everybody before it has arrived
    ASSERT_EQ(ahead->State(), HumanState::Die) << "the saw was in the way";
    ASSERT_EQ(queued->State(), HumanState::Die);
    EXPECT_EQ(hazard->hits, 2);
    EXPECT_EQ(waiting->State(), HumanState::Frighten);

    hazard->SetIsEnable(false);
    slider->SetInRope(0.0f);
    // Crossing takes 2 seconds, or 120 frames; 150 leaves a margin for the arrival.
    Frames(150);
    EXPECT_EQ(slider->State(), HumanState::Safe) << "a disabled hazard kills nobody";
    EXPECT_EQ(hazard->hits, 2);
}

TEST_F(People, AFollowerJoinsTheRopeWhenASlidingPersonBrushesPastIt) {
    BoxGround* block = world.CreateGameObject("Block")->AddComponent<BoxGround>();
    block->Set(-0.3f, 0.3f, 0.28f, 0.5f);
    HumanControl* follower = manager->CreateHuman(true);
    // The block's underside is at 0.28, so hanging half a height below it puts the follower's
    // centre at y = 0.
    follower->SetGroundBot(block, false); // hangs under the block, on the rope's line
    follower->SetState(HumanState::Frighten);
    HumanControl* waiting = Waiting();
    // Centres 0.2 apart with widths of 0.3 do overlap, which shows that contact alone does not
    // pull a follower along.
    waiting->transform()->SetPosition({0.2f, 0.0f}); // touching, but not sliding
    Frames(10);
    EXPECT_EQ(follower->State(), HumanState::Frighten);

    HumanControl* slider = Waiting();
    slider->SetInRope(0.0f);
    int frames = 0;
    while (follower->State() == HumanState::Frighten && frames < 120) Frames(1), ++frames;
    ASSERT_EQ(follower->State(), HumanState::InRope);
    // Five units at 5/60 per frame make 60 frames to the follower's centre. The tolerance of 8
    // covers the contact coming earlier, when the two bodies' edges meet.
    EXPECT_NEAR(frames, 5.0f / (5.0f / 60), 8) << "joined when the slider reached it";
    Frames(150);
    EXPECT_EQ(slider->State(), HumanState::Safe);
    EXPECT_EQ(follower->State(), HumanState::Safe) << "it slid on to the safe house";
    // It hung at 180 degrees, so the ride must also have turned it upright.
    EXPECT_EQ(follower->transform()->localRotation(), 0.0f);
}

TEST_F(People, DeathImpulsesAreBetweenFiftyAnd199WithTorqueFiveTo19) {
    // A fixed seed makes the draws repeatable, so the exact set sizes checked below cannot vary
    // between runs.
    engine::Random::InitState(11);
    std::set<std::pair<int, int>> signs;
    std::set<int> forces, torques;
    for (int i = 0; i < 20000; ++i) {
        engine::Vec2 f;
        float t = 0;
        HumanControl::DrawDeathImpulse(f, t);
        // Equal magnitudes on both axes mean the throw is always diagonal; only the signs and the
        // strength vary.
        ASSERT_EQ(std::fabs(f.x), std::fabs(f.y));
        ASSERT_EQ(f.x, std::round(f.x));
        ASSERT_EQ(t, std::round(t));
        ASSERT_GE(std::fabs(f.x), 50.0f);
        ASSERT_LE(std::fabs(f.x), 199.0f);
        ASSERT_GE(std::fabs(t), 5.0f);
        ASSERT_LE(std::fabs(t), 19.0f);
        signs.insert({f.x > 0, f.y > 0});
        forces.insert(static_cast<int>(std::fabs(f.x)));
        torques.insert(static_cast<int>(t));
    }
    EXPECT_EQ(signs.size(), 4u) << "independent signs";
    EXPECT_EQ(forces.size(), 150u) << "every magnitude from 50 to 199";
    // Fifteen whole values on each side of zero. Torques are stored with their sign, whereas
    // forces are stored by magnitude.
    EXPECT_EQ(torques.size(), 30u) << "-19..-5 and 5..19";
}

TEST_F(People, AKilledPersonIsThrownOffWithItsDeathEffect) {
    HumanControl* h = Waiting();
    h->SetInRope(0.0f);
    Frames(3);
    engine::Rigidbody2D* body = h->Rigidbody2D();
    ASSERT_TRUE(body);
    // While alive the body is frozen, so physics cannot move it; Die has to lift this before an
    // impulse can have any effect.
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    engine::Vec3 at = h->transform()->position();
    h->Die();
    EXPECT_EQ(h->State(), HumanState::Die);
    EXPECT_EQ(h->DistanceInRope(), -1.0f);
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints2D::None);
    // Velocity times mass gives back the impulse that was applied, so the range from 50 to 199 can
    // be checked whatever the body's mass.
    const engine::Vec2 v = body->velocity() * body->mass();
    EXPECT_NEAR(std::fabs(v.x), std::fabs(v.y), 1e-3f);
    EXPECT_GE(std::fabs(v.x), 50.0f - 1e-3f);
    EXPECT_LE(std::fabs(v.x), 199.0f + 1e-3f);
    EXPECT_NE(body->angularVelocity(), 0.0f);
    EXPECT_EQ(h->GetHumanSkin()->SkeAnim()->animationState()->GetCurrent(0), nullptr) << "frozen in its pose";
    auto* trail = h->gameObject()->GetComponentInChildren<engine::TrailRenderer>();
    ASSERT_TRUE(trail);
    auto* burst = world.FindObjectOfType<Human::EffectDieExplosion>();
    ASSERT_TRUE(burst);
    EXPECT_EQ(engine::Vec2(burst->transform()->position()), engine::Vec2(at));

    Frames(30);
    EXPECT_NE(engine::Vec2(h->transform()->position()), engine::Vec2(at)) << "it flies off";
    EXPECT_NE(h->transform()->localRotation(), 0.0f) << "spinning";
    EXPECT_NEAR(burst->TimeLife(), 1.0f - 30.0f / 60, 1e-4f) << "its life is the particles' duration";
    // Together with the 30 frames before, this makes 61, just past the burst's life of one second.
    Frames(31);
    EXPECT_EQ(world.FindObjectOfType<Human::EffectDieExplosion>(), nullptr) << "the burst removed itself";

    h->Die();
    EXPECT_EQ(h->State(), HumanState::Die) << "dying twice does nothing";
    // Reused from the pool it stands frozen again, upright, without its trail.
    manager->Startup();
    HumanControl* again = manager->CreateHuman(false);
    // Getting the same object back is what keeps the body and trail pointers taken earlier usable
    // in the checks that follow.
    ASSERT_EQ(again, h);
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    EXPECT_EQ(body->velocity(), engine::Vec2{});
    EXPECT_EQ(h->transform()->localRotation(), 0.0f);
    EXPECT_FALSE(trail->gameObject()->activeSelf());
}

// Frightening a person again must not start a second rise on top of the first, which would lift
// the bubble by 0.2 instead of 0.1.
TEST_F(People, TheHelpBubbleRisesOnceEvenWhenFrightenedTwice) {
    HumanControl* h = Waiting();
    h->SetState(HumanState::Frighten); // a house writes it twice at start-up
    auto* help = h->EffectHelp();
    ASSERT_TRUE(help);
    auto* bubble = h->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_TRUE(bubble);
    float shownFor = 0, highest = -1;
    int appearances = 0;
    bool wasShown = false;
    const float startY = 0.36f;
    for (int i = 0; i < 64 * 10; ++i) {
        Frames(1, 1.0f / 64);
        if (bubble->enabled()) {
            // Counts only the change from hidden to shown, so a bubble that stays up for many
            // frames is one appearance.
            if (!wasShown) ++appearances;
            shownFor += 1.0f / 64;
            highest = std::max(highest, bubble->transform()->localPosition().y);
        }
        wasShown = bubble->enabled();
    }
    EXPECT_GE(appearances, 2);
    // The peak is 0.36 + 0.5 x 0.2 = 0.46. The tolerance is one frame of travel, since the rise
    // may end part way through a frame.
    EXPECT_NEAR(highest, startY + 0.5f * 0.2f, 0.5f / 64 + 1e-4f)
        << "rises velocity x timeMove, not twice that";
    h->SetInRope(0.0f);
    EXPECT_FALSE(bubble->enabled()) << "hidden on the rope";
    EXPECT_FALSE(help->IsShow());
    // Just over three seconds more, to show that the repeating cycle was stopped and not merely
    // hidden for the moment.
    Frames(200, 1.0f / 64);
    EXPECT_FALSE(bubble->enabled());
}

} // namespace
