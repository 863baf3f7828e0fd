// Rigid bodies: forces, gravity, constraints, body types and the transform they drive.
#include <cmath>

#include "PhysicsFixture.h"

using engine::ForceMode2D;
using engine::Rigidbody2D;
using engine::RigidbodyConstraints2D;
using engine::RigidbodyType2D;
using engine::Vec2;

namespace physicstest {
namespace {

class PhysicsBodies : public PhysicsTest {
protected:
    // The collider is added before the body, which must then adopt it. The body starts dynamic,
    // with mass 1 and gravity on, so tests that need a straight path turn gravity off.
    Rigidbody2D* Ball(Vec2 at, float radius = 0.5f) {
        auto* c = Circle("Ball", at, radius, "Danger");
        return c->gameObject()->AddComponent<Rigidbody2D>();
    }
};

TEST_F(PhysicsBodies, AnImpulseSetsTheVelocityAtOnce) {
    Rigidbody2D* rb = Ball({0, 0});
    rb->SetGravityScale(0);
    rb->SetMass(2);
    // 4 / 2 = 2 units per second, readable before any step has run.
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    ExpectNear(rb->velocity(), {2, 0}, 1e-5f, "impulse / mass");
    // A step is 0.02 s, so 25 steps are half a second and the ball covers 2 * 0.5 = 1 unit.
    Steps(25);
    EXPECT_NEAR(rb->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(rb->transform()->position().y, 0.0f, 1e-6f);

    rb->AddTorque(1, ForceMode2D::Impulse);
    EXPECT_GT(rb->angularVelocity(), 0.0f);
    Steps(5);
    EXPECT_GT(rb->transform()->rotation(), 0.0f) << "the transform turns with the body";
}

TEST_F(PhysicsBodies, GravityPullsDown) {
    Rigidbody2D* rb = Ball({0, 10});
    EXPECT_EQ(engine::Physics2D::gravity(), (Vec2{0, -9.81f}));
    // Fifty steps make one second, so the speed equals the gravity constant.
    Steps(50);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    // The exact fall is g / 2 = 4.905. Box2D updates velocity before position, which adds about
    // 0.1 over 50 steps, hence the wide tolerance.
    EXPECT_NEAR(rb->transform()->position().y, 10.0f - 4.905f, 0.15f);
    Rigidbody2D* light = Ball({5, 10});
    light->SetGravityScale(0.5f);
    Steps(50);
    EXPECT_NEAR(light->velocity().y, -4.905f, 1e-3f);
}

TEST_F(PhysicsBodies, ConstraintsHoldWhatTheyFreeze) {
    struct Case {
        const char* what;
        RigidbodyConstraints2D constraints;
        bool xMoves, yMoves, turns;
    } cases[] = {
        {"free", RigidbodyConstraints2D::None, true, true, true},
        {"x frozen", RigidbodyConstraints2D::FreezePositionX, false, true, true},
        {"y frozen", RigidbodyConstraints2D::FreezePositionY, true, false, true},
        {"rotation frozen", RigidbodyConstraints2D::FreezeRotation, true, true, false},
        {"all frozen", RigidbodyConstraints2D::FreezeAll, false, false, false},
    };
    float x = 0;
    for (const auto& c : cases) {
        // Spaces the cases 10 units apart so that no body touches another.
        x += 10;
        Rigidbody2D* rb = Ball({x, 0});
        rb->SetConstraints(c.constraints);
        rb->AddForce({3, 3}, ForceMode2D::Impulse);
        rb->AddTorque(2, ForceMode2D::Impulse);
        // Gravity stays on: in 0.2 s the impulse lifts a free body 0.6 and gravity takes back
        // about 0.2, so y is clearly off zero.
        Steps(10);
        engine::Vec3 p = rb->transform()->position();
        // The comparison is exact on purpose: a frozen axis must not drift even by a rounding
        // error.
        EXPECT_EQ(p.x != x, c.xMoves) << c.what;
        EXPECT_EQ(p.y != 0.0f, c.yMoves) << c.what;
        EXPECT_EQ(rb->transform()->rotation() != 0.0f, c.turns) << c.what;
        rb->gameObject()->SetActive(false);
    }
}

TEST_F(PhysicsBodies, ReleasingAFrozenBodyLetsItFly) {
    // A person waits frozen, then dies: constraints lifted, an impulse and a spin.
    Rigidbody2D* rb = Ball({0, 0});
    rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    rb->SetVelocity({0, 0});
    Steps(20);
    // Zero tolerance: a frozen body must not creep at all, though gravity pulls on it for 20
    // steps.
    ExpectNear(rb->transform()->position(), {0, 0}, 0.0f, "frozen under gravity");
    rb->SetConstraints(RigidbodyConstraints2D::None);
    rb->AddForce({-60, 40}, ForceMode2D::Impulse);
    rb->AddTorque(-7, ForceMode2D::Impulse);
    // The impulse acts at once after the constraints are lifted, and nothing has built up from
    // gravity while the body was frozen.
    ExpectNear(rb->velocity(), {-60, 40}, 1e-3f, "mass 1");
    EXPECT_LT(rb->angularVelocity(), 0.0f);
    // One step of 0.02 s gives -60 * 0.02 = -1.2 and 40 * 0.02 = 0.8; gravity takes about 0.004
    // off y, within the tolerance.
    Steps(1);
    ExpectNear(rb->transform()->position(), {-1.2f, 0.8f}, 0.01f, "one step of flight");
    EXPECT_LT(rb->transform()->rotation(), 0.0f);

    // Box2D moves a body at most 2 units a step (100 units per second at our step).
    rb->AddForce({-500, 0}, ForceMode2D::Impulse);
    // Read after the impulse but before the step. At about -560 units per second the body would
    // travel 11.2, so the cap decides the result. It limits the whole movement, and the upward
    // part leaves about 1.995 for x.
    float x = rb->transform()->position().x;
    Steps(1);
    EXPECT_NEAR(rb->transform()->position().x, x - 2.0f, 0.01f);
}

TEST_F(PhysicsBodies, SettingTheTransformTeleportsTheBody) {
    Rigidbody2D* rb = Ball({0, 0});
    rb->SetGravityScale(0);
    rb->SetVelocity({1, 0});
    // Puts the body at x = 0.02 first, so the write below has to override a position the
    // simulation already holds.
    Steps(1);
    rb->transform()->SetPosition({10, 10});
    // The new transform must reach the body before it is integrated: 10 + 1 * 0.02 = 10.02. Were
    // the body's own position written back first, the teleport would be lost.
    Steps(1);
    ExpectNear(rb->transform()->position(), {10.02f, 10}, 1e-4f, "moved on from the new place");
    ExpectNear(rb->position(), {10.02f, 10}, 1e-4f, "the body agrees");
    ExpectNear(rb->velocity(), {1, 0}, 1e-5f, "and keeps its velocity");
}

TEST_F(PhysicsBodies, KinematicBodiesMoveByVelocityAndIgnoreForces) {
    Rigidbody2D* rb = Ball({0, 0});
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->AddForce({100, 0}, ForceMode2D::Impulse);
    Steps(5);
    // Gravity was left on here, so this covers both gravity and the impulse.
    ExpectNear(rb->transform()->position(), {0, 0}, 0.0f, "no gravity, no impulse");
    rb->SetVelocity({0, 2});
    Steps(5);
    // 5 steps * 0.02 s * 2 units per second = 0.2.
    ExpectNear(rb->transform()->position(), {0, 0.2f}, 1e-4f, "moved by its velocity");
}

TEST_F(PhysicsBodies, ABodyRestsOnTheAuthoredOutline) {
    // Boxes are built thinner by Box2D's skin, so a ball settles on the box's real top, not 0.01 above.
    Box("Ground", {0, -0.5f}, {10, 1}, "Ground");
    Rigidbody2D* rb = Ball({0, 2});
    // The drop of 1.5 takes about 0.55 s; three seconds leave time to settle.
    Steps(150);
    // The ground's top is at y = 0, so the centre rests one radius up. The tolerance is below
    // 0.01, so a ball resting on the skin would fail.
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.006f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsBodies, ABodyThatIsNotSimulatedStandsOutOfEverything) {
    Rigidbody2D* rb = Ball({0, 0});
    rb->SetSimulated(false);
    Steps(10);
    ExpectNear(rb->transform()->position(), {0, 0}, 0.0f, "no gravity");
    // Switching simulation off also removes the body's colliders from queries, not just from the
    // motion.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}, engine::Physics2D::AllLayers), nullptr);
    rb->SetSimulated(true);
    // They come back at once, before another step has run.
    EXPECT_NE(engine::Physics2D::OverlapPoint({0, 0}, engine::Physics2D::AllLayers), nullptr);
    Steps(10);
    // Ten steps of fall come to about 0.2 units, so the body was not left asleep.
    EXPECT_LT(rb->transform()->position().y, -0.1f);
}

TEST_F(PhysicsBodies, CollidersAttachToTheNearestBodyWhicheverComesFirst) {
    auto* g = world.CreateGameObject("Crate");
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    // With no body on the object, the collider stands alone as static geometry.
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* rb = g->AddComponent<Rigidbody2D>();
    Steps(10);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_LT(g->transform()->position().y, -0.05f) << "the body falls";
    ExpectNear(box->bounds().center, g->transform()->position(), 1e-5f, "and the collider goes with it");
    // Queries see the box where the body put it.
    EXPECT_EQ(engine::Physics2D::OverlapPoint(g->transform()->position(), engine::Physics2D::AllLayers), box);
    g->transform()->SetPosition({0, 0});
    // The collider outlives its body: it must drop the link and register again on its own. The rb
    // pointer must not be used after this.
    world.DestroyImmediate(rb);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Steps(5);
    ExpectNear(g->transform()->position(), {0, 0}, 0.0f, "a body-less collider stays put");
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}, engine::Physics2D::AllLayers), box);
}

TEST_F(PhysicsBodies, ARestingFrozenPersonFallsAsleepWhenABodyBox2DCountsDoes) {
    // Box2D counts the sleep clock of the kinematic box, which has a solid shape; the person (a trigger on a
    // frozen body) has none, and the one moved every step must never sleep.
    auto* kinematic = Box("Box", {0, 0}, {0.5f, 0.5f})->gameObject()->AddComponent<Rigidbody2D>();
    kinematic->SetBodyType(RigidbodyType2D::Kinematic);
    auto person = [&](const char* name, Vec2 at) {
        auto* capsule = Object(name, at, "Human")->AddComponent<engine::CapsuleCollider2D>();
        capsule->SetIsTrigger(true);
        auto* rb = capsule->gameObject()->AddComponent<Rigidbody2D>();
        rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
        return rb;
    };
    Rigidbody2D* resting = person("Resting", {5, 0});
    Rigidbody2D* walking = person("Walking", {10, 0});
    // Returns the step on which the kinematic box fell asleep, or 0 if it stayed awake for 100
    // steps. On the way it checks that the resting person is awake or asleep on exactly the same
    // steps.
    auto stepsToSleep = [&] {
        for (int n = 1; n <= 100; ++n) {
            // A fresh position on each step, 0.01 further along, counts as activity and keeps this
            // body awake.
            walking->transform()->SetPosition({10.0f + 0.01f * n, 0});
            Steps(1);
            EXPECT_TRUE(walking->IsAwake()) << "step " << n;
            EXPECT_EQ(resting->IsAwake(), kinematic->IsAwake()) << "step " << n;
            if (!kinematic->IsAwake()) return n;
        }
        return 0;
    };
    // More than 1 rules out both the 0 for never sleeping and a body that dropped off at once.
    EXPECT_GT(stepsToSleep(), 1);
    resting->WakeUp();
    kinematic->WakeUp();
    // Lets both clocks run a little, so the second wake-up has to reset clocks that are already
    // under way on bodies that are awake.
    Steps(3);
    resting->WakeUp();
    kinematic->WakeUp();
    EXPECT_GT(stepsToSleep(), 1) << "woken, both count from the start again";
    EXPECT_TRUE(walking->IsAwake());
}

} // namespace
} // namespace physicstest
