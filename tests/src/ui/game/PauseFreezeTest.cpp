/*
 * Checks that a hazard stands still during a pause and starts again afterwards. Pose turns the
 * hazard and the shots in flight into one string, so a single comparison covers position,
 * rotation, scale and on/off state. The parameterised test waits for the game to run, pauses it,
 * compares that string frame by frame, then resumes and waits for it to differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Harness.h"
#include "game/GameControl.h"
#include "game/danger/DangerBowArow.h"
#include "game/danger/DangerCannonBoom.h"
#include "game/danger/DangerGunBullet.h"
#include "src/support/TempDataDir.h"
#include "ui/game/PopPause.h"

using Tarnwick::Game::GameControl;
using Tarnwick::Game::GameState;

namespace {

struct Kind {
    const char* name; // the hazard's object in the gallery
};

/// Where everything under an object stands, and which parts are switched on.
std::string Pose(engine::GameObject* g) {
    std::ostringstream s;
    // Five significant digits, so 123.456 is written as 123.46 and a smaller movement does not
    // show in the comparison.
    s.precision(5);
    std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* o) {
        const engine::Vec3 p = o->transform()->position();
        s << o->name() << (o->activeSelf() ? "+" : "-") << p.x << "," << p.y << ","
          << o->transform()->rotation() << "," << o->transform()->localScale().x << ";";
        for (size_t i = 0; i < o->childCount(); ++i) walk(o->child(i));
    };
    walk(g);
    // Shots in flight count as part of the hazard that fired them.
    auto& w = engine::World::Current();
    // The searches run over the whole world, not just the hazard's children, so a shot that
    // appears, moves or vanishes changes the string.
    for (auto* a : w.FindObjectsOfType<Tarnwick::Game::Danger::DangerBowArow>())
        s << "arrow" << a->transform()->position().x << "," << a->transform()->position().y << ";";
    for (auto* b : w.FindObjectsOfType<Tarnwick::Game::Danger::DangerGunBullet>())
        s << "bullet" << b->transform()->position().x << "," << b->transform()->position().y << ";";
    for (auto* c : w.FindObjectsOfType<Tarnwick::Game::Danger::DangerCannonBoom>())
        s << "ball" << c->transform()->position().x << "," << c->transform()->position().y << ";";
    return s.str();
}

class PauseFreezes : public ::testing::TestWithParam<Kind> {};

TEST_P(PauseFreezes, NothingMovesWhilePausedAndItMovesAgainAfter) {
    testsupport::TempDataDir dir;
    engine::Harness harness(360, 640, false);
    ASSERT_TRUE(harness.ok()) << harness.error();
    std::string error;
    ASSERT_TRUE(harness.LoadScene("HazardGallery", &error)) << error;
    // The null check lets the condition run on frames where no GameControl exists yet.
    ASSERT_TRUE(harness.StepUntil(
        [] { return GameControl::Instance() && GameControl::Instance()->State() == GameState::Run; }, 300));
    auto prefab = engine::Resources::Load<engine::Prefab>("prefabs/ui/PopPause", &error);
    ASSERT_TRUE(prefab) << error;
    auto* pause = engine::Instantiate(prefab, nullptr)->GetComponent<Tarnwick::UI::Game::PopPause>();
    harness.Step(90);
    engine::Transform* found =
        GameControl::Instance()->transform()->Find(std::string("Gallery/") + GetParam().name);
    ASSERT_NE(found, nullptr) << GetParam().name;
    engine::GameObject* hazard = found->gameObject();

    // As the HUD's pause button does.
    GameControl::Instance()->GameSetPause(true);
    pause->Show();
    // Taken after the pause but before the next step, so the first paused frame is already
    // measured against it.
    const std::string frozen = Pose(hazard);
    // One frame at a time, so a failure names the exact frame and a part that moves and returns is
    // caught too.
    for (int i = 0; i < 240; ++i) {
        harness.Step(1);
        ASSERT_EQ(Pose(hazard), frozen) << GetParam().name << " moved while paused, frame " << i;
    }
    GameControl::Instance()->GameSetPause(false);
    pause->Hide();
    // Up to 480 frames, ending at the first difference, which leaves room for hazards that rest
    // between moves.
    EXPECT_TRUE(harness.StepUntil([&] { return Pose(hazard) != frozen; }, 60 * 8))
        << GetParam().name << " stays still after the pause";
}

// Each name serves twice: Chainsaw is looked up as Gallery/Chainsaw and also becomes the test's
// suffix, so it must suit both.
INSTANTIATE_TEST_SUITE_P(Hazards, PauseFreezes,
                         ::testing::Values(Kind{"Chainsaw"}, Kind{"Lance"}, Kind{"Punch"}, Kind{"Bow"},
                                           Kind{"Laze"}, Kind{"LazeFlicker"}, Kind{"Gun"}, Kind{"Cannon"},
                                           Kind{"SawTrack"}, Kind{"Pendulum"}, Kind{"MineLoop"},
                                           Kind{"SawWheel"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
