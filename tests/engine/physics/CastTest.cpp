// Circle, box and ray casts against the exact collider outlines.
#include <cmath>

#include "PhysicsFixture.h"

using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Vec2;

namespace physicstest {
namespace {

// A fixed set of targets with easily computed outlines, built anew for each test. None has a body,
// so they stay where they are put. The two that tests alter or compare against are kept as
// pointers; the others are recognised by name.
class PhysicsCasts : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Covers -1 to 1 on both axes, so its left face is at x = -1.
        box = Box("Wall", {0, 0}, {2, 2}, "Barrier");
        // Spans x from 4 to 6, straight behind the wall for casts along y = 0.
        circle = Circle("Peg", {5, 0}, 1.0f, "Block");
        auto* turned = Box("Diamond", {0, -5}, {2, 2}, "Barrier");
        // Turned by 45 degrees, its corners lie sqrt(2) from the centre, so the lowest is at y =
        // -5 - sqrt(2).
        turned->transform()->SetRotation(45.0f);
        auto* scaled = Box("Slab", {-6, 6}, {1, 1}, "Barrier");
        // Becomes 4 wide and 0.5 high, which puts its top at y = 6.25.
        scaled->transform()->SetLocalScale({4, 0.5f, 1});
        auto* capsule = Object("Pill", {0, 5}, "Barrier")->AddComponent<engine::CapsuleCollider2D>();
        // Upright: the straight sides run from y = 4 to 6 at x = -0.5 and 0.5, and the caps reach
        // 3.5 and 6.5.
        capsule->SetSize({1, 3});
    }
    engine::BoxCollider2D* box = nullptr;
    engine::CircleCollider2D* circle = nullptr;
};

// One cast and its expected contact. The travelled length is not listed, because it follows from
// origin and centre.
struct CircleCase {
    const char* what;
    Vec2 origin;
    Vec2 direction;
    float distance;
    Vec2 centre; // where the circle touches
    Vec2 normal;
    const char* collider;
};

TEST_F(PhysicsCasts, CircleCastTouchesExactOutline) {
    constexpr float r = 0.25f;
    // The centres are 0.9 apart in x and touch at 1 + 0.25 = 1.25, leaving sqrt(0.7525), about
    // 0.867, in y. Dividing both offsets by 1.25 gives the normal.
    const float dy = std::sqrt(1.5625f - 0.81f); // 1.25² - 0.9²
    const float s2 = std::sqrt(2.0f);
    // For the corner case the path runs 0.2 above the corner at (-1, 1). With radius 0.25 the
    // centre stops sqrt(0.0625 - 0.04) = 0.15 before it, at x = -1.15, and the normal is (-0.15,
    // 0.2) / 0.25 = (-0.6, 0.8).
    const CircleCase cases[] = {
        {"box face", {-3, 0}, {1, 0}, 5, {-1.25f, 0}, {-1, 0}, "Wall"},
        {"box face near its end", {-3, 0.9f}, {1, 0}, 5, {-1.25f, 0.9f}, {-1, 0}, "Wall"},
        {"box corner", {-3, 1.2f}, {1, 0}, 5, {-1.15f, 1.2f}, {-0.6f, 0.8f}, "Wall"},
        {"box top, direction not unit length", {0.5f, 3}, {0, -2}, 5, {0.5f, 1.25f}, {0, 1}, "Wall"},
        {"circle head on", {5, -4}, {0, 1}, 10, {5, -1.25f}, {0, -1}, "Peg"},
        {"circle off centre", {5.9f, -4}, {0, 1}, 10, {5.9f, -dy}, {0.9f / 1.25f, -dy / 1.25f}, "Peg"},
        {"turned box corner", {0, -9}, {0, 1}, 5, {0, -5 - s2 - r}, {0, -1}, "Diamond"},
        {"scaled box", {-6, 9}, {0, -1}, 5, {-6, 6.25f + r}, {0, 1}, "Slab"},
        {"capsule side", {-3, 5.5f}, {1, 0}, 5, {-0.75f, 5.5f}, {-1, 0}, "Pill"},
        {"capsule cap", {0, 9}, {0, -1}, 5, {0, 6.5f + r}, {0, 1}, "Pill"},
    };
    for (const auto& c : cases) {
        RaycastHit2D hit = Physics2D::CircleCast(c.origin, r, c.direction, c.distance, Physics2D::AllLayers);
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit.collider->name(), c.collider) << c.what;
        // Distances are in world units whatever the direction's length: the {0, -2} case goes from
        // y = 3 to 1.25 and must report 1.75, not half of it.
        float travelled = Vec2::Distance(c.origin, c.centre);
        EXPECT_NEAR(hit.distance, travelled, 1e-4f) << c.what;
        EXPECT_NEAR(hit.fraction, travelled / c.distance, 1e-4f) << c.what;
        ExpectNear(hit.normal, c.normal, 1e-4f, c.what);
        // Ties point and normal together: one radius out from the contact must give back the
        // circle's centre.
        ExpectNear(hit.point + hit.normal * r, c.centre, 1e-4f, c.what);
        ExpectNear(hit.centroid, c.centre, 1e-4f, c.what);
    }
}

TEST_F(PhysicsCasts, HitsSitOnTheOutlineNotOnBox2DsPolygonSkin) {
    RaycastHit2D hit = Physics2D::CircleCast({-3, 0}, 0.25f, {1, 0}, 5, Physics2D::AllLayers);
    ASSERT_TRUE(hit);
    // Box2D's polygons are 0.01 fatter than their corners; the rope rounds to 0.001, so that would show.
    EXPECT_NEAR(hit.point.x, -1.0f, 1e-4f);
    // From -3 to the face at -1 is 2, less the radius 0.25.
    EXPECT_NEAR(hit.distance, 1.75f, 1e-4f);
    // The point is kept just clear of the surface so the next cast from there does not start inside.
    EXPECT_GT(hit.point.x, -1.0f - 1e-3f);
    // The gap must be there but tiny: together with the check above, the point lies within 0.0001
    // outside the face.
    EXPECT_LT(hit.point.x, -1.0f);
}

TEST_F(PhysicsCasts, MissesAndShortCasts) {
    // At y = 1.3 the circle passes 0.3 from the wall's corner, more than its radius, and clears
    // the top of the peg by 0.05. The short cast ends 0.01 before the contact at 1.75.
    struct Miss {
        const char* what;
        Vec2 origin, direction;
        float distance;
    } misses[] = {
        {"passes the corner just outside", {-3, 1.3f}, {1, 0}, 12},
        {"stops short of the face", {-3, 0}, {1, 0}, 1.74f},
        {"moves away", {-3, 0}, {-1, 0}, 10},
        {"zero length outside", {-3, 0}, {1, 0}, 0},
        {"zero direction outside", {-3, 0}, {0, 0}, 5},
    };
    // The single and the collecting form must agree that nothing was hit.
    for (const auto& m : misses) {
        EXPECT_FALSE(Physics2D::CircleCast(m.origin, 0.25f, m.direction, m.distance, Physics2D::AllLayers))
            << m.what;
        EXPECT_TRUE(
            Physics2D::CircleCastAll(m.origin, 0.25f, m.direction, m.distance, Physics2D::AllLayers).empty())
            << m.what;
    }
}

TEST_F(PhysicsCasts, StartingInsideHitsAtFractionZeroAgainstTheMotion) {
    // At x = -1.2 the centre is 0.2 from the face, less than the radius, so the circle overlaps
    // from the start.
    struct Inside {
        const char* what;
        Vec2 origin;
        float distance;
    } cases[] = {
        {"shallow: the rim overlaps the face", {-1.2f, 0.3f}, 3},
        {"deep: the centre is inside", {0.5f, 0.2f}, 3},
        {"zero length is an overlap test", {-1.2f, 0.3f}, 0},
    };
    // Already unit length (0.36 + 0.64 = 1), so the expected normal is simply its negative.
    const Vec2 dir{0.6f, 0.8f};
    for (const auto& c : cases) {
        RaycastHit2D hit = Physics2D::CircleCast(c.origin, 0.25f, dir, c.distance, Physics2D::AllLayers);
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit.collider, box) << c.what;
        EXPECT_EQ(hit.fraction, 0.0f) << c.what;
        EXPECT_EQ(hit.distance, 0.0f) << c.what;
        // An overlap at the start has no surface it arrived at, so the normal points back along
        // the motion, even for a cast of zero length.
        ExpectNear(hit.normal, -dir, 1e-6f, c.what);
        ExpectNear(hit.centroid, c.origin, 1e-6f, c.what);
        // The point lies in the overlap: inside the circle and on or in the box.
        EXPECT_LE(Vec2::Distance(hit.point, c.origin), 0.25f + 1e-6f) << c.what;
        // The wall's half size is 1, so these two lines mean on or inside the box.
        EXPECT_LE(std::fabs(hit.point.x), 1.0f + 1e-6f) << c.what;
        EXPECT_LE(std::fabs(hit.point.y), 1.0f + 1e-6f) << c.what;
    }
    // Shallow: the box's nearest point to the centre; deep: the centre itself.
    ExpectNear(Physics2D::CircleCast({-1.2f, 0.3f}, 0.25f, dir, 3, Physics2D::AllLayers).point, {-1, 0.3f},
               1e-6f, "shallow point");
    ExpectNear(Physics2D::CircleCast({0.5f, 0.2f}, 0.25f, dir, 3, Physics2D::AllLayers).point, {0.5f, 0.2f},
               1e-6f, "deep point");
}

TEST_F(PhysicsCasts, AllHitsComeNearestFirstAndMasksFilterThem) {
    auto hits = Physics2D::CircleCastAll({-3, 0}, 0.25f, {1, 0}, 10, Physics2D::AllLayers);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, box);
    EXPECT_EQ(hits[1].collider, circle);
    // The peg's near side is at x = 4, so the centre stops at 3.75, which is 6.75 from -3 and
    // 0.675 of the cast length.
    EXPECT_NEAR(hits[1].distance, 6.75f, 1e-4f);
    EXPECT_NEAR(hits[1].fraction, 0.675f, 1e-4f);

    // The wall still stands in the way, but a collider outside the mask neither appears nor blocks
    // what lies behind it.
    auto blocks = Physics2D::CircleCastAll({-3, 0}, 0.25f, {1, 0}, 10, engine::LayerMask::GetMask({"Block"}));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].collider, circle);
    EXPECT_FALSE(
        Physics2D::CircleCast({-3, 0}, 0.25f, {1, 0}, 10, engine::LayerMask::GetMask({"Human", "Danger"})));
    // The circle starts inside the wall, so nothing but the mask can make this miss.
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.25f, {1, 0}, 0, 0)) << "an empty mask sees nothing";
}

TEST_F(PhysicsCasts, TriggersAreHitUnlessQueriesAreToldOtherwise) {
    circle->SetIsTrigger(true);
    EXPECT_EQ(Physics2D::CircleCast({5, -4}, 0.25f, {0, 1}, 10, Physics2D::AllLayers).collider, circle);
    // A global setting that would carry over into later tests, so it is turned back on at the end.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics2D::CircleCast({5, -4}, 0.25f, {0, 1}, 10, Physics2D::AllLayers));
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, Physics2D::AllLayers), nullptr);
    Physics2D::SetQueriesHitTriggers(true);
}

TEST_F(PhysicsCasts, QueriesSeeTransformAndSizeChangesAtOnce) {
    // The wall now covers y from 2 to 4 and the cast at y = 0 passes below it. No step is run in
    // this test, so queries must pick up pending changes themselves.
    box->transform()->SetPosition({0, 3});
    EXPECT_FALSE(Physics2D::CircleCast({-3, 0}, 0.25f, {1, 0}, 5, engine::LayerMask::GetMask({"Barrier"})));
    // Centred on y = 3 and 8 high, it reaches from -1 to 7 and crosses the cast again.
    box->SetSize({2, 8});
    RaycastHit2D hit =
        Physics2D::CircleCast({-3, 0}, 0.25f, {1, 0}, 5, engine::LayerMask::GetMask({"Barrier"}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 1.75f, 1e-4f);
    // Shifts the left face from x = -1 to 0, which makes the distance 2.75.
    box->SetOffset({1, 0});
    EXPECT_NEAR(Physics2D::CircleCast({-3, 0}, 0.25f, {1, 0}, 5, Physics2D::AllLayers).distance, 2.75f,
                1e-4f);

    // A collider on a child follows its parent.
    auto* arm = Object("Arm", {10, 10});
    auto* tip = world.CreateGameObject("Tip", arm->transform());
    tip->transform()->SetLocalPosition({2, 0});
    tip->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    // Turns the local (2, 0) into (0, 2), so the tip ends up at (10, 12) though its own transform
    // was not touched.
    arm->transform()->SetRotation(90.0f);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 12}, Physics2D::AllLayers)->gameObject(), tip);
}

TEST_F(PhysicsCasts, AHandleStoppedByACastNeverSinksIn) {
    // The handle moves toward a point inside the wall, stopping at each first hit beyond fraction 0.
    constexpr float r = 0.5f;
    Vec2 pos{-4, 0.37f};
    const Vec2 target{0.2f, 0.1f};
    // Twenty frames of 0.4 could cover 8 units, well past the wall, so most of them push against a
    // handle that is already stopped.
    for (int frame = 0; frame < 20; ++frame) {
        Vec2 next = Vec2::MoveTowards(pos, target, 0.4f);
        Vec2 d = next - pos;
        // The step vector serves as direction and its length as distance, so the cast covers
        // exactly this frame's move. Hits come nearest first, so the first one beyond fraction 0
        // is the stop.
        for (const RaycastHit2D& h : Physics2D::CircleCastAll(pos, r, d, d.magnitude(), Physics2D::AllLayers))
            if (h.collider && h.fraction > 0) {
                // Puts the centre one radius away from the contact. As the point is kept slightly
                // off the surface, the handle ends up clear of the wall and the next cast does not
                // begin in overlap.
                next = h.point + h.normal.normalized() * r;
                break;
            }
        pos = next;
        // Checked on each frame, since sinking in slightly would turn the next hit into fraction
        // 0, which the loop skips, and let the handle through.
        EXPECT_EQ(Physics2D::OverlapCircle(pos, r, Physics2D::AllLayers), nullptr) << "frame " << frame;
    }
    // The face at -1 less the radius 0.5.
    EXPECT_NEAR(pos.x, -1.5f, 1e-3f);
    // Pulled back out, it moves freely.
    EXPECT_FALSE(Physics2D::CircleCast(pos, r, {-1, 0}, 1, Physics2D::AllLayers));
}

TEST_F(PhysicsCasts, BoxCastsReportEveryHitLikeALaserBeam) {
    // A beam 0.2 thick from x = -5 to the right: the wall's face, then the peg.
    auto hits = Physics2D::BoxCastAll({-5, 0}, {0.2f, 0.2f}, 0, {1, 0}, 15, Physics2D::AllLayers);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, box);
    // The size is the full width, so the leading edge starts at -4.9 and meets the face after 3.9.
    EXPECT_NEAR(hits[0].distance, 3.9f, 1e-4f);
    ExpectNear(hits[0].point, {-1, 0}, 1e-4f, "face contact");
    ExpectNear(hits[0].normal, {-1, 0}, 1e-5f, "face normal");
    EXPECT_EQ(hits[1].collider, circle);
    // The wall does not end the cast: the edge goes on from -4.9 to the peg at x = 4.
    EXPECT_NEAR(hits[1].distance, 8.9f, 1e-4f);
    ExpectNear(hits[1].point, {4, 0}, 1e-4f, "peg contact");

    // Turned 45 degrees, the box's corner reaches the face first.
    RaycastHit2D turned = Physics2D::BoxCast({-5, 0}, {0.2f, 0.2f}, 45, {1, 0}, 15, Physics2D::AllLayers);
    ASSERT_TRUE(turned);
    // The corner sticks out 0.1 * sqrt(2), about 0.141, instead of 0.1, so the hit comes at about
    // 3.859.
    EXPECT_NEAR(turned.distance, 4.0f - 0.1f * std::sqrt(2.0f), 1e-4f);
    ExpectNear(turned.point, {-1, 0}, 1e-4f, "corner contact");

    // A box that starts inside a collider reports it at fraction 0, then the others.
    auto fromInside = Physics2D::BoxCastAll({0.5f, 0}, {0.2f, 0.2f}, 0, {1, 0}, 15, Physics2D::AllLayers);
    ASSERT_EQ(fromInside.size(), 2u);
    EXPECT_EQ(fromInside[0].fraction, 0.0f);
    EXPECT_EQ(fromInside[0].collider, box);
    // The leading edge starts at x = 0.6, leaving 3.4 to the peg.
    EXPECT_NEAR(fromInside[1].distance, 3.4f, 1e-4f);
}

TEST_F(PhysicsCasts, RaysAndOverlaps) {
    RaycastHit2D ray = Physics2D::Raycast({-3, 0.5f}, {1, 0}, 10, Physics2D::AllLayers);
    ASSERT_TRUE(ray);
    ExpectNear(ray.point, {-1, 0.5f}, 1e-4f, "ray point");
    // From -3 to -1 is 2 of the 10 units.
    EXPECT_NEAR(ray.fraction, 0.2f, 1e-5f);
    EXPECT_EQ(Physics2D::RaycastAll({-3, 0}, {1, 0}, 10, Physics2D::AllLayers).size(), 2u);

    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, -0.9f}, Physics2D::AllLayers), box);
    EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 0}, Physics2D::AllLayers), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({1.2f, 0}, 0.25f, Physics2D::AllLayers), box);
    // Reaches from x = 0.9 to 4.1, just into both the wall and the peg.
    EXPECT_EQ(Physics2D::OverlapCircleAll({2.5f, 0}, 1.6f, Physics2D::AllLayers).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapBox({2.5f, 0}, {3.2f, 0.1f}, 0, Physics2D::AllLayers), box);
    // Fits the gap between them: 2.5 - 1.45 = 1.05 and 2.5 + 1.45 = 3.95.
    EXPECT_EQ(Physics2D::OverlapBox({2.5f, 0}, {2.9f, 0.1f}, 0, Physics2D::AllLayers), nullptr);
    EXPECT_EQ(Physics2D::OverlapBoxAll({2.5f, 0}, {3.2f, 0.1f}, 0, Physics2D::AllLayers).size(), 2u);
}

TEST_F(PhysicsCasts, DisabledAndInactiveCollidersAreNotSeen) {
    box->SetEnabled(false);
    // With the wall switched off the same cast goes through to the peg, with no step needed in
    // between.
    EXPECT_EQ(Physics2D::CircleCast({-3, 0}, 0.25f, {1, 0}, 10, Physics2D::AllLayers).collider, circle);
    box->SetEnabled(true);
    EXPECT_EQ(Physics2D::CircleCast({-3, 0}, 0.25f, {1, 0}, 10, Physics2D::AllLayers).collider, box);
    // Deactivating the object hides a collider that is itself still enabled.
    box->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::CircleCast({-3, 0}, 0.25f, {1, 0}, 10, Physics2D::AllLayers).collider, circle);
}

} // namespace
} // namespace physicstest
