// The shipped hazard templates: each one kills a person sliding into it, and the gallery scene runs.
#include "HazardFixture.h"

#include "engine/platform/Harness.h"
#include "game/danger/DangerChainsaw.h"
#include "game/danger/DangerObject.h"
#include "game/danger/MoveDanger.h"

using namespace Tarnwick::Game::Danger;
using engine::Vec2;

namespace hazardtest {
namespace {

struct Template {
    const char* prefab;
    Vec2 person; // where a person on the rope waits to be hit, from the template's origin
    float withinSeconds;
};

// Adds the parameter to the common fixture through WithParamInterface, so the plain TEST_F below
// can go on using HazardTest itself.
class HazardTemplates : public HazardTest, public ::testing::WithParamInterface<Template> {};

// Both people stand on the same spot and differ just in whether they slide, so a death of one and
// not the other can't be put down to the hazard's reach.
TEST_P(HazardTemplates, KillsASlidingPersonAndSparesAWaitingOne) {
    const Template& t = GetParam();
    Control();
    engine::GameObject* hazard = Spawn(t.prefab, {0, 0});
    ASSERT_TRUE(hazard);
    TestHuman* waiting = Person(t.person, false);
    TestHuman* sliding = Person(t.person, true);
    // Seconds at 60 frames each, with one frame more to cover the part the cast cuts off: 0.1 s
    // gives 7 frames and 2.5 s gives 151.
    const int frames = static_cast<int>(t.withinSeconds * 60) + 1;
    ASSERT_TRUE(FramesUntil([&] { return Dead(sliding); }, frames)) << t.prefab;
    EXPECT_FALSE(Dead(waiting)) << t.prefab;
    // Half a second more after the kill, so that a hazard still touching the spot, or coming back
    // to it, has a chance to hit the waiting person wrongly.
    Frames(30);
    EXPECT_FALSE(Dead(waiting)) << t.prefab;
}

// The spots are measured from a hazard spawned at the origin and depend on the prefab's own size.
// The pendulum's (0.6, -1.04) is about 1.2 units out, 60 degrees below the x axis, and the
// circling one's (0, 0.8) is straight above its centre. Changing a radius or a track in a prefab
// means moving its spot here too.
INSTANTIATE_TEST_SUITE_P(Shipped, HazardTemplates,
                         ::testing::Values(Template{"prefabs/danger/DangerThorn", {0.2f, 0.2f}, 0.1f},
                                           Template{"prefabs/danger/DangerToxic", {-0.4f, 0.2f}, 0.1f},
                                           Template{"prefabs/danger/DangerChainsaw", {0.35f, 0}, 0.1f},
                                           Template{"prefabs/danger/DangerMace", {0, 0.1f}, 0.1f},
                                           Template{"prefabs/danger/DangerLance", {1.3f, 0}, 2.0f},
                                           Template{"prefabs/danger/DangerPunch", {1.3f, 0}, 2.0f},
                                           Template{"prefabs/danger/DangerBow", {3.0f, 0}, 2.5f},
                                           Template{"prefabs/danger/DangerCannon", {0.55f, 0.75f}, 2.5f},
                                           Template{"prefabs/danger/DangerGun", {2.0f, 0}, 1.5f},
                                           Template{"prefabs/danger/DangerMine", {0.1f, 0.1f}, 0.1f},
                                           Template{"prefabs/danger/DangerLazeEngine", {6.0f, 0}, 0.1f},
                                           Template{
                                               "prefabs/danger/DangerLazeEngineFlicker", {6.0f, 0}, 0.1f},
                                           Template{"prefabs/danger/MoveDanger", {0.8f, 0}, 2.0f},
                                           Template{"prefabs/danger/MovePathDanger", {0, -0.5f}, 2.0f},
                                           Template{"prefabs/danger/PendulumDanger", {0.6f, -1.04f}, 2.0f},
                                           Template{"prefabs/danger/RotationDanger", {0, 0.8f}, 2.0f}),
                         [](const auto& info) {
                             // Keeps what follows the last slash, so prefabs/danger/DangerMace
                             // runs as DangerMace. GoogleTest allows just letters, digits and
                             // underscores in these names, and a slash would be refused.
                             std::string name = info.param.prefab;
                             return name.substr(name.rfind('/') + 1);
                         });

// Covers the twelve templates that are hazards themselves. The four movers in the list above are
// left out, since they carry a hazard and are not asked to be one at their root.
TEST_F(HazardTest, EveryTemplateIsDeadlyOnTheDangerLayerWhereItsCollidersAre) {
    for (const char* prefab :
         {"prefabs/danger/DangerThorn", "prefabs/danger/DangerToxic", "prefabs/danger/DangerChainsaw",
          "prefabs/danger/DangerLance", "prefabs/danger/DangerPunch", "prefabs/danger/DangerBow",
          "prefabs/danger/DangerCannon", "prefabs/danger/DangerGun", "prefabs/danger/DangerMine",
          "prefabs/danger/DangerLazeEngine", "prefabs/danger/DangerLazeEngineFlicker",
          "prefabs/danger/DangerMace"}) {
        engine::GameObject* g = Spawn(prefab, {0, 0});
        ASSERT_TRUE(g) << prefab;
        auto* danger = g->GetComponent<DangerObject>();
        ASSERT_TRUE(danger) << prefab;
        EXPECT_TRUE(danger->IsEnable()) << prefab;
        EXPECT_EQ(g->layer(), engine::Layers::NameToLayer("Danger")) << prefab;
        // The hazard component must sit on the same object as the collider. Finding it on the root
        // alone would not do, so a collider added to a child needs its own DangerObject.
        for (auto* c : g->GetComponentsInChildren<engine::Collider2D>(true))
            EXPECT_TRUE(c->gameObject()->GetComponent<DangerObject>())
                << prefab << ": " << c->gameObject()->name();
        // Removed at once and not at the end of a frame, so the next prefab does not share the
        // origin with this one.
        engine::World::Current().DestroyImmediate(g);
    }
}

// Uses plain TEST with a harness of its own, because the gallery is a whole scene with its own
// controller and not objects placed by the fixture.
TEST(HazardGallery, RunsWithEveryHazardMoving) {
    engine::Harness harness(270, 480, false);
    ASSERT_TRUE(harness.ok()) << harness.error();
    std::string error;
    ASSERT_TRUE(harness.LoadScene("HazardGallery", &error)) << error;
    harness.Step(2);
    ASSERT_NE(GameControl::Instance(), nullptr);
    // Checked before looking for motion: movers stand still in pause, and the failures further
    // down would then say nothing about the hazards.
    EXPECT_NE(GameControl::Instance()->State(), GameState::Pause);
    auto hazards = harness.world().FindObjectsOfType<DangerObject>();
    EXPECT_GE(hazards.size(), 15u) << "one of each, and a mine and a saw more";
    auto* track = harness.world().FindObjectOfType<MoveDanger>();
    ASSERT_NE(track, nullptr);
    // Copied as a value before stepping on, since the transform is read again after 118 more
    // frames, 120 in all from the scene's start.
    const Vec2 before = track->danger->transform()->position();
    harness.Step(118);
    EXPECT_NE(Vec2(track->danger->transform()->position()), before);
    for (auto* saw : harness.world().FindObjectsOfType<DangerChainsaw>())
        EXPECT_NE(saw->transform()->rotation(), 0.0f) << saw->name();
}

} // namespace
} // namespace hazardtest
