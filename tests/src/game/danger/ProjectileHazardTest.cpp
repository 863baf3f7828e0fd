// Bows and arrows, cannons and balls, guns and bullets, mines: cycles, flights, explosions and pools.
#include "HazardFixture.h"

#include <algorithm>

#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "game/danger/DangerBow.h"
#include "game/danger/DangerBowArow.h"
#include "game/danger/DangerCannon.h"
#include "game/danger/DangerCannonBoom.h"
#include "game/danger/DangerGun.h"
#include "game/danger/DangerGunBullet.h"
#include "game/danger/DangerMine.h"
#include "game/danger/MoveDanger.h"
#include "tool/resolution/CameraRect.h"

using namespace Tarnwick::Game::Danger;
using engine::Vec2;

namespace hazardtest {
namespace {

// Every test advances the world by this fixed step, so times turn into frame counts at 50 frames a
// second: 1 s is 50 frames and 0.1 s is 5. A timer that must be exceeded fires one frame later,
// hence expectations such as 51.
constexpr float step = 0.02f;

// The result holds n copies of one shared pointer, so only its length matters: it sets how many
// pictures an explosion has to run through.
std::vector<std::shared_ptr<engine::Sprite>> Pictures(int n) {
    return std::vector<std::shared_ptr<engine::Sprite>>(static_cast<size_t>(n), engine::Sprite::White());
}

// Each Make function builds its hazard inactive, adds the components, links the template and only
// then activates the hazard, so that it never runs half wired. The template stays inactive, and
// the holder object gives shots a parent other than the hazard itself.
class Projectiles : public HazardTest {
protected:
    /// A bow at `at` whose template arrow waits, inactive, half a unit in front of it.
    DangerBow* MakeBow(Vec2 at) {
        auto* holder = Object("Level", {0, 0});
        auto* g = Object("Bow", at, "Danger", holder->transform());
        g->SetActive(false);
        auto* render = g->AddComponent<engine::SpriteRenderer>();
        auto* bow = g->AddComponent<DangerBow>();
        auto* arrowObject = Object("Arow", at + Vec2{0.5f, 0}, "Danger", g->transform());
        arrowObject->SetActive(false);
        auto* box = arrowObject->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.5f, 0.1f});
        box->SetIsTrigger(true);
        auto* arrow = arrowObject->AddComponent<DangerBowArow>();
        // Bow and template refer to each other: the bow needs the template to make arrows, and an
        // arrow needs its bow to get back to the pool.
        arrow->dangerBow = bow;
        bow->prefabArow = arrow;
        bow->renderBow = render;
        bow->spriteBow_Default = std::shared_ptr<engine::Sprite>(engine::Sprite::White());
        bow->spriteBow_Action = Pictures(1)[0];
        bow->barrierLayers = {"Barrier"};
        g->SetActive(true);
        return bow;
    }
    // The search leaves out inactive objects, so neither the waiting template nor pooled arrows
    // appear here. Tests rely on this when they expect an empty list.
    std::vector<DangerBowArow*> Arrows() const { return world.FindObjectsOfType<DangerBowArow>(); }
    // Gives the first arrow that is moving, or null when there is none. A nocked arrow does not
    // count, so waiting for a non-null result means waiting for the release.
    DangerBowArow* Flying() const {
        for (auto* a : Arrows())
            if (a->IsMove()) return a;
        return nullptr;
    }

    DangerCannon* MakeCannon(Vec2 at) {
        auto* holder = Object("Level", {0, 0});
        auto* g = Object("Cannon", at, "Danger", holder->transform());
        g->SetActive(false);
        auto* cannon = g->AddComponent<DangerCannon>();
        auto* ballObject = Object("Boom", at + Vec2{0, 0.5f}, "Danger", g->transform());
        ballObject->SetActive(false);
        ballObject->AddComponent<engine::SpriteRenderer>();
        auto* body = ballObject->AddComponent<engine::Rigidbody2D>();
        // The template ball starts fully frozen, and an exploding ball is expected to end up with
        // the same constraints again.
        body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        ballObject->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
        auto* ball = ballObject->AddComponent<DangerCannonBoom>();
        ball->dangerCannon = cannon;
        ball->spriteDefault = engine::Sprite::White();
        ball->explosionSprites = Pictures(3);
        cannon->prefabBoom = ball;
        // This impulse has a length of about 4.5 and points up and to the right. The tests only
        // ask for a speed above 1, so they do not depend on the exact mass or gravity.
        cannon->boomForce = {2, 4};
        g->SetActive(true);
        return cannon;
    }
    std::vector<DangerCannonBoom*> Balls() const { return world.FindObjectsOfType<DangerCannonBoom>(); }

    DangerGun* MakeGun(Vec2 at, float rotation = 0) {
        auto* holder = Object("Level", {0, 0});
        auto* g = Object("Gun", at, "Danger", holder->transform());
        g->transform()->SetRotation(rotation);
        g->SetActive(false);
        auto* gun = g->AddComponent<DangerGun>();
        auto* bulletObject = Object("Bullet", at, "Danger", g->transform());
        bulletObject->SetActive(false);
        bulletObject->AddComponent<engine::SpriteRenderer>();
        bulletObject->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        bulletObject->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.1f});
        auto* bullet = bulletObject->AddComponent<DangerGunBullet>();
        bullet->barrierLayers = {"Barrier"};
        bullet->spriteBullet = engine::Sprite::White();
        bullet->explosions = Pictures(2);
        // At 5 units a second a bullet covers 0.1 units a frame. Tests that need another speed
        // change it on the template before the gun fires.
        bullet->velocityMove = 5;
        gun->prefabBullet = bullet;
        g->SetActive(true);
        return gun;
    }
    // A bursting bullet stays in this list until it is deactivated, so a test can still fetch it
    // right after a hit.
    std::vector<DangerGunBullet*> LiveBullets() const { return world.FindObjectsOfType<DangerGunBullet>(); }
};

// --- Bow and arrows -----------------------------------------------------------

TEST_F(Projectiles, ABowShootsEveryCycleAndItsNockedArrowIsAlreadyDeadly) {
    Control();
    DangerBow* bow = MakeBow({0, 0});
    TestHuman* atTheNock = Person({0.5f, 0.3f}, true);
    std::vector<int> shots;
    // While this is -1 the check for the frame after nocking compares with frame 0, which the loop
    // never reaches because it starts at 1.
    int nockedAt = -1;
    std::vector<DangerBowArow*> moving;
    for (int frame = 1; frame <= 200; ++frame) {
        world.Frame(step);
        if (bow->CurrentArow() && nockedAt < 0) {
            nockedAt = frame;
            EXPECT_FALSE(bow->CurrentArow()->IsMove()) << "held still";
            EXPECT_EQ(bow->renderBow->sprite(), bow->spriteBow_Action);
        }
        std::vector<DangerBowArow*> now;
        for (auto* a : Arrows())
            if (a->IsMove()) now.push_back(a);
        // A shot is an arrow that moves now but did not move in the previous frame. Comparing with
        // the last frame only, not with all arrows seen so far, lets an arrow reused from the pool
        // count as a new shot.
        for (auto* a : now)
            if (std::find(moving.begin(), moving.end(), a) == moving.end()) shots.push_back(frame);
        moving = now;
        // The check comes one frame after nocking, which leaves the world a full frame to report
        // the contact. The arrow is still held then, as its release is about five frames away.
        if (frame == nockedAt + 1) {
            EXPECT_TRUE(Dead(atTheNock)) << "killed by the arrow still in the bow";
        }
    }
    // With a 55 frame cycle the shots fall near frames 56, 111 and 166. The next would come near
    // 221, so 200 frames give three.
    ASSERT_GE(shots.size(), 3u);
    EXPECT_NEAR(nockedAt, 51, 1) << "nocked once the 1 s rest is over";
    EXPECT_NEAR(shots[0], 56, 1) << "held 0.1 s";
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 55, 1) << "1.1 s cycle";
    // The loop ends between a release and the next nocking: arrows are nocked near frames 51, 106,
    // 161 and 216, so at frame 200 the bow is at rest and shows its default picture.
    EXPECT_EQ(bow->renderBow->sprite(), bow->spriteBow_Default);
}

TEST_F(Projectiles, AnArrowFliesItsRangeAlongItsOwnAxisThenGoesBackToThePool) {
    Control();
    DangerBow* bow = MakeBow({0, 0});
    // The quarter turn also carries the template along, from (0.5, 0) to (0, 0.5). That is where
    // the arrow has to start, and its flight along its own axis becomes a flight along y.
    bow->transform()->SetRotation(90); // shoots up
    bow->arowVelocity = 10;
    bow->arowDistance = 2;
    ASSERT_TRUE(FramesUntil([&] { return Flying() != nullptr; }, 100, step));
    DangerBowArow* arrow = Flying();
    EXPECT_EQ(arrow->transform()->parent(), bow->transform()->parent()) << "made under the bow's parent";
    const Vec2 from = arrow->StartPosition();
    EXPECT_NEAR(from.x, 0.0f, 1e-4f);
    EXPECT_NEAR(from.y, 0.5f, 1e-4f) << "the template's place, turned with the bow";
    Frames(5, step);
    // A speed of 10 gives 0.2 a frame, so five frames make 1.0, or 1.2 if the arrow already moved
    // in the frame of its release. The middle value 1.1 with a tolerance of 0.11 accepts both.
    EXPECT_NEAR(arrow->transform()->position().y, from.y + 1.1f, 0.11f) << "0.2 a frame, from its release";
    EXPECT_NEAR(arrow->transform()->position().x, from.x, 1e-4f);
    ASSERT_TRUE(FramesUntil([&] { return !arrow->gameObject()->activeSelf(); }, 30, step));
    // The arrow is only given back once it has passed its range, so the distance lies above 2 and
    // not exactly on it. The position can still be read because pooling deactivates the arrow and
    // does not destroy it.
    EXPECT_GT(engine::Vec2::Distance(arrow->transform()->position(), from), 2.0f);
    EXPECT_EQ(bow->TrashCount(), 1u);
    EXPECT_EQ(arrow->transform()->parent(), bow->transform()) << "pooled under the bow";
    ASSERT_TRUE(FramesUntil([&] { return bow->CurrentArow() != nullptr; }, 100, step));
    EXPECT_EQ(bow->CurrentArow(), arrow) << "the pooled arrow is used again";
    EXPECT_EQ(bow->TrashCount(), 0u);
}

TEST_F(Projectiles, ArrowsPassArrowsAndStickInABarrierForAMoment) {
    Control();
    DangerBow* bow = MakeBow({0, 0});
    // Listing the arrows' own layer as a barrier makes the case strict: the layer alone would stop
    // the shot at x = 2, so it can only get past because the object there is an arrow.
    bow->barrierLayers = {"Barrier", "Danger"};
    // Another arrow, on a layer that stops arrows: still no obstacle.
    auto* other = Object("Other Arow", {2, 0}, "Danger");
    other->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    other->AddComponent<DangerBowArow>();
    Barrier({4, 0}, {0.2f, 2});
    ASSERT_TRUE(FramesUntil([&] { return Flying() != nullptr; }, 100, step));
    DangerBowArow* arrow = Flying();
    // A delay above zero marks the moment the arrow hits the barrier. It is still active then, so
    // waiting for it to disappear would miss the time it stays stuck.
    ASSERT_TRUE(FramesUntil([&] { return arrow->DelayDestroy() > 0; }, 100, step));
    const float x = arrow->transform()->position().x;
    EXPECT_GT(x, 3.3f) << "went past the other arrow";
    EXPECT_LT(x, 3.9f);
    Frames(3, step);
    // The comparison is exact on purpose, since a stuck arrow must not be moved at all. The three
    // frames here and about two more below make up the 0.1 s, which is 5 frames.
    EXPECT_EQ(arrow->transform()->position().x, x) << "stuck";
    EXPECT_TRUE(arrow->gameObject()->activeSelf());
    EXPECT_NEAR(FramesTo([&] { return !arrow->gameObject()->activeSelf(); }, 20, step), 2, 1)
        << "0.1 s in all";
    EXPECT_EQ(bow->TrashCount(), 1u);
}

TEST_F(Projectiles, AnArrowWithNoStickTimeVanishesAtTheBarrier) {
    Control();
    DangerBow* bow = MakeBow({0, 0});
    // With no delay the arrow has no stuck phase to wait for, so the test watches for its
    // deactivation instead and then checks that it ended on the near side of the barrier.
    bow->arowDelayDestroy = 0;
    Barrier({2, 0}, {0.2f, 2});
    ASSERT_TRUE(FramesUntil([&] { return Flying() != nullptr; }, 100, step));
    DangerBowArow* arrow = Flying();
    ASSERT_TRUE(FramesUntil([&] { return !arrow->gameObject()->activeSelf(); }, 100, step));
    EXPECT_LT(arrow->transform()->position().x, 2.0f) << "not through the barrier";
    EXPECT_EQ(bow->TrashCount(), 1u);
}

TEST_F(Projectiles, KillingDoesNotStopAnArrow) {
    Control();
    MakeBow({0, 0});
    TestHuman* victim = Person({2, 0}, true);
    ASSERT_TRUE(FramesUntil([&] { return Dead(victim); }, 200, step));
    DangerBowArow* arrow = Flying();
    ASSERT_TRUE(arrow);
    // A delay of zero shows that the kill was not treated like a barrier hit, and the two further
    // frames show that the arrow keeps moving.
    EXPECT_EQ(arrow->DelayDestroy(), 0.0f);
    const float x = arrow->transform()->position().x;
    Frames(2, step);
    EXPECT_GT(arrow->transform()->position().x, x);
}

TEST_F(Projectiles, TheEleventhArrowGivenBackToAFullPoolIsDestroyed) {
    Control();
    DangerBow* bow = MakeBow({0, 0});
    // These references turn false when their object is destroyed. Raw pointers could not be
    // checked for the eleventh arrow, which no longer exists at the end.
    std::vector<engine::Ref<DangerBowArow>> made;
    for (int i = 0; i < 11; ++i) made.emplace_back(bow->CreateArow());
    for (auto& a : made) bow->DestroyArow(a.get());
    EXPECT_EQ(bow->TrashCount(), 10u);
    // Destruction takes effect during a frame, so one has to pass before the references are read.
    // A single frame is far too short for the bow to take an arrow from the pool itself.
    Frames(1, step);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(made[static_cast<size_t>(i)]) << i;
    EXPECT_FALSE(made[10]) << "destroyed, not kept";
    EXPECT_EQ(bow->CreateArow(), made[0].get()) << "taken from the front";
}

TEST_F(Projectiles, ABowHoldsStillWhilePausedAndWithoutAController) {
    StubControl* c = Control(GameState::Pause);
    DangerBow* bow = MakeBow({0, 0});
    Frames(200, step);
    // 200 frames are 4 s, more than three cycles. The clock has to stay at zero, because time
    // gathered during a pause would let the bow shoot at once when play resumes.
    EXPECT_EQ(bow->TimeActive(), 0.0f);
    EXPECT_TRUE(Arrows().empty());
    engine::Destroy(c->gameObject());
    Frames(200, step);
    EXPECT_TRUE(Arrows().empty());
}

TEST_F(Projectiles, ABowWithNoNockingTimeStillShoots) {
    Control();
    DangerBow* bow = MakeBow({0, 0});
    // Zero is the edge case where the nocking phase has no length. The rest before it still takes
    // about 51 frames, so 60 leave only a small margin.
    bow->timeDelayFire = 0;
    EXPECT_TRUE(FramesUntil([&] { return Flying() != nullptr; }, 60, step));
}

// --- Cannon and balls -------------------------------------------------------

TEST_F(Projectiles, ACannonLobsABallThatExplodesByItselfAndKillsWhileExploding) {
    Control();
    DangerCannon* cannon = MakeCannon({0, 0});
    // Half a second is 25 frames. One of them is used up below to read the launch speed, which
    // leaves the 24 expected until the explosion.
    cannon->boomTimeLife = 0.5f;
    ASSERT_NEAR(FramesTo([&] { return !Balls().empty(); }, 100, step), 51, 1) << "after more than 1 s";
    DangerCannonBoom* ball = Balls().front();
    EXPECT_EQ(ball->transform()->parent(), cannon->transform()->parent());
    EXPECT_TRUE(ball->IsEnable());
    Frames(1, step);
    EXPECT_GT(ball->Rigid2D()->velocity().magnitude(), 1.0f) << "launched by the impulse";
    EXPECT_NEAR(FramesTo([&] { return ball->IsExplosion(); }, 100, step), 24, 2) << "its life ran out";
    const Vec2 at = ball->transform()->position();
    EXPECT_EQ(ball->Rigid2D()->velocity(), Vec2{});
    EXPECT_EQ(ball->Rigid2D()->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    // This person is put in place only after the explosion has begun, so the death cannot come
    // from the flying ball's first hit.
    TestHuman* late = Person(at, true);
    Frames(2, step);
    EXPECT_TRUE(Dead(late)) << "still deadly while exploding";
    EXPECT_EQ(Vec2(ball->transform()->position()), at) << "frozen in place";
    ASSERT_TRUE(FramesUntil([&] { return !ball->gameObject()->activeSelf(); }, 40, step));
    EXPECT_FALSE(ball->IsEnable());
    EXPECT_EQ(cannon->TrashCount(), 1u);
}

TEST_F(Projectiles, ABallThatHitsAPersonExplodesAtOnce) {
    Control();
    DangerCannon* cannon = MakeCannon({0, 0});
    ASSERT_TRUE(FramesUntil([&] { return !Balls().empty(); }, 100, step));
    DangerCannonBoom* ball = Balls().front();
    EXPECT_FALSE(ball->IsExplosion());
    // The person is placed right on the ball, so contact comes in the next frames while nearly all
    // of the ball's life is left. TimeLife counts down, and a value above 4 therefore rules out an
    // explosion by timeout.
    TestHuman* victim = Person(ball->transform()->position(), true);
    Frames(2, step);
    EXPECT_TRUE(Dead(victim));
    EXPECT_TRUE(ball->IsExplosion());
    EXPECT_GT(ball->TimeLife(), 4.0f) << "long before its life ran out";
    (void)cannon;
}

TEST_F(Projectiles, APooledBallIsLaunchedAgainFromTheCannon) {
    Control();
    DangerCannon* cannon = MakeCannon({0, 0});
    // The short life lets the ball explode and return before the cannon's next shot, so the pool
    // holds exactly one ball and no other is in the air.
    cannon->boomTimeLife = 0.2f;
    cannon->timeDelay = 0.5f;
    ASSERT_TRUE(FramesUntil([&] { return cannon->TrashCount() == 1; }, 200, step));
    DangerCannonBoom* ball = Balls().empty() ? nullptr : Balls().front();
    EXPECT_EQ(ball, nullptr) << "the pooled ball is inactive";
    ASSERT_TRUE(FramesUntil([&] { return !Balls().empty(); }, 100, step));
    ball = Balls().front();
    EXPECT_EQ(cannon->TrashCount(), 0u);
    // The template sits at y = 0.5. The tolerance allows for a frame of flight, while a ball left
    // where it exploded or not moved back would tend to fall outside it.
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.2f) << "back at the muzzle";
    EXPECT_FALSE(ball->IsExplosion());
    Frames(1, step);
    EXPECT_GT(ball->Rigid2D()->velocity().magnitude(), 1.0f);
}

// --- Gun and bullets ------------------------------------------------------------

TEST_F(Projectiles, AGunFiresAfterItsStartThenEveryDelay) {
    Control();
    DangerGun* gun = MakeGun({0, 0});
    gun->start = 0.5f;
    gun->delay = 0.6f;
    // MakeGun has already activated the gun with its default times. Calling Awake again makes the
    // countdown begin from the values set just above.
    gun->Awake();
    std::vector<int> shots;
    size_t seen = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        world.Frame(step);
        // Growth of the list marks a shot. This works because no bullet disappears meanwhile: the
        // first has flown only about 3.4 units when the loop ends.
        if (LiveBullets().size() > seen) shots.push_back(frame);
        seen = LiveBullets().size();
    }
    ASSERT_GE(shots.size(), 2u);
    // The start of 0.5 s is 25 frames and the shot comes in the one after, 26. In the same way the
    // delay of 0.6 s is 30 frames plus one, so the second shot falls near frame 57.
    EXPECT_NEAR(shots[0], 26, 1);
    EXPECT_NEAR(shots[1] - shots[0], 31, 1) << "the delay, plus the frame that fires";
}

TEST_F(Projectiles, ABulletThatHitsABarrierBurstsHarmlesslyAndGoesBackToTheList) {
    Control();
    MakeGun({0, 0});
    Barrier({2, 0}, {0.2f, 2});
    ASSERT_TRUE(FramesUntil([&] { return !LiveBullets().empty(); }, 10, step));
    DangerGunBullet* bullet = LiveBullets().front();
    EXPECT_TRUE(bullet->IsEnable());
    ASSERT_TRUE(FramesUntil([&] { return bullet->IsExplosion(); }, 100, step));
    EXPECT_FALSE(bullet->IsEnable());
    // The collider is switched off as soon as the burst begins. That is why the bystander placed
    // on the same spot below survives.
    EXPECT_FALSE(bullet->BoxCollider()->enabled());
    const float x = bullet->transform()->position().x;
    EXPECT_GT(x, 1.6f);
    EXPECT_LT(x, 2.0f);
    TestHuman* bystander = Person(bullet->transform()->position(), true);
    Frames(2, step);
    EXPECT_EQ(bullet->transform()->position().x, x) << "stopped";
    EXPECT_FALSE(Dead(bystander)) << "the burst is harmless";
    ASSERT_TRUE(FramesUntil([&] { return !bullet->gameObject()->activeSelf(); }, 30, step));
    // The list is static and shared by all guns, so this exact count also relies on the list being
    // empty when the test begins.
    EXPECT_EQ(DangerGun::Trashs_Count(), 1u);
    EXPECT_FALSE(Dead(bystander));
}

TEST_F(Projectiles, ABulletKillsASlidingPersonAndBursts) {
    Control();
    MakeGun({0, 0});
    TestHuman* victim = Person({1.5f, 0}, true);
    ASSERT_TRUE(FramesUntil([&] { return Dead(victim); }, 100, step));
    DangerGunBullet* bullet = LiveBullets().front();
    EXPECT_TRUE(bullet->IsExplosion());
}

TEST_F(Projectiles, ABulletFlyingOutOfReachReturnsWithoutBursting) {
    Control();
    // The diagonal shot shows that the reach is a distance and not a limit on each axis: at 50
    // units from the origin x and y are each only about 35.
    DangerGun* gun = MakeGun({0, 0}, 45);
    gun->prefabBullet->velocityMove = 40;
    gun->delay = 100;
    ASSERT_TRUE(FramesUntil([&] { return !LiveBullets().empty(); }, 10, step));
    DangerGunBullet* bullet = LiveBullets().front();
    ASSERT_TRUE(FramesUntil([&] { return !bullet->gameObject()->activeSelf(); }, 200, step));
    EXPECT_FALSE(bullet->IsExplosion());
    // A speed of 40 gives 0.8 a frame, so the bullet crosses the limit on its 63rd step at about
    // 50.4. An overshoot of less than one step keeps it below 51.
    EXPECT_GE(Vec2(bullet->transform()->position()).magnitude(), 50.0f)
        << "no camera frame: 50 from the origin";
    EXPECT_LT(Vec2(bullet->transform()->position()).magnitude(), 51.0f);
    EXPECT_EQ(DangerGun::Trashs_Count(), 1u);
}

TEST_F(Projectiles, WithACameraFrameABulletReturnsBeyondItsWidthPlusHeight) {
    // An orthographic size of 5 makes the view 10 high, and 540 by 960 makes it 5.625 wide, which
    // adds up to the reach of 15.625. The screen is sized before the camera is created so that the
    // frame is worked out from these numbers.
    engine::Screen::SetSize(540, 960);
    auto* cam = Object("Main Camera", {1, 2});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    cam->AddComponent<KTool::FixResolution::CameraRect>();
    Control();
    // The gun stands exactly at the camera's position, so the distance flown and the distance from
    // the camera are the same.
    DangerGun* gun = MakeGun({1, 2});
    gun->prefabBullet->velocityMove = 10;
    gun->delay = 100;
    ASSERT_TRUE(FramesUntil([&] { return !LiveBullets().empty(); }, 10, step));
    DangerGunBullet* bullet = LiveBullets().front();
    ASSERT_TRUE(FramesUntil([&] { return !bullet->gameObject()->activeSelf(); }, 200, step));
    const float away = engine::Vec2::Distance(bullet->transform()->position(), {1, 2});
    EXPECT_GT(away, 15.625f);
    // At 0.2 a frame the bullet can overshoot the limit by at most one step. The extra 0.01 covers
    // rounding.
    EXPECT_LT(away, 15.625f + 0.21f);
    EXPECT_FALSE(bullet->IsExplosion());
}

TEST_F(Projectiles, ACannonHoldsStillWhilePausedAndItsBallStopsExploding) {
    StubControl* c = Control(GameState::Pause);
    DangerCannon* cannon = MakeCannon({0, 0});
    Frames(100, step);
    EXPECT_TRUE(Balls().empty()) << "no shot in pause";
    c->Set(GameState::Run);
    ASSERT_TRUE(FramesUntil([&] { return !Balls().empty(); }, 100, step));
    DangerCannonBoom* ball = Balls().front();
    // The hit is reported by hand, which starts the explosion at a known frame without needing a
    // person in the ball's path.
    ball->OnHit_Human();
    Frames(1, step);
    c->Set(GameState::Pause);
    auto picture = ball->Render()->sprite();
    Frames(30, step);
    EXPECT_TRUE(ball->gameObject()->activeSelf()) << "the explosion waits";
    EXPECT_EQ(ball->Render()->sprite(), picture);
    // For a running explosion a missing controller is not the same as a pause: it goes on to the
    // end and the ball returns to the pool.
    engine::Destroy(c->gameObject());
    EXPECT_TRUE(FramesUntil([&] { return !ball->gameObject()->activeSelf(); }, 40, step))
        << "with no controller it carries on";
    EXPECT_EQ(cannon->TrashCount(), 1u);
}

TEST_F(Projectiles, TheEleventhBallGivenBackToAFullPoolIsDestroyed) {
    // The pause keeps the cannon from firing by itself, so the pool changes only through the calls
    // below.
    Control(GameState::Pause);
    DangerCannon* cannon = MakeCannon({0, 0});
    std::vector<engine::Ref<DangerCannonBoom>> made;
    for (int i = 0; i < 11; ++i) made.emplace_back(cannon->CreateBoom());
    for (auto& b : made) cannon->DestroyBoom(b.get());
    EXPECT_EQ(cannon->TrashCount(), 10u);
    Frames(1, step);
    EXPECT_TRUE(made[9]);
    EXPECT_FALSE(made[10]);
}

TEST_F(Projectiles, TheSharedListKeepsFifteenAndDropsDestroyedBullets) {
    Control(GameState::Pause); // the gun fires only when told here
    DangerGun* gun = MakeGun({0, 0});
    std::vector<engine::Ref<DangerGunBullet>> made;
    // While the list is empty, Trashs_Remove makes a new bullet, so these calls give sixteen
    // different ones. Adding them back in the same order puts made[0] at the front.
    for (int i = 0; i < 16; ++i) made.emplace_back(gun->Trashs_Remove());
    for (auto& b : made) DangerGun::Trashs_Add(b.get());
    EXPECT_EQ(DangerGun::Trashs_Count(), 15u);
    Frames(1, step);
    EXPECT_FALSE(made[15]) << "the sixteenth is destroyed";
    EXPECT_TRUE(made[14]);

    // A bullet destroyed while in the list (its level unloaded) costs one shot.
    engine::Destroy(made[0]->gameObject());
    Frames(1, step);
    // The front entry refers to a destroyed bullet. It is dropped and null is returned instead of
    // trying the next one, so the count goes from 15 to 14 and a caller has to accept null.
    EXPECT_EQ(gun->Trashs_Remove(), nullptr);
    EXPECT_EQ(DangerGun::Trashs_Count(), 14u);
    DangerGunBullet* next = gun->Trashs_Remove();
    EXPECT_EQ(next, made[1].get());
    // A bullet taken from the list has to be ready to fly: active, no longer exploding and back at
    // the gun, whatever state it was returned in.
    EXPECT_TRUE(next->gameObject()->activeSelf());
    EXPECT_FALSE(next->IsExplosion());
    EXPECT_EQ(Vec2(next->transform()->position()), Vec2(gun->transform()->position()));
}

TEST_F(Projectiles, BulletsAndGunsHoldStillWhilePaused) {
    StubControl* c = Control();
    MakeGun({0, 0});
    ASSERT_TRUE(FramesUntil([&] { return !LiveBullets().empty(); }, 10, step));
    DangerGunBullet* bullet = LiveBullets().front();
    Frames(5, step);
    c->Set(GameState::Pause);
    const float x = bullet->transform()->position().x;
    Frames(100, step);
    EXPECT_EQ(bullet->transform()->position().x, x);
    // Two paused seconds pass, and the unchanged count shows that the gun fired nothing while the
    // bullet stood still.
    EXPECT_EQ(LiveBullets().size(), 1u);
}

// --- Mine -------------------------------------------------------------------------

TEST_F(Projectiles, AMineExplodesOnceStaysDeadlyAndItsMoverGoesWithIt) {
    Control();
    auto* track = Object("Track", {0, 0});
    auto* a = Object("A", {-1, 0}, "Default", track->transform())->AddComponent<engine::SpriteRenderer>();
    auto* b = Object("B", {1, 0}, "Default", track->transform())->AddComponent<engine::SpriteRenderer>();
    auto* g = Object("Mine", {0, 0}, "Danger", track->transform());
    g->AddComponent<engine::SpriteRenderer>();
    g->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    auto* mine = g->AddComponent<DangerMine>();
    mine->explosions = Pictures(4);
    auto* moverObject = Object("Mover", {0, 0});
    auto* mover = moverObject->AddComponent<MoveDanger>();
    mover->pointA = a, mover->pointB = b, mover->danger = mine;
    // The mover was added to an active object before its points and mine were known. Switching it
    // off and on lets it start again with all three set.
    moverObject->SetActive(false);
    moverObject->SetActive(true);
    engine::Ref<DangerMine> mineRef = mine;
    engine::Ref<MoveDanger> moverRef = mover;

    TestHuman* first = Person({0, 0}, true);
    Frames(1, step);
    EXPECT_TRUE(Dead(first));
    EXPECT_TRUE(mine->IsExplosion());
    // The first person has already set the mine off. The second arrives during the explosion and
    // must die without starting it anew, or the mine would last longer than planned.
    TestHuman* second = Person({0, 0}, true);
    Frames(1, step);
    EXPECT_TRUE(Dead(second)) << "deadly while exploding; touched again without a second explosion";
    EXPECT_TRUE(mine->IsEnable());
    ASSERT_TRUE(FramesUntil([&] { return !mineRef; }, 60, step));
    // The mover can only notice that its mine is gone in an update after the destruction, hence
    // one more frame.
    Frames(1, step);
    EXPECT_FALSE(moverRef) << "the mover removes itself once its mine is gone";
}

TEST_F(Projectiles, AMineExplosionRunsWithoutAControllerButNotInPause) {
    StubControl* c = Control(GameState::Pause);
    auto* g = Object("Mine", {0, 0}, "Danger");
    auto* render = g->AddComponent<engine::SpriteRenderer>();
    auto* mine = g->AddComponent<DangerMine>();
    mine->explosions = Pictures(2);
    engine::Ref<DangerMine> ref = mine;
    mine->OnHit_Human();
    // The second call stands for another touch during the explosion and must have no further
    // effect.
    mine->OnHit_Human();
    Frames(30, step);
    EXPECT_TRUE(ref);
    EXPECT_EQ(render->sprite(), nullptr) << "no picture shown while paused";
    engine::Destroy(c->gameObject());
    EXPECT_TRUE(FramesUntil([&] { return !ref; }, 30, step));
}

TEST_F(Projectiles, AnEmptyExplosionFinishesOnItsFirstFrame) {
    auto* g = Object("Mine", {0, 0}, "Danger");
    auto* mine = g->AddComponent<DangerMine>();
    engine::Ref<DangerMine> ref = mine;
    // This mine has no pictures, no renderer and no controller in the world. The explosion must
    // cope with all of that and still remove the mine within one frame.
    mine->OnHit_Human();
    Frames(1, step);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace hazardtest
