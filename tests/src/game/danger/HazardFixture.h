#pragma once
// A bare world for hazard tests: a level controller whose state the test sets, people that wait or slide,
// barriers, and whole frames at a fixed frame time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameControl.h"
#include "game/danger/DangerGun.h"
#include "game/human/HumanControl.h"
#include "src/game/StubControl.h"

namespace hazardtest {

using namespace Tarnwick::Game;

using playtest::StubControl;

/// A person as the people template builds one: a trigger capsule on a frozen body, on the Human layer.
class TestHuman : public Human::HumanControl {
public:
    /// Sliding along the rope (no ground under it).
    void Slide() { SetStateField(Human::HumanState::InRope); }
};

class HazardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Random::InitState(7);
        Danger::DangerGun::Trashs_Clear();
    }
    void TearDown() override { Danger::DangerGun::Trashs_Clear(); }

    StubControl* Control(GameState s = GameState::Run) {
        auto* g = world.CreateGameObject("Control");
        control = g->AddComponent<StubControl>();
        control->Set(s);
        return control;
    }
    engine::GameObject* Object(const std::string& name, engine::Vec2 at, const char* layer = "Default",
                               engine::Transform* parent = nullptr) {
        auto* g = world.CreateGameObject(name, parent);
        g->transform()->SetPosition(at);
        g->SetLayer(engine::Layers::NameToLayer(layer));
        return g;
    }
    engine::BoxCollider2D* Barrier(engine::Vec2 at, engine::Vec2 size, const char* layer = "Barrier") {
        auto* box = Object("Barrier", at, layer)->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    /// A person waiting (Frighten) or, with sliding, on the rope.
    TestHuman* Person(engine::Vec2 at, bool sliding) {
        auto* g = Object("Person", at, "Human");
        auto* body = g->AddComponent<engine::Rigidbody2D>();
        body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        auto* capsule = g->AddComponent<engine::CapsuleCollider2D>();
        capsule->SetSize({0.3f, 0.58f});
        capsule->SetIsTrigger(true);
        auto* human = g->AddComponent<TestHuman>();
        if (sliding) human->Slide();
        return human;
    }
    static bool Dead(const Human::HumanControl* h) { return h->State() == Human::HumanState::Die; }

    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    /// Frames until the condition holds; false after limit frames.
    template <typename F>
    bool FramesUntil(F&& done, int limit, float dt = 1.0f / 60) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.Frame(dt);
        }
        return done();
    }
    /// How many frames pass until the condition holds (limit + 1 when it never does).
    template <typename F>
    int FramesTo(F&& done, int limit, float dt = 1.0f / 60) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            world.Frame(dt);
        }
        return done() ? limit : limit + 1;
    }
    /// A shipped template, instantiated at a place.
    engine::GameObject* Spawn(const std::string& prefab, engine::Vec2 at) {
        std::string error;
        auto p = engine::Resources::Load<engine::Prefab>(prefab, &error);
        EXPECT_TRUE(p) << error;
        if (!p) return nullptr;
        engine::GameObject* g = engine::Instantiate(p);
        g->transform()->SetPosition(at);
        return g;
    }

    engine::World world;
    StubControl* control = nullptr;
};

} // namespace hazardtest
