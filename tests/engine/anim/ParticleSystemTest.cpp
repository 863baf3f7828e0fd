/*
 * Steps particle systems by hand and checks their emission, lifetimes, motion and drawing values
 * without rendering anything. The fixture owns a world and makes systems that emit nothing on
 * their own; a test switches on just what it needs, moves time with Simulate or Run and then reads
 * the particles. The curve test at the end needs no world and evaluates keys directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::ParticleSystem;

class ParticleSim : public ::testing::Test {
protected:
    // Time is static state, so values left by an earlier test would otherwise carry over into this
    // one.
    void SetUp() override { engine::Time::Reset(); }
    /// A quiet system: no rate, long lives, no randomness unless a test adds it.
    ParticleSystem* Make() {
        auto* ps = world.CreateGameObject("Effect")->AddComponent<ParticleSystem>();
        ps->emission.rateOverTime = 0;
        ps->main.startLifetime = 10;
        ps->main.startSpeed = 0;
        ps->shape.shape = engine::ParticleShape::Point;
        return ps;
    }
    void Run(ParticleSystem* ps, float seconds, float step = 0.05f) {
        // The small margin absorbs the rounding of repeated addition: 0.5 s in steps of 0.05 is
        // ten steps, and a sum just short of 0.5 must not add an eleventh. Steps are never
        // shortened, so a length that isn't a multiple of the step overshoots.
        for (float t = 0; t < seconds - 1e-5f; t += step) ps->Simulate(step);
    }
    engine::World world;
};

// Colour and size are worked out when read, for the age the particle has then.
TEST_F(ParticleSim, ColourAndSizeFollowTheAgeWhereverTheyAreRead) {
    auto* ps = Make();
    ps->main.startLifetime = 1;
    ps->main.startSize = 2;
    ps->colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {0, 0, 0, 0}}};
    ps->sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    ps->Emit(1);
    EXPECT_FLOAT_EQ(ps->particles().front().color.a, 1.0f) << "at birth";
    EXPECT_FLOAT_EQ(ps->particles().front().size, 2.0f);
    ps->Simulate(0.5f);
    // At half its life the particle's size is 2 × 0.5 = 1, and the expected width is 2 × 0.75 × 1
    // = 1.5. Bounds are read first so that no earlier read of the particles can have worked out
    // the size for them.
    EXPECT_FLOAT_EQ(ps->bounds().width, 2 * 0.75f * 1.0f) << "bounds after a step, before any other read";
    EXPECT_FLOAT_EQ(ps->particles().front().color.a, 0.5f);
    ps->Simulate(0.25f);
    ps->Emit(1);
    // At age 0.75 the size is 2 × 0.25 = 0.5. New particles go after the older ones, and each is
    // sized by its own age.
    EXPECT_FLOAT_EQ(ps->particles()[0].size, 0.5f) << "the older one";
    EXPECT_FLOAT_EQ(ps->particles()[1].size, 2.0f) << "the newborn";
}

TEST_F(ParticleSim, BurstsEmitTheirCountsAtTheirTimes) {
    auto* ps = Make();
    ps->main.duration = 2;
    // A burst lists its time, count, number of rounds and the interval between rounds: 12 at 0 s,
    // then 3 at 0.5 s and 3 more at 0.6 s, making 12, 15 and 18. The loop starts over at 2 s and
    // adds 12 again, making 30; with ten-second lives nothing has expired by then.
    ps->emission.bursts = {{0, 12, 1, 0.01f}, {0.5f, 3, 2, 0.1f}};
    struct Step {
        float until;
        int count;
    };
    // The checks fall between burst times, not on them, so rounding in the summed steps can't
    // decide the result.
    const Step steps[] = {{0.05f, 12}, {0.45f, 12}, {0.55f, 15}, {0.65f, 18}, {1.95f, 18}, {2.05f, 30}};
    float now = 0;
    for (const auto& s : steps) {
        Run(ps, s.until - now);
        now = s.until;
        EXPECT_EQ(ps->particleCount(), s.count) << "at " << s.until; // the last row is the second loop
    }
}

TEST_F(ParticleSim, MaxParticlesCapsEmission) {
    auto* ps = Make();
    ps->emission.rateOverTime = 1000;
    ps->main.maxParticles = 50;
    // The rate alone would emit about 1000 in this second, and none expire to make room. The
    // direct Emit below is held to the same cap.
    Run(ps, 1.0f);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleSim, ParticlesExpireAfterTheirLifetimeAndAOnceEffectEnds) {
    auto* ps = Make();
    ps->main.looping = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = 1.0f;
    ps->emission.bursts = {{0, 5, 1, 0.01f}};
    ps->Play();
    Run(ps, 0.5f);
    EXPECT_EQ(ps->particleCount(), 5);
    // Emission ended at 0.2 s, but the effect counts as playing while its particles live. At 1.1 s
    // they have outlived their one second and it is over.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Run(ps, 0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSim, PlayWhilePlayingKeepsGoingAndRestartBeginsAgain) {
    auto* ps = Make();
    ps->emission.bursts = {{0, 5, 1, 0.01f}};
    Run(ps, 0.5f);
    ps->Play(); // callers may ask every frame
    // Had Play started over, the time would be back near 0. Restart does drop the particles and
    // rewind, so the next step fires the burst at 0 again.
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_NEAR(ps->time(), 0.5f, 1e-4f);
    ps->Restart();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Simulate(0.05f);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // Stopping ends play but leaves the five particles to live out their time, so the effect is
    // still alive.
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(ParticleSim, GravityPullsDownTheScreenWhateverTheSystemsRotation) {
    struct Case {
        engine::SimulationSpace space;
        float rotation;
    };
    const Case cases[] = {{engine::SimulationSpace::World, 0},
                          {engine::SimulationSpace::Local, 0},
                          {engine::SimulationSpace::Local, 90},
                          {engine::SimulationSpace::World, 135}};
    for (const auto& c : cases) {
        auto* ps = Make();
        ps->transform()->SetRotation(c.rotation);
        ps->main.simulationSpace = c.space;
        ps->main.gravityModifier = 0.5f;
        ps->Emit(1);
        Run(ps, 1.0f, 0.01f);
        const auto& p = ps->particles().front();
        // Local particles store their velocity in the system's own axes, so it is turned into
        // world axes before comparing. With a rotation of 90, a fall down the screen is sideways
        // in those axes.
        engine::Vec2 worldVelocity = c.space == engine::SimulationSpace::World
                                         ? p.velocity
                                         : ps->transform()->TransformVector(p.velocity);
        SCOPED_TRACE(c.rotation);
        EXPECT_NEAR(worldVelocity.x, 0, 1e-3f);
        EXPECT_NEAR(worldVelocity.y, -0.5f * ParticleSystem::gravity, 1e-3f);
    }
}

TEST_F(ParticleSim, SameSeedSameEffect) {
    auto play = [&](uint32_t seed) {
        // Seeding comes before the system is made, so every random draw of the run follows from
        // the seed.
        engine::Random::InitState(seed);
        auto* ps = Make();
        ps->shape.shape = engine::ParticleShape::Cone;
        ps->shape.angle = 40;
        ps->main.startSpeed = {1, 3};
        ps->main.startLifetime = {0.5f, 1.5f};
        ps->main.startSize = {0.05f, 0.2f};
        ps->main.startColors = {engine::Color::red(), engine::Color::green()};
        ps->emission.rateOverTime = 40;
        ps->emission.bursts = {{0, 8, 1, 0.01f}};
        ps->Play();
        Run(ps, 1.0f);
        std::vector<float> out;
        for (const auto& p : ps->particles()) {
            out.insert(out.end(), {p.position.x, p.position.y, p.size, p.color.r, p.lifetime});
        }
        return out;
    };
    auto a = play(7);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, play(7));
    // A different seed must change the result; otherwise the equality above would also hold for a
    // system that ignored its random ranges.
    EXPECT_NE(a, play(8));
}

} // namespace

namespace {

TEST_F(ParticleSim, FlutteringPaperFallsAtTheSpeedDragAllowsAndSwaysAroundItsLine) {
    auto* ps = Make();
    ps->main.simulationSpace = engine::SimulationSpace::World;
    ps->main.gravityModifier = 1.0f;
    ps->flutter.drag = 2.0f;
    ps->flutter.sway = 0.5f;
    ps->flutter.frequency = 1.0f;
    ps->Emit(1);
    float left = 0, right = 0;
    // Three hundred steps of 1/60 s are five seconds, ample for the fall to settle at its final
    // speed. The extremes are kept at each step because the last position alone wouldn't show the
    // swing.
    for (int i = 0; i < 300; ++i) {
        ps->Simulate(1.0f / 60.0f);
        const float x = ps->particles().front().position.x;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    const auto& p = ps->particles().front();
    // Air drag: gravity over drag, not the free fall's 49 units/s after five seconds.
    EXPECT_NEAR(p.velocity.y, -ParticleSystem::gravity / 2.0f, 0.1f);
    // A swing of sway / (2π f) either side of where it would fall straight.
    EXPECT_GT(right - left, 0.05f);
    // With sway 0.5 and frequency 1 the swing is about 0.08 to either side, so the full width
    // stays below about 0.16.
    EXPECT_LT(right - left, 2.0f * 0.5f / (2.0f * engine::Mathf::PI) + 1e-3f);
}

TEST_F(ParticleSim, AnEffectHandedToACanvasKeepsItsParticlesInTheCanvassUnits) {
    // A canvas-like frame: centred at (540, 960) and shown at half size.
    auto* space = world.CreateGameObject("Canvas")->transform();
    space->SetPosition({540, 960, 0});
    space->SetLocalScale({0.5f, 0.5f, 1});
    auto* ps = Make();
    ps->transform()->SetParent(space);
    ps->transform()->SetLocalPosition({100, 300, 0});
    ps->main.simulationSpace = engine::SimulationSpace::World;
    ps->main.gravityModifier = 10.0f;
    ps->SetCanvasSpace(space);
    ps->Emit(1);
    // The canvas places this point at 540 + 0.5 × 100 = 590 in the world; the particle keeps 100,
    // the canvas's own unit, even though it simulates in world space.
    EXPECT_NEAR(ps->particles().front().position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(ps->particles().front().position.y, 300.0f, 1e-3f);
    ps->Simulate(0.5f);
    // Gravity in canvas units down the canvas; drawn through the canvas's scale.
    const auto& p = ps->particles().front();
    EXPECT_NEAR(p.velocity.y, -10.0f * ParticleSystem::gravity * 0.5f, 1e-2f);
    const engine::Vec2 drawn = ps->DrawnPosition(p);
    // Gravity acts only down the canvas, so x is still 100 and is drawn at 590, while y has fallen
    // and is converted from its current value.
    EXPECT_NEAR(drawn.x, 540.0f + 0.5f * 100.0f, 1e-2f);
    EXPECT_NEAR(drawn.y, 960.0f + 0.5f * p.position.y, 1e-2f);
    ps->SetCanvasSpace(nullptr);
    EXPECT_FALSE(ps->isOnCanvas());
}

} // namespace

namespace {

// Keys hold outside their times, blend linearly between neighbours and jump where two share a time.
TEST(ParticleCurves, ValuesBetweenAndOnTheirKeys) {
    engine::FloatCurve curve;
    // Two keys share 0.5: approaching it the curve heads for 2, so 0.375 gives 2.5, while at 0.5
    // itself the later key wins with 6, and 0.625 lies halfway from 6 to 4.
    curve.keys = {{0.0f, 1.0f}, {0.25f, 3.0f}, {0.5f, 2.0f}, {0.5f, 6.0f}, {0.75f, 4.0f}, {1.0f, 0.0f}};
    struct Case {
        float t, want;
    };
    for (const Case& c :
         {Case{-1, 1}, Case{0, 1}, Case{0.125f, 2}, Case{0.25f, 3}, Case{0.375f, 2.5f}, Case{0.5f, 6},
          Case{0.625f, 5}, Case{0.75f, 4}, Case{0.875f, 2}, Case{1, 0}, Case{2, 0}})
        EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.want) << "at " << c.t;
    // An empty curve gives 1, which leaves a size multiplied by it unchanged.
    EXPECT_FLOAT_EQ(engine::FloatCurve{}.Evaluate(0.5f), 1.0f) << "no keys";

    engine::ColorGradient gradient;
    gradient.keys = {{0.0f, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}, {1.0f, {0, 0, 1, 0}}};
    // Halfway from opaque green to transparent blue, so alpha blends along with the colours.
    const engine::Color mid = gradient.Evaluate(0.75f);
    EXPECT_FLOAT_EQ(mid.g, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    EXPECT_FLOAT_EQ(gradient.Evaluate(0.25f).r, 0.5f);
}

} // namespace
