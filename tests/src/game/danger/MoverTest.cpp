// The movers: line, closed path, pendulum and circle; their turns, wraps and pauses.
#include "HazardFixture.h"

#include "game/danger/DangerChainsaw.h"
#include "game/danger/DangerThorn.h"
#include "game/danger/MoveDanger.h"
#include "game/danger/MovePathDanger.h"
#include "game/danger/PendulumDanger.h"
#include "game/danger/RotationDanger.h"

using namespace Tarnwick::Game::Danger;
using engine::Vec2;

namespace hazardtest {
namespace {

// Turns speeds into round steps: at 1 unit a second a hazard goes 0.02 in a frame, and 50 frames
// make a second.
constexpr float step = 0.02f;

class Movers : public HazardTest {
protected:
    // The line and path movers take their ends and corners as sprite renderers, hence the
    // component on an object that needs no picture.
    engine::SpriteRenderer* Marker(Vec2 at) {
        return Object("Marker", at)->AddComponent<engine::SpriteRenderer>();
    }
    DangerThorn* Hazard(Vec2 at, engine::Transform* parent = nullptr) {
        auto* g = Object("Hazard", at, "Danger", parent);
        // A depth of 0.5 lets the tests see whether a mover keeps the hazard's own depth or writes
        // another. The position is local, so under a pivot it is an offset from that pivot.
        g->transform()->SetLocalPosition({at.x, at.y, 0.5f});
        return g->AddComponent<DangerThorn>();
    }
    /// A mover added to an inactive object, its fields set, then woken (as a loaded level does).
    template <typename T, typename F>
    T* Mover(engine::GameObject* g, F&& setup) {
        g->SetActive(false);
        T* m = g->AddComponent<T>();
        // Runs before the object wakes, so starting places worked out from the fields are already
        // there for checks made before the first frame.
        setup(m);
        g->SetActive(true);
        return m;
    }
    // Drops the depth, which the tests compare apart where it matters.
    static Vec2 At(DangerObject* d) { return d->transform()->position(); }
};

TEST_F(Movers, ALineMoverGoesFromAToBAndBack) {
    Control();
    DangerThorn* hazard = Hazard({9, 9});
    auto* a = Marker({-1, 0});
    auto* b = Marker({1, 0});
    auto* m = Mover<MoveDanger>(Object("Line", {0, 0}), [&](MoveDanger* m) {
        m->pointA = a, m->pointB = b, m->danger = hazard;
        m->startPoint = 0;
        m->velocity = 1;
        m->rotation = 45;
    });
    // Neither value waits for a frame: the line is 2 units long and a start point of 0 puts the
    // hazard's place at A.
    EXPECT_EQ(m->Distance(), 2.0f);
    EXPECT_EQ(m->MoveDistance(), 0.0f);
    Frames(1, step);
    EXPECT_NEAR(At(hazard).x, -0.98f, 1e-4f);
    EXPECT_EQ(hazard->transform()->position().z, 0.5f) << "keeps its own depth";
    // After one frame 1.98 units are left at 0.02 a frame, which is 99 frames.
    EXPECT_NEAR(FramesTo([&] { return At(hazard).x >= 1.0f; }, 200, step), 99, 1) << "distance / velocity";
    // The direction is kept in the sign of velocity itself, so turning changes the public field.
    // Code that sets the speed of a moving hazard sets its direction too.
    EXPECT_LT(m->velocity, 0.0f) << "turned at B";
    // One second back from B at 1 unit a second ends in the middle of the line; the tolerance
    // leaves room for the frame in which it turned.
    Frames(50, step);
    EXPECT_NEAR(At(hazard).x, 0.0f, 0.03f);
    // The spin is compared as a difference of angles, so it does not matter by how many full turns
    // the stored rotation differs.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(hazard->transform()->rotation(), 45.0f * engine::Time::time()),
                0.0f, 0.05f)
        << "spins meanwhile";
}

TEST_F(Movers, ALineMoverFollowsItsMarkersAndTurnsAtAAtOnceWhenHeadedThere) {
    Control();
    DangerThorn* hazard = Hazard({0, 0});
    auto* a = Marker({0, 0});
    auto* b = Marker({0, 4});
    auto* m = Mover<MoveDanger>(Object("Line", {0, 0}), [&](MoveDanger* m) {
        m->pointA = a, m->pointB = b, m->danger = hazard;
        m->startPoint = 0;
        m->velocity = -2;
    });
    Frames(1, step);
    EXPECT_EQ(At(hazard), Vec2(0, 0));
    EXPECT_EQ(m->velocity, 2.0f) << "reversed on its first frame";
    Frames(25, step);
    EXPECT_NEAR(At(hazard).y, 1.0f, 1e-4f);
    // Both markers shift sideways by the same amount, so the line keeps its length. The hazard
    // keeps its distance along it and takes on the new x in the next frame.
    a->transform()->SetPosition({2, 0});
    b->transform()->SetPosition({2, 4});
    Frames(1, step);
    EXPECT_NEAR(At(hazard).x, 2.0f, 1e-5f) << "markers read every frame";
}

// With no length there is no direction to move in. The hazard is not even brought to the markers
// at (1, 1) but stays at (3, 3), while the spin goes on: 90 degrees in one second.
TEST_F(Movers, ALineMoverOnOneSpotNeverMovesButStillSpins) {
    Control();
    DangerThorn* hazard = Hazard({3, 3});
    auto* a = Marker({1, 1});
    auto* b = Marker({1, 1});
    Mover<MoveDanger>(Object("Line", {0, 0}), [&](MoveDanger* m) {
        m->pointA = a, m->pointB = b, m->danger = hazard;
        m->velocity = 5;
        m->rotation = 90;
    });
    Frames(50, step);
    EXPECT_EQ(At(hazard), Vec2(3, 3));
    EXPECT_NEAR(hazard->transform()->rotation(), 90.0f, 0.01f);
}

TEST_F(Movers, APathMoverGoesRoundTheLoopAndWrapsOnALongFrame) {
    Control();
    DangerThorn* hazard = Hazard({0, 0});
    std::vector<engine::Ref<engine::SpriteRenderer>> square = {Marker({0, 0}), Marker({2, 0}), Marker({2, 2}),
                                                               Marker({0, 2})};
    auto* m = Mover<MovePathDanger>(Object("Path", {0, 0}), [&](MovePathDanger* m) {
        m->points = square;
        m->danger = hazard;
        // A share of the whole loop, not a distance. The square's sides add up to 8, counting the
        // one from the last marker back to the first, so 0.9 starts the hazard at 7.2.
        m->startPoint = 0.9f;
        m->velocity = 1;
    });
    EXPECT_EQ(m->TotalDistance(), 8.0f);
    EXPECT_EQ(m->MoveDistance(), 7.2f * 1.0f);
    // Distances along the loop and the points expected there. 7.5 lies on the closing side, 1.5
    // down from (0, 2). The loop ends at 8 on the first marker, but 9 gives the last marker:
    // Path_GetPoint does not wrap, so the mover has to bring its distance back into range first.
    struct Case {
        float d;
        Vec2 p;
    } points[] = {{0, {0, 0}}, {1, {1, 0}},       {2, {2, 0}}, {3, {2, 1}},
                  {5, {1, 2}}, {7.5f, {0, 0.5f}}, {8, {0, 0}}, {9, {0, 2}}};
    for (const Case& c : points) {
        Vec2 p = m->Path_GetPoint(c.d);
        EXPECT_NEAR(p.x, c.p.x, 1e-5f) << c.d;
        EXPECT_NEAR(p.y, c.p.y, 1e-5f) << c.d;
    }
    Frames(1, 0.3f); // a long frame near the end of the loop
    EXPECT_NEAR(m->MoveDistance(), 7.5f, 1e-4f);
    Frames(1, 0.3333f);
    EXPECT_NEAR(m->MoveDistance(), 7.8333f, 1e-3f);
    // 7.8333 + 0.3333 passes the end of the loop. The 0.1667 left over is carried into the next
    // round, so a slow frame does not cost the hazard any distance.
    Frames(1, 0.3333f);
    EXPECT_NEAR(m->MoveDistance(), 0.1667f, 1e-3f) << "wrapped to the start, not stopped at the last marker";
    EXPECT_NEAR(At(hazard).x, 0.1667f, 1e-3f);
    EXPECT_NEAR(At(hazard).y, 0.0f, 1e-5f);
    // Unlike the line mover, which leaves the hazard at its depth of 0.5.
    EXPECT_EQ(hazard->transform()->position().z, 0.0f) << "the path puts it at depth 0";
}

// The path is asked for points without having been set up. With no markers it answers (0, 0), and
// with one it gives that marker whatever the distance, so neither case may divide by a length of
// zero.
TEST_F(Movers, APathNeedsTwoMarkers) {
    auto* g = Object("Path", {0, 0});
    auto* m = g->AddComponent<MovePathDanger>();
    EXPECT_EQ(m->TotalDistance(), 0.0f);
    EXPECT_EQ(m->Path_GetPoint(3), Vec2(0, 0));
    m->points = {Marker({4, 5})};
    EXPECT_EQ(m->TotalDistance(), 0.0f);
    EXPECT_EQ(m->Path_GetPoint(3), Vec2(4, 5));
}

// The pivot is off the origin and has a depth of its own, so that local and world places can't be
// mistaken for each other in the checks.
TEST_F(Movers, APendulumSwingsBetweenItsLimits) {
    Control();
    auto* pivot = Object("Pivot", {1, 1});
    pivot->transform()->SetPosition({1, 1, 2});
    DangerThorn* bob = Hazard({0, 0}, pivot->transform());
    auto* string =
        Object("String", {0, 0}, "Default", pivot->transform())->AddComponent<engine::SpriteRenderer>();
    auto* p = Mover<PendulumDanger>(pivot, [&](PendulumDanger* p) {
        p->rope = string;
        p->danger = bob;
        p->radius = 20; // 2 units
        p->startRotation = -90;
        p->minRotation = -135;
        p->maxRotation = -45;
        p->rotation = 50;
    });
    // Relative to the pivot: with a radius of 2 units, angle 0 is (2, 0), though the pivot itself
    // is at (1, 1). Angles run anticlockwise from the right, which makes -90 straight down.
    EXPECT_EQ(p->GetPoint(0), Vec2(2, 0));
    Frames(1, step);
    // One frame at 50 degrees a second adds 1 to the start of -90.
    EXPECT_NEAR(p->CurrentRotation(), -89.0f, 1e-4f);
    const Vec2 local = bob->transform()->localPosition();
    EXPECT_NEAR(local.x, 2 * std::cos(-89 * engine::Mathf::Deg2Rad), 1e-4f);
    EXPECT_NEAR(local.y, 2 * std::sin(-89 * engine::Mathf::Deg2Rad), 1e-4f);
    EXPECT_EQ(bob->transform()->localPosition().z, 0.5f);
    EXPECT_NEAR(bob->transform()->rotation(), -89.0f, 1e-4f);
    EXPECT_NEAR(string->transform()->rotation(), -89.0f, 1e-4f);
    // The string's centre sits halfway between pivot and bob, and its rotation matches the bob's,
    // so it lies along the line joining them.
    EXPECT_NEAR(string->transform()->localPosition().x, local.x * 0.5f, 1e-5f);
    EXPECT_NEAR(string->transform()->localPosition().y, local.y * 0.5f, 1e-5f);
    EXPECT_EQ(string->transform()->localPosition().z, 2.0f) << "the pendulum's world depth";
    // Both begin outside the swing, lo above it and hi below, so the first frames replace them.
    float lo = 0, hi = -180;
    // Six seconds at 50 degrees a second make 300 degrees of travel, enough to go from -89 up to
    // -45, down to -135 and back again.
    for (int i = 0; i < 300; ++i) {
        Frames(1, step);
        lo = std::min(lo, p->CurrentRotation());
        hi = std::max(hi, p->CurrentRotation());
    }
    // Exact values, because a step past a limit is brought back onto it before the swing turns. If
    // the overshoot were kept, the arc would depend on the frame rate.
    EXPECT_EQ(hi, -45.0f);
    EXPECT_EQ(lo, -135.0f);
}

// Whichever way it steps, the pendulum leaves its range and is put back on -90 with the speed's
// sign reversed. The speed of 30 therefore reads -30, 30, -30 while the bob hangs still, 1 unit
// below the pivot.
TEST_F(Movers, APendulumWithEqualLimitsStaysAndFlipsEveryFrame) {
    Control();
    auto* pivot = Object("Pivot", {0, 0});
    DangerThorn* bob = Hazard({0, 0}, pivot->transform());
    auto* p = Mover<PendulumDanger>(pivot, [&](PendulumDanger* p) {
        p->danger = bob;
        p->radius = 10;
        p->startRotation = -90;
        p->minRotation = -90;
        p->maxRotation = -90;
        p->rotation = 30;
    });
    for (float expected : {-30.0f, 30.0f, -30.0f}) {
        Frames(1, step);
        EXPECT_EQ(p->CurrentRotation(), -90.0f);
        EXPECT_EQ(p->rotation, expected);
    }
    EXPECT_NEAR(At(bob).y, -1.0f, 1e-5f);
}

// The radius is not set here. The angle must stay at 0 in spite of the speed, and the bob keeps
// the offset of 0.5 it was placed with and is not pulled onto the pivot.
TEST_F(Movers, APendulumWithNoRadiusIsOff) {
    Control();
    auto* pivot = Object("Pivot", {0, 0});
    DangerThorn* bob = Hazard({0.5f, 0}, pivot->transform());
    auto* p = Mover<PendulumDanger>(pivot, [&](PendulumDanger* p) {
        p->danger = bob;
        p->rotation = 30;
        p->maxRotation = 90;
    });
    Frames(10, step);
    EXPECT_EQ(p->CurrentRotation(), 0.0f);
    EXPECT_EQ(p->GetPoint(45), Vec2(0, 0));
    EXPECT_EQ(At(bob).x, 0.5f);
}

// The angle starts at 1 and one frame takes 2 off it. It is kept as 359 and not as -1, so it stays
// within one turn however long the hazard circles.
TEST_F(Movers, ACircleMoverPassesThroughZeroBothWays) {
    Control();
    auto* pivot = Object("Pivot", {0, 0});
    DangerThorn* hazard = Hazard({0, 0}, pivot->transform());
    auto* r = Mover<RotationDanger>(pivot, [&](RotationDanger* r) {
        r->danger = hazard;
        r->radius = 15;
        r->startRotation = 1;
        r->rotation = -100;
    });
    Frames(1, step);
    EXPECT_NEAR(r->CurrentRotation(), -1.0f + 360.0f, 1e-3f) << "continues from just above 360";
    EXPECT_NEAR(At(hazard).x, 1.5f * std::cos(-engine::Mathf::Deg2Rad), 1e-4f);
    EXPECT_NEAR(At(hazard).y, -1.5f * std::sin(engine::Mathf::Deg2Rad), 1e-4f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(hazard->transform()->rotation(), 359.0f), 0.0f, 1e-3f)
        << "faces outward";
    // Turning round through the public field takes effect from the angle reached: 359 becomes 1 in
    // the first frame, wrapping the other way, and 3 in the second.
    r->rotation = 100;
    Frames(2, step);
    EXPECT_NEAR(r->CurrentRotation(), 3.0f, 1e-3f);
}

// A missing radius does not switch this mover off as it does the pendulum. The hazard is pulled
// from its offset of 0.3 onto the pivot and turns there, 45 degrees in half a second.
TEST_F(Movers, ACircleMoverWithNoRadiusTurnsInPlace) {
    Control();
    auto* pivot = Object("Pivot", {2, 2});
    DangerThorn* hazard = Hazard({0.3f, 0}, pivot->transform());
    Mover<RotationDanger>(pivot, [&](RotationDanger* r) {
        r->danger = hazard;
        r->rotation = 90;
    });
    Frames(25, step);
    EXPECT_NEAR(At(hazard).x, 2.0f, 1e-5f);
    EXPECT_NEAR(At(hazard).y, 2.0f, 1e-5f);
    EXPECT_NEAR(hazard->transform()->rotation(), 45.0f, 1e-3f);
}

// One mover of each kind, with speeds that would move it if it ran. They share a single
// controller, so one change of state holds or frees them together.
TEST_F(Movers, NothingMovesWhilePausedOrWithoutAController) {
    StubControl* c = Control(GameState::Pause);
    DangerThorn* onLine = Hazard({0, 0});
    DangerThorn* onPath = Hazard({0, 0});
    auto* pivot = Object("Pivot", {0, 0});
    DangerThorn* swinging = Hazard({0, 0}, pivot->transform());
    auto* hub = Object("Hub", {0, 0});
    DangerThorn* circling = Hazard({0, 0}, hub->transform());
    auto* a = Marker({-1, 0});
    auto* b = Marker({1, 0});
    auto* line = Mover<MoveDanger>(Object("Line", {0, 0}), [&](MoveDanger* m) {
        m->pointA = a, m->pointB = b, m->danger = onLine, m->velocity = 1, m->rotation = 10;
    });
    auto* path = Mover<MovePathDanger>(Object("Path", {0, 0}), [&](MovePathDanger* m) {
        m->points = {a, b};
        m->danger = onPath, m->velocity = 1, m->rotation = 10;
    });
    auto* pendulum = Mover<PendulumDanger>(pivot, [&](PendulumDanger* p) {
        p->danger = swinging, p->radius = 10, p->minRotation = -180, p->maxRotation = 0, p->rotation = 10,
        p->startRotation = -90;
    });
    auto* circle = Mover<RotationDanger>(
        hub, [&](RotationDanger* r) { r->danger = circling, r->radius = 10, r->rotation = 10; });
    // Holds the movers' own progress as well as the spin of the line and path hazards, since a
    // mover that stopped travelling but went on spinning would also be wrong.
    auto snapshot = [&] {
        return std::vector<float>{line->MoveDistance(),
                                  path->MoveDistance(),
                                  pendulum->CurrentRotation(),
                                  circle->CurrentRotation(),
                                  onLine->transform()->rotation(),
                                  onPath->transform()->rotation()};
    };
    const auto before = snapshot();
    Frames(20, step);
    EXPECT_EQ(snapshot(), before) << "paused";
    // Taking the controller away must not count as running: the movers have to stay where the
    // pause left them.
    engine::Destroy(c->gameObject());
    Frames(20, step);
    EXPECT_EQ(snapshot(), before) << "no controller";
    Control(GameState::End);
    Frames(1, step);
    // The lists differ as soon as one number does, so this shows that movement resumes after the
    // end but not that all four movers take part.
    EXPECT_NE(snapshot(), before) << "moving again after the level ended";
}

// A mover's hazard can be destroyed while the mover lives on, and it must then remove itself
// instead of reaching for an object that is gone.
TEST_F(Movers, EveryMoverRemovesItselfWhenItsHazardIsGone) {
    Control();
    auto* a = Marker({-1, 0});
    auto* b = Marker({1, 0});
    // These references turn false once their object is destroyed, which is how the test sees a
    // removal without touching freed memory.
    std::vector<engine::Ref<engine::Component>> movers;
    std::vector<engine::Ref<DangerThorn>> hazards;
    for (int kind = 0; kind < 4; ++kind) {
        auto* holder = Object("Mover", {0, 0});
        // The pendulum and the circle carry their hazard as a child of the mover's object; the
        // line and the path move one that stands apart.
        DangerThorn* h = Hazard({0, 0}, kind >= 2 ? holder->transform() : nullptr);
        hazards.emplace_back(h);
        engine::Component* m = nullptr;
        if (kind == 0)
            m = Mover<MoveDanger>(holder,
                                  [&](MoveDanger* x) { x->pointA = a, x->pointB = b, x->danger = h; });
        if (kind == 1)
            m = Mover<MovePathDanger>(holder, [&](MovePathDanger* x) { x->points = {a, b}, x->danger = h; });
        if (kind == 2) m = Mover<PendulumDanger>(holder, [&](PendulumDanger* x) { x->danger = h; });
        if (kind == 3) m = Mover<RotationDanger>(holder, [&](RotationDanger* x) { x->danger = h; });
        movers.emplace_back(m);
    }
    // First shows that the movers stay while their hazards exist, even the ones left with no speed
    // or radius. Without this, a mover that removed itself on waking would pass the last check.
    Frames(2, step);
    for (auto& m : movers) EXPECT_TRUE(m);
    for (auto& h : hazards) engine::Destroy(h.get());
    Frames(1, step); // the hazards go at the end of this frame
    Frames(1, step); // each mover notices and goes at the end of this one
    for (size_t i = 0; i < movers.size(); ++i) EXPECT_FALSE(movers[i]) << i;
}

// The saw turns itself by 90 degrees a second and the mover adds another 90, so a second gives
// 180. The mover has to add to the rotation it finds; writing an angle of its own would wipe out
// the saw's spin.
TEST_F(Movers, AMovedSawKeepsSpinning) {
    Control();
    auto* g = Object("Saw", {0, 0}, "Danger");
    auto* saw = g->AddComponent<DangerChainsaw>();
    saw->rotation = 90;
    auto* a = Marker({-1, 0});
    auto* b = Marker({1, 0});
    Mover<MoveDanger>(Object("Line", {0, 0}), [&](MoveDanger* m) {
        m->pointA = a, m->pointB = b, m->danger = saw, m->velocity = 1, m->rotation = 90;
    });
    Frames(50, step);
    EXPECT_NEAR(saw->transform()->rotation(), 180.0f, 0.05f) << "its own spin plus the mover's";
}

} // namespace
} // namespace hazardtest
